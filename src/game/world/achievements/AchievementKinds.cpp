/*
 * Turns game events into progress on goals. The kinds that merely count go through CountOne, while
 * the two list goals cross entries off a vector and complete when it is empty. Those lists are
 * stored beside the base record under a key of their own, so saving and loading must handle both.
 * The taxi goal runs a countdown and converts it to and from the stored counter, and the
 * collection goal takes its numbers from the collections manager.
 */
#include "game/world/achievements/AchievementKinds.h"

#include "engine/scene/Time.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/tank/DrivableTank.h"

using namespace engine;

namespace game {

namespace {

constexpr char CarsListSuffix[] = "CarsList";
constexpr char DeathListSuffix[] = "deathYouNeed";

}  // namespace

void KillAchievement::NpcKilledEvent(Vec3, Faction, Ref<HitEntity> victim, Ref<HitEntity> killer) {
    // Both tests look at the runtime type, so a kill by another character and a destroyed vehicle
    // leave the count alone.
    if (killer.Is<Player>() && !victim.Is<VehicleStatus>()) CountOne();
}

void DieAchievment::PlayerDeadEvent(DethType) {
    CountOne();
    // Stored at once, so the count of deaths does not wait for a later save.
    SaveAchiev();
}

void DrownTankAchievement::VehicleDrawingEvent(Ref<DrivableVehicle> vehicle) {
    if (vehicle.Is<DrivableTank>()) AchievComplite();
}

void CarThiefAchievement::SaveAchiev() {
    Achievement::SaveAchiev();
    // The key is the name plus the suffix: a goal named Thief keeps its list under ThiefCarsList.
    // Renaming the goal loses sight of both records.
    BaseProfile::StoreArray(carsYouNeed, achievementName + CarsListSuffix);
}

void CarThiefAchievement::LoadAchiev() {
    Achievement::LoadAchiev();
    if (achiveParams.isDone) return;
    // An empty result leaves the list as it was set up, which covers a profile that has no stored
    // list yet.
    if (auto stored = BaseProfile::ResolveArray<VehicleList>(achievementName + CarsListSuffix); !stored.empty())
        carsYouNeed = stored;
}

void CarThiefAchievement::GetIntoVehicleEvent(Ref<DrivableVehicle> vehicle) {
    // A model that is not on the list, or was already crossed off, ends here, so taking the same
    // car again does not raise the counter.
    if (!RemoveFirst(carsYouNeed, vehicle->ModelName())) return;
    if (GameManager::ShowDebugs()) Log::Info("Dude, You stole my {}", EnumName(vehicle->ModelName()));
    ++achiveParams.achiveCounter;
    // The empty list decides, not the counter, which only feeds the display.
    if (carsYouNeed.empty()) AchievComplite();
}

void SuicideAchievment::SaveAchiev() {
    Achievement::SaveAchiev();
    BaseProfile::StoreArray(deathYouNeed, achievementName + DeathListSuffix);
}

void SuicideAchievment::LoadAchiev() {
    Achievement::LoadAchiev();
    if (auto stored = BaseProfile::ResolveArray<DethType>(achievementName + DeathListSuffix); !stored.empty()) {
        deathYouNeed = stored;
    } else if (GameManager::ShowDebugs()) {
        Log::Info("Oops, No dethYouNeed");
    }
}

void SuicideAchievment::PlayerDeadEvent(DethType kind) {
    Log::Info("deth = {}", EnumName(kind));
    // A way of dying counts once for its entry in the list; repeats find nothing to remove.
    if (!RemoveFirst(deathYouNeed, kind)) return;
    ++achiveParams.achiveCounter;
    if (deathYouNeed.empty()) AchievComplite();
}

void TaxiDriverAchievement::Init() {
    Achievement::Init();
    timeLeft = StartTime;
}

void TaxiDriverAchievement::SaveAchiev() {
    // The record holds whole seconds driven, not seconds left. With 437.6 left, 162.4 have been
    // driven and 162 is stored; loading then gives 438 left, so the fraction is dropped.
    achiveParams.achiveCounter = static_cast<int>(StartTime - timeLeft);
    Achievement::SaveAchiev();
}

void TaxiDriverAchievement::LoadAchiev() {
    Achievement::LoadAchiev();
    timeLeft = double(StartTime) - achiveParams.achiveCounter;
}

void TaxiDriverAchievement::GetIntoVehicleEvent(Ref<DrivableVehicle> vehicle) {
    if (vehicle->ModelName() == VehicleList::Taxi) isTimerOn = true;
}

void TaxiDriverAchievement::OnAfterAnimation() {
    if (!isTimerOn) return;
    timeLeft -= Time::Delta();
    if (timeLeft > 0) return;
    // Cleared before completing, so the next frame returns at the top and does not complete it
    // again.
    isTimerOn = false;
    AchievComplite();
}

void CollectionAchievement::Init() {
    Achievement::Init();
    const auto collections = CollectionPickUpsManager::Instance();
    if (!collections) return;
    // Init can run again for a fresh record. Unsubscribing first keeps each event from calling
    // TakeCounts twice.
    collections->OnManagerInitAction.Unsubscribe(this);
    collections->OnManagerInitAction.Subscribe(this, &CollectionAchievement::TakeCounts);
    collections->OnElementTakenEvent.Unsubscribe(this);
    collections->OnElementTakenEvent.Subscribe(this, &CollectionAchievement::TakeCounts);
}

void CollectionAchievement::TakeCounts() {
    const auto collections = CollectionPickUpsManager::Instance();
    achiveParams.achiveTarget = collections->TotalAmmount(collectionType);
    achiveParams.achiveCounter = collections->CountAmmount(collectionType);
}

void CollectionAchievement::PickUpCollectionEvent(const std::string& collectionName) {
    // Completion comes from the event that names the whole collection, not from comparing the two
    // counts.
    if (collectionName == EnumName(collectionType)) AchievComplite();
}

}  // namespace game
