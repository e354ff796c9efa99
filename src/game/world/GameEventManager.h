#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/world/IEvent.h"
#include "game/world/quests/QwestList.h"

namespace game {

class Achievement;
class DirectionArrow;
class MarkForMiniMap;
class QuestPickUp;
class QwestPoint;
class QwestStart;
class QwestVehiclePoint;

/// The hub of the mission world. It owns the quests and the achievements below it, and passes on to them what the rest
/// of the game reports on `Event`.
class GameEventManager : public engine::Component {
public:
    /// Hands each report to the current tasks of the active quests, then to the unfinished achievements.
    class GameEvent final : public IEvent {
    public:
        void PlayerDeadEvent(DethType kind) override;
        void NpcKilledEvent(engine::Vec3 position, Faction faction, engine::Ref<HitEntity> victim,
                            engine::Ref<HitEntity> killer) override;
        void PickedQwestItemEvent(engine::Vec3 position, QwestPickupType kind, engine::Ref<BaseTask> task) override;
        void PointReachedEvent(engine::Vec3 position, engine::Ref<BaseTask> task) override;
        void PointReachedByVehicleEvent(engine::Vec3 position, engine::Ref<BaseTask> task,
                                        engine::Ref<DrivableVehicle> vehicle) override;
        void GetIntoVehicleEvent(engine::Ref<DrivableVehicle> vehicle) override;
        void GetOutVehicleEvent(engine::Ref<DrivableVehicle> vehicle) override;
        void PickUpCollectionEvent(const std::string& collectionName) override;
        void GetLevelEvent(int level) override;
        void GetShopEvent() override;
        void VehicleDrawingEvent(engine::Ref<DrivableVehicle> vehicle) override;
    };

    std::string SerializedQwests;  ///< The quest list as JSON.
    engine::Ref<DirectionArrow> QwestArrow;
    engine::Ref<MarkForMiniMap> MMMark;                  ///< Follows the marked quest's target.
    engine::Ref<engine::Node> MapMarksListTransform;     ///< One child with a start mark for each `Qwest::MMMarkId`.
    std::vector<engine::Ref<QuestPickUp>> questPickUps;  ///< Templates, one for each kind of quest item.
    engine::Ref<QwestStart> QwestStartPrefab;
    engine::Ref<QwestPoint> QwestPointPrefab;
    engine::Ref<QwestVehiclePoint> QwestVehiclePointPrefab;
    engine::Ref<engine::Node> achievmentUI;  ///< The banner, with the children "Picture" and "AchevmentNameText".

    GameEvent Event;
    engine::Ref<Qwest> MarkedQwest;  ///< The quest that the arrow and the map mark lead to.
    engine::Ref<Qwest> CurrentTimeQwest;
    std::vector<engine::Ref<Qwest>> ActiveQwests;
    std::vector<engine::Ref<Achievement>> activeAchievements;
    std::vector<engine::Ref<Achievement>> allAchievements;
    bool AchievmentsReset = false;  ///< This scene began with a request to wipe the achievements.

    /// For wiring a scene: a quest was completed, or failed; a task's point was reached on foot.
    engine::Event<> QwestCompleted;
    engine::Event<> QwestLost;
    engine::Event<engine::Vec3, engine::Ref<BaseTask>> PointReached;

    /// Throws when the scene has none.
    static engine::Ref<GameEventManager> Instance();

    bool TimeQwestActive() const { return bool(CurrentTimeQwest); }
    const std::vector<engine::Ref<Qwest>>& AllQwests() const { return allQwests.Qwests; }
    const std::vector<engine::Ref<Qwest>>& AvailableQwests() const { return availableQwests; }

    /// Reads the quest list and places the start points. A malformed list is logged and gives no quests.
    void DefferedQuestInit();
    /// Ignored for a quest that is not available, and while a timed quest runs.
    void StartQwest(engine::Ref<Qwest> qwest);
    void QwestFailed(engine::Ref<Qwest> qwest);
    void QwestResolved(engine::Ref<Qwest> qwest);
    void RefreshQwestArrow();
    void GenerateQwestStartPoint(engine::Ref<Qwest> qwest);
    void ToggleQwestMark(engine::Ref<Qwest> qwest, bool on);
    /// Where the marked quest leads; empty when there is no such place.
    engine::Ref<engine::Node> MarkedTarget() const;

    /// Saves the collections too.
    void SaveAchievements();
    void LoadAchievements();

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

private:
    void InitAchievements();
    void MakeAvailable(engine::Ref<Qwest> qwest);
    void Retire(engine::Ref<Qwest> qwest);

    engine::Transient<QwestList> allQwests;
    std::vector<engine::Ref<Qwest>> availableQwests;
};

}  // namespace game
