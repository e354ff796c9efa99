/*
 * Small components that stand alone, for trying out combat, input, pooling, interface and
 * colliders in a scene. Those that need the hero fetch it from PlayerManager at the moment of use,
 * so none holds a reference to it.
 */
#include "game/devtools/TestComponents.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/frontend/InGameLogManager.h"
#include "game/input/Controls.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"

using namespace engine;

namespace game {
namespace {

constexpr float SpawnDistance = 5;  ///< Metres.
constexpr float FastSpin = 15;      ///< Degrees per frame.
constexpr float SlowSpin = 10;

}  // namespace

void DPSMeter::OnHit(DamageType, Ref<HitEntity>, float damage, Vec3, Vec3, float) {
    total += damage;
    timing = true;
}

void DPSMeter::OnStep() {
    // The clock stands still until the first hit, because the short circuit skips the addition.
    // After that, windows follow one another without a gap, and one without hits logs zero. With a
    // time of 10, hits adding up to 500 log a DPS of 50.
    if (!timing || (elapsed += Time::Step) < time) return;
    Log::Info("Total damage: {} DPS: {}", total, total / time);
    total = elapsed = 0;
}

void LevelReset::OnClick(const ui::Pointer&) { Scenes::LoadInBackground(Scenes::CurrentName()); }

void ClearPrefsButton::Click() { BaseProfile::ClearProfile(); }

void testrespawn::OnFrame() {
    if (!Controls::GetButtonDown(Axis)) return;
    PoolManager::Instance()->GetFromPool(obj,
                                         PlayerManager::Hero().GetNode()->Position() + axis::Forward * SpawnDistance);
}

void TestAction::Begin() {
    inActionState = true;
    timer = Duration;
}

void TestAction::OnStep() {
    if (!inActionState) return;
    // One value sets both flags, so the step that finds the timer used up also gives control back.
    // With a Duration of 2 and steps of 0.5, four steps drive the hero and the fifth releases it.
    PlayerManager::Hero().useOuterInput = inActionState = timer > 0;
    PlayerManager::Hero().OuterInput = Input;
    timer -= Time::Step;
}

void TestUI::OnStart() {
    CallEvery(1, 1, [this] {
        // The flag is read at each call, so the feed can be switched while the scene runs.
        if (work) InGameLogManager::Announce(MessageType::Gems, "geeeeems");
    });
}

void TestUI::OnFrame() {
    if (FastSpinner) FastSpinner->Rotate({0, 0, FastSpin});
    if (SlowSpinner) SlowSpinner->Rotate({0, 0, SlowSpin});
}

void ColliderValueGizmo::OnFrame() {
    if (!Platform::Device().DevelopmentBuild) return;
    const Node& node = *GetNode();
    const auto line = [&](Vec3 a, Vec3 b) { Graphics::DebugLine(node.PointToWorld(a), node.PointToWorld(b), Color); };
    if (const auto box = node.Get<BoxCollider>()) {
        // Each bit of a corner's number picks its side along one axis.
        const auto corner = [&](int bits) {
            // Number 5 is binary 101, which gives (1, 0, 1) and, less a half, the corner at plus
            // x, minus y and plus z.
            return box->Center() + box->Size() * (Vec3(bits & 1, bits >> 1 & 1, bits >> 2) - 0.5f);
        };
        for (int bits = 0; bits < 8; ++bits) {
            for (const int along : {1, 2, 4}) {
                // An edge is drawn only from its end with the clear bit, so the 12 edges are drawn
                // once each.
                if (!(bits & along)) line(corner(bits), corner(bits | along));
            }
        }
    } else if (const auto mesh = node.Get<MeshCollider>()) {
        const auto& [points, indices] = *mesh->Triangles();
        for (std::size_t i = 0; i < indices.size(); ++i) {
            // The third index of a triangle closes it: 3 goes to 4, 4 to 5, and 5 back to 3.
            line(points[indices[i]], points[indices[i % 3 == 2 ? i - 2 : i + 1]]);
        }
    }
}

}  // namespace game
