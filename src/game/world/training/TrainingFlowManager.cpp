/*
 * Leads the player by blinking buttons in turn, from the inventory to equipping an item, and
 * passes game events on to triggers that reveal hidden nodes. The steps share tankWasEquiped,
 * which ends the blinking for good once an item is equipped. A flag in the profile, written by
 * TrainingRoomSceneController, decides both whether the training room is loaded and which scene
 * follows it.
 */
#include "game/world/training/TrainingFlowManager.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "game/core/BaseProfile.h"
#include "game/core/LoadSceneController.h"
#include "game/player/PlayerDieManager.h"

using namespace engine;

namespace game {

namespace {

constexpr char NotFirstStartingKey[] = "NotFirstStarting";

void Blink(Ref<Animator> button, bool on) { button->SetBool("NewTransformer!", on); }

}  // namespace

void Trigger::OnCreate() {
    if (ObjectToEnable) ObjectToEnable->SetActive(false);
}

void Trigger::TriggerActivated() {
    if (ObjectToEnable) ObjectToEnable->SetActive(true);
}

void TriggerByEvent::ItemEquiped(int itemId) {
    if (itemId == ItemIndex) TriggerActivated();
}

// Position and task play no part: the flag alone decides, so any reached point sets it off.
void TriggerByEvent::PointReach(Vec3, Ref<BaseTask>) {
    if (PointReachTrigger) TriggerActivated();
}

Ref<TrainingFlowManager> TrainingFlowManager::Instance() { return SceneInstance<TrainingFlowManager>::GetOrFind(); }

void TrainingFlowManager::ScanningEvent() { Blink(InventoryButtonAnimator, true); }

void TrainingFlowManager::OpenInventory() {
    // The inventory button goes on blinking until something is equipped, unlike the later buttons,
    // which stop as the next one starts.
    if (!tankWasEquiped) Blink(TransformersCategoryButtonAnimator, true);
}

void TrainingFlowManager::OpenTransformersCategory() {
    if (tankWasEquiped) return;
    Blink(TankItemButtonAnimator, true);
    Blink(TransformersCategoryButtonAnimator, false);
}

void TrainingFlowManager::SelectTankItem() {
    if (tankWasEquiped) return;
    Blink(EquipButtonAnimator, true);
    Blink(TankItemButtonAnimator, false);
}

void TrainingFlowManager::ItemEquipedEvent(int itemId) {
    for (const auto& trigger : TriggersByEvent) trigger->ItemEquiped(itemId);
    // Triggers above hear of every item, but the blinking is stopped just once, by the first item
    // of whatever id.
    if (std::exchange(tankWasEquiped, true)) return;
    Blink(InventoryButtonAnimator, false);
    Blink(EquipButtonAnimator, false);
}

void TrainingFlowManager::PointReachEvent(Vec3 position, Ref<BaseTask> task) {
    for (const auto& trigger : TriggersByEvent) trigger->PointReach(position, task);
}

void TrainingFlowManager::QwestResolvedEvent() {
    const auto loader = PlayerDieManager::Instance()->LoadSceneController;
    const bool offered = BaseProfile::ResolveValue(NotFirstStartingKey, false);
    // The loader reads its target when it loads, so the scene is set before Load is called.
    loader->SceneToLoad = offered ? Constants::Scenes::Menu : Constants::Scenes::Game;
    loader->Load();
}

void TrainingRoomSceneController::Load() {
    // On later starts the loader keeps the scene it was set up with.
    if (BaseProfile::ResolveValue(NotFirstStartingKey, false)) return;
    BaseProfile::StoreValue(true, NotFirstStartingKey);
    GetNode()->Get<LoadSceneController>()->SceneToLoad = Constants::Scenes::TrainingRoom;
}

}  // namespace game
