/*
 * Declares the concrete goals, each of which overrides the events it cares about and, where it has
 * a count, the target. Init copies Target() into the record, after which the events move the
 * counter until the goal completes. The list goals and the taxi goal carry state beyond the base
 * record, so they also override saving and loading. The collection goal is specialised by small
 * classes that only pick the collection type.
 */
#pragma once

#include <vector>

#include "game/vehicles/VehicleList.h"
#include "game/world/achievements/Achievement.h"
#include "game/world/pickups/CollectionPickUpsManager.h"

namespace game {

/// Kills by the hero's own hand; vehicles do not count.
class KillAchievement : public Achievement {
public:
    void NpcKilledEvent(engine::Vec3 position, Faction faction, engine::Ref<HitEntity> victim,
                        engine::Ref<HitEntity> killer) override;

protected:
    int Target() const override { return 200; }
};

class DieAchievment : public Achievement {
public:
    void PlayerDeadEvent(DethType kind) override;

protected:
    int Target() const override { return 20; }
};

class GetLevellAchievement : public Achievement {
public:
    // The level is the progress itself and is not added up: level 2 shows as 2 of 3.
    void GetLevelEvent(int level) override { SetProgress(level); }

protected:
    int Target() const override { return 3; }
};

/// Purchases in the shop.
class GetStoreAchievement : public Achievement {
public:
    void GetShopEvent() override { CountOne(); }

protected:
    int Target() const override { return 10; }
};

// It keeps the base target of 0, so there is no count to show and a single fitting event completes
// it.
class DrownTankAchievement : public Achievement {
public:
    void VehicleDrawingEvent(engine::Ref<DrivableVehicle> vehicle) override;
};

/// Take every model of a list.
class CarThiefAchievement : public Achievement {
public:
    // It shrinks as cars are taken and is stored with the record, so it must hold the full list
    // before a fresh record is started.
    std::vector<VehicleList> carsYouNeed;  ///< Those still to take.

    void SaveAchiev() override;
    void LoadAchiev() override;
    void GetIntoVehicleEvent(engine::Ref<DrivableVehicle> vehicle) override;

protected:
    // Read when Init builds a fresh record. A list of four models gives a target of 4, which stays
    // in the record while the list shrinks.
    int Target() const override { return static_cast<int>(carsYouNeed.size()); }
};

/// Die in every way of a list.
class SuicideAchievment : public Achievement {
public:
    std::vector<DethType> deathYouNeed;  ///< Those still to suffer.

    void SaveAchiev() override;
    void LoadAchiev() override;
    void PlayerDeadEvent(DethType kind) override;

protected:
    // As with the car list, this is the length at the time of Init, not a figure that follows the
    // list down.
    int Target() const override { return static_cast<int>(deathYouNeed.size()); }
};

/// Time at the wheel of a taxi, added up over all rides.
class TaxiDriverAchievement : public Achievement {
public:
    static constexpr int StartTime = 600;  ///< Seconds.

    void Init() override;
    void SaveAchiev() override;
    void LoadAchiev() override;
    void GetIntoVehicleEvent(engine::Ref<DrivableVehicle> vehicle) override;
    // Stops the clock but keeps timeLeft, so the next ride goes on from there. Death does the
    // same, as it may come without an event for getting out.
    void GetOutVehicleEvent(engine::Ref<DrivableVehicle>) override { isTimerOn = false; }
    void PlayerDeadEvent(DethType) override { isTimerOn = false; }

    void OnAfterAnimation() override;

protected:
    int Target() const override { return StartTime; }

private:
    // Seconds still to drive, counted down by frame time. It has no record of its own: SaveAchiev
    // and LoadAchiev derive it from the counter.
    double timeLeft = StartTime;
    // True from getting into a taxi until getting out, dying or completing. It is not stored.
    bool isTimerOn = false;
};

/// Find every collectible of one kind. The collections manager supplies its counts.
class CollectionAchievement : public Achievement {
public:
    explicit CollectionAchievement(CollectionTypes type) : collectionType(type) {}

    void Init() override;
    void PickUpCollectionEvent(const std::string& collectionName) override;

private:
    // Overwrites target and counter with the manager's totals. Init subscribes it to the manager's
    // start and to each element taken, since the totals may not be ready at Init.
    void TakeCounts();

    CollectionTypes collectionType;
};

// The three classes below differ only in the type they hand to the base.
class GetVantorCollectionAchievement : public CollectionAchievement {
public:
    GetVantorCollectionAchievement() : CollectionAchievement(CollectionTypes::HeroMask) {}
};

class GetQuellinCollectionAchievement : public CollectionAchievement {
public:
    GetQuellinCollectionAchievement() : CollectionAchievement(CollectionTypes::Cloak) {}
};

class GetZephyrinCollectionAchievement : public CollectionAchievement {
public:
    GetZephyrinCollectionAchievement() : CollectionAchievement(CollectionTypes::SamuraiSwords) {}
};

}  // namespace game
