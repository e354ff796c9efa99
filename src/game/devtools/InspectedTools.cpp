/*
 * Gathers small tools worked from the inspector, for items, damage, the hero, placed copies and
 * transforms. Each `ShowRows` lays out its tool's buttons and calls the matching method when one
 * is pressed. The tools act on live objects and managers. Where a target is needed but not set,
 * they log a warning and change nothing.
 */
#include "game/devtools/InspectedTools.h"

#include "engine/base/Log.h"
#include "engine/scene/Template.h"
#include "game/frontend/HelpfullAdsManager.h"
#include "game/player/Human.h"
#include "game/player/PlayerManager.h"
#include "game/shop/ItemsManager.h"
#include "game/world/pickups/ObjectRespawner.h"

using namespace engine;

namespace game {

void TestItemSystem::ListItems() const {
    for (const auto& [id, item] : ItemsManager::Instance()->Items) {
        Log::Info("name {} ID {}", item->GetNode()->Name(), id);
    }
}

// Empties the manager's own catalogue, so `ListItems` prints nothing until it is filled again.
void TestItemSystem::ClearItems() const { ItemsManager::Instance()->Items.clear(); }

void TestItemSystem::ShowRows() {
    if (InspectorButton("List items")) ListItems();
    if (InspectorButton("Empty the catalogue")) ClearItems();
}

void TestsHelper::SetDamage() const {
    if (!Entity) return Log::Warning("Don't have hit entity for set damage");
    // Goes through `OnHit` instead of lowering `Health` directly, so the entity handles it as a
    // hit, placed at its own position.
    Entity->OnHit(DamageType::Instant, {}, dmg, Entity->GetNode()->Position(), {});
}

void TestsHelper::ChangeOnRagdoll() const {
    if (!Entity) return Log::Warning("Don't have hit entity for change on ragdoll");
    // The entity need not be a `Human`; for other kinds the cast gives null and only a warning
    // follows.
    const Ref<Human> body = Entity.As<Human>();
    if (!body) return Log::Warning("Can't change on ragdoll");
    body->ReplaceOnRagdoll(CanWakeUp);
}

void TestsHelper::ResetHelpTimer() const {
    if (const auto offers = HelpfullAdsManager::Instance()) offers->HelpTimerLength = 0;
}

void TestsHelper::ShowRows() {
    ShowOnly("Health", Entity ? fmt::format("{:.0f}", Entity->Health.Current) : "no entity");
    if (InspectorButton("Damage")) SetDamage();
    if (InspectorButton("Ragdoll")) ChangeOnRagdoll();
    Separator("Ads");
    if (InspectorButton("Reset the help timer")) ResetHelpTimer();
}

void PlayerSwitchTest::SwitchPlayer() const { PlayerManager::Instance()->SwitchPlayer(NewPlayerPref); }
void PlayerSwitchTest::ResetPlayer() const { PlayerManager::Instance()->ResetPlayer(); }

void PlayerSwitchTest::ShowRows() {
    if (InspectorButton("Switch the hero")) SwitchPlayer();
    if (InspectorButton("Default hero")) ResetPlayer();
}

void PrefabsSetuper::PlaceCopies() {
    for (const Ref<Node>& holder : Holders) {
        const auto respawner = holder->Get<ObjectRespawner>();
        // A respawner on the holder decides alone: if its `ObjectPrefab` is empty, the holder is
        // skipped and `Prefab` is not used instead. `Prefab` serves only holders without a
        // respawner.
        if (const Ref<Node> original = respawner ? respawner->ObjectPrefab : Prefab)
            copies.push_back(Spawn(original, holder->Position(), holder->Rotation(), holder));
    }
}

void PrefabsSetuper::DeleteCopies() {
    // The list is emptied as it is taken over, so a second press finds nothing to destroy. Copies
    // from several presses of "Place copies" go together.
    for (const Ref<Node>& copy : std::exchange(copies, {})) Destroy(copy);
}

void PrefabsSetuper::ShowRows() {
    ShowOnly("Copies", std::to_string(copies.size()));
    if (InspectorButton("Place copies")) PlaceCopies();
    if (InspectorButton("Delete copies")) DeleteCopies();
}

void TransformTweaker::Tweak() const {
    if (!TargetTransform || !ChangeableTransform)
        return Log::Warning("Not set target transform or changable transform");
    if (!CopiesPosition && !CopiesRotation && !CopiesScale)
        return Log::Warning("At least one option should be selected in 'what to copy'");
    Copy(*TargetTransform, *ChangeableTransform, howDeep);
}

// Sets a node before its children. In world space this order matters, as moving a parent
// afterwards would carry along the children already placed.
void TransformTweaker::Copy(const Node& from, Node& to, int levelsLeft) const {
    if (Local) {
        if (CopiesPosition) to.SetLocalPosition(from.LocalPosition());
        if (CopiesRotation) to.SetLocalRotation(from.LocalRotation());
        if (CopiesScale) to.SetLocalScale(from.LocalScale());
    } else {
        if (CopiesPosition) to.SetPosition(from.Position());
        if (CopiesRotation) to.SetRotation(from.Rotation());
        // Only the local scale is set, so the parent's share is divided out: a world scale of 6
        // under a parent of scale 2 becomes 3. A node without a parent takes the world scale as it
        // is.
        if (CopiesScale) to.SetLocalScale(from.Scale() / (to.Parent() ? to.Parent()->Scale() : Vec3(1)));
    }
    // With `howDeep` at 0 only the two chosen nodes are matched; 1 adds their children, and so on.
    if (levelsLeft <= 0) return;
    for (const Ref<Node>& child : from.Children()) {
        // Children are paired by name, not by order. One without a namesake is passed over
        // together with everything below it.
        if (const Ref<Node> match = to.Find(child->Name())) Copy(*child, *match, levelsLeft - 1);
    }
}

void TransformTweaker::ShowRows() {
    if (InspectorButton("Copy")) Tweak();
}

}  // namespace game
