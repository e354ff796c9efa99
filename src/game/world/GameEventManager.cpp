/*
 * Passes game reports to quests and achievements, and moves each quest from available to active to
 * completed, or back to available when it fails. A report enters through GameEvent, which finds
 * the hub by Instance and calls the same method on the current tasks and then the achievements, or
 * on the achievements alone. StartQwest, QwestFailed and QwestResolved change the quest lists,
 * with Retire and MakeAvailable as shared steps that keep the marked quest, the arrow, the map
 * marks and the timed quest's music in line.
 */
#include "game/world/GameEventManager.h"

#include "engine/base/OrderedMap.h"
#include "engine/scene/Scenes.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/frontend/InGameLogManager.h"
#include "game/frontend/UIGame.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/world/achievements/Achievement.h"
#include "game/world/map/MarkForMiniMap.h"
#include "game/world/pickups/CollectionPickUpsManager.h"
#include "game/world/quests/BaseTask.h"
#include "game/world/quests/DirectionArrow.h"
#include "game/world/quests/Qwest.h"
#include "game/world/quests/QwestPoints.h"
#include "game/world/quests/QwestProfile.h"
#include "game/world/sound/BackgroundMusic.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float QuestListDelay = 5;  // Seconds.
constexpr char HardResetKey[] = "HardReset";

// A listener may end quests and complete achievements, so both passes walk a copy and skip what has ended meanwhile.

void TellAchievements(auto operation, const auto&... args) {
    for (const Ref<Achievement>& achievement : std::vector(GameEventManager::Instance()->activeAchievements)) {
        if (achievement && !achievement->achiveParams.isDone) std::invoke(operation, *achievement, args...);
    }
}

void TellAll(auto operation, const auto&... args) {
    const auto hub = GameEventManager::Instance();
    for (const Ref<Qwest>& qwest : std::vector(hub->ActiveQwests)) {
        // While a timed quest runs, the other active quests stay listed but hear nothing.
        if (hub->TimeQwestActive() && qwest != hub->CurrentTimeQwest) continue;
        // Asked for at the quest's own turn, so a quest that an earlier listener has moved on
        // hears the report at its new task.
        const Ref<BaseTask> task = qwest->GetCurrentTask();
        if (task && Contains(hub->ActiveQwests, qwest)) std::invoke(operation, *task, args...);
    }
    // Achievements hear the report even while a timed quest silences the other quests.
    TellAchievements(operation, args...);
}

/// From the origin of the hero, or of his vehicle, to its middle.
Vec3 HeroAimOffset() {
    // A vehicle without a status falls back to the hero's own offset; without a hero the offset is
    // zero.
    const auto interactions = PlayerInteractionsManager::Instance();
    if (!interactions || !interactions->Player()) return {};
    if (interactions->inVehicle && interactions->LastDrivableVehicle) {
        const auto status = interactions->LastDrivableVehicle->GetVehicleStatus();
        if (status) return status->NPCShootVectorOffset();
    }
    return interactions->Player()->NPCShootVectorOffset();
}

}  // namespace

void GameEventManager::GameEvent::PlayerDeadEvent(DethType kind) { TellAll(&IEvent::PlayerDeadEvent, kind); }

void GameEventManager::GameEvent::NpcKilledEvent(Vec3 position, Faction faction, Ref<HitEntity> victim,
                                                 Ref<HitEntity> killer) {
    TellAll(&IEvent::NpcKilledEvent, position, faction, victim, killer);
}

void GameEventManager::GameEvent::PickedQwestItemEvent(Vec3 position, QwestPickupType kind, Ref<BaseTask> task) {
    TellAll(&IEvent::PickedQwestItemEvent, position, kind, task);
}

void GameEventManager::GameEvent::PointReachedEvent(Vec3 position, Ref<BaseTask> task) {
    TellAll(&IEvent::PointReachedEvent, position, task);
    // Raised after the tasks have heard the report, so subscribers see the quests as that report
    // left them.
    Instance()->PointReached.Raise(position, task);
}

void GameEventManager::GameEvent::PointReachedByVehicleEvent(Vec3 position, Ref<BaseTask> task,
                                                             Ref<DrivableVehicle> vehicle) {
    TellAll(&IEvent::PointReachedByVehicleEvent, position, task, vehicle);
}

void GameEventManager::GameEvent::GetIntoVehicleEvent(Ref<DrivableVehicle> vehicle) {
    TellAll(&IEvent::GetIntoVehicleEvent, vehicle);
}

void GameEventManager::GameEvent::GetOutVehicleEvent(Ref<DrivableVehicle> vehicle) {
    TellAll(&IEvent::GetOutVehicleEvent, vehicle);
}

void GameEventManager::GameEvent::PickUpCollectionEvent(const std::string& collectionName) {
    TellAchievements(&IEvent::PickUpCollectionEvent, collectionName);
}

void GameEventManager::GameEvent::GetLevelEvent(int level) { TellAchievements(&IEvent::GetLevelEvent, level); }

void GameEventManager::GameEvent::GetShopEvent() { TellAchievements(&IEvent::GetShopEvent); }

void GameEventManager::GameEvent::VehicleDrawingEvent(Ref<DrivableVehicle> vehicle) {
    TellAchievements(&IEvent::VehicleDrawingEvent, vehicle);
}

Ref<GameEventManager> GameEventManager::Instance() {
    return SceneInstance<GameEventManager>::Require("GameEventManager");
}

void GameEventManager::OnCreate() {
    // Only the first manager registers itself and subscribes to the display; the setup below runs
    // either way.
    if (!SceneInstance<GameEventManager>::Get()) {
        SceneInstance<GameEventManager>::Set(this);
        if (const auto display = SceneInstance<UIGame>::GetOrFind()) {
            display->OnExitInMenu.Subscribe(this, &GameEventManager::SaveAchievements);
            display->OnPausePanelOpen.Subscribe(this, &GameEventManager::SaveAchievements);
        }
    }
    if (MapMarksListTransform) {
        for (const auto& mark : MapMarksListTransform->GetAllInChildren<MarkForMiniMap>()) mark->HideIcon();
    }
    if (QwestArrow) QwestArrow->GetNode()->SetActive(false);
    InitAchievements();
    // DefferedQuestInit is public and may have run before the delay ends; its own check then makes
    // this call do nothing.
    CallAfter(QuestListDelay, [this] { DefferedQuestInit(); });
}

void GameEventManager::InitAchievements() {
    AchievmentsReset = BaseProfile::ResolveValue(HardResetKey, false);
    allAchievements = GetNode()->GetAllInChildren<Achievement>();
    for (const auto& achievement : allAchievements) achievement->Init();
    if (AchievmentsReset) {
        // Stores the state that Init has just set over the old progress. It must come before
        // LoadAchievements, which would otherwise bring the old progress back.
        SaveAchievements();
        // Cleared once the wipe is stored. Left set, the request would wipe the next scene's
        // progress too, and OnDestroy would skip its save.
        BaseProfile::StoreValue(false, HardResetKey);
    }
    LoadAchievements();
    // The finished ones are dropped from a copy, because SaveAchievements still needs the full
    // list.
    activeAchievements = allAchievements;
    std::erase_if(activeAchievements, [](const auto& achievement) { return achievement->achiveParams.isDone; });
}

void GameEventManager::DefferedQuestInit() {
    // A list that has been read is kept, so a second call does not place the start points twice.
    if (!allQwests.Qwests.empty()) return;
    Guarded("Reading the quest list", [this] { allQwests = QwestList::FromJson(SerializedQwests); });
    const auto completed = QwestProfile::QwestStatus();
    for (const Ref<Qwest>& qwest : allQwests.Qwests) {
        if (completed.Contains(qwest->Name)) continue;
        // With quest B under parent A and nothing completed, only A is offered. Once A is in the
        // stored status, B is offered here at the next reading.
        if (!qwest->ParentQwest || completed.Contains(qwest->ParentQwest->Name)) MakeAvailable(qwest);
    }
}

void GameEventManager::StartQwest(Ref<Qwest> qwest) {
    // RemoveFirst is both the test and the removal. The timed quest is checked first, so a refused
    // quest stays available.
    if (TimeQwestActive() || !RemoveFirst(availableQwests, qwest)) return;
    ToggleQwestMark(qwest, false);
    // Listed before Init, because a first task may end the quest at once, and QwestFailed ignores
    // a quest that is not listed.
    ActiveQwests.push_back(qwest);
    qwest->Init();
    if (!Contains(ActiveQwests, qwest)) return;  // Its first task has already ended it.

    MarkedQwest = qwest;
    RefreshQwestArrow();
    if (!qwest->IsTimeQwest()) return;
    // Set only for a quest that has outlived its Init. For one already retired nothing would clear
    // it, and StartQwest would go on refusing every quest.
    CurrentTimeQwest = qwest;
    if (const auto music = BackgroundMusic::Instance()) music->PlayTimeQuestClip();
}

void GameEventManager::QwestFailed(Ref<Qwest> qwest) {
    // A second report of the same failure stops here, so the quest is not offered twice.
    if (!Contains(ActiveQwests, qwest)) return;
    if (const auto task = qwest->GetCurrentTask()) task->Finished();
    Retire(qwest);
    // A failed quest gets a new start point and can be tried again; its completion status is not
    // touched.
    MakeAvailable(qwest);
    InGameLogManager::Announce(MessageType::QuestFailed, qwest->QwestTitle);
    if (const auto sounds = PointSoundManager::Instance()) sounds->PlaySoundAtPoint({}, "QwestFailed");
    QwestLost.Raise();
}

void GameEventManager::QwestResolved(Ref<Qwest> qwest) {
    // The status is read, extended and written back as a whole. A quest completed before is not
    // added again.
    if (auto completed = QwestProfile::QwestStatus(); !completed.Contains(qwest->Name)) {
        completed.Add(qwest->Name, true);
        QwestProfile::SetQwestStatus(completed);
    }
    Retire(qwest);
    // DefferedQuestInit does not go over a list already read, so the quests that follow have to be
    // offered here.
    for (const Ref<Qwest>& next : qwest->QwestTree) MakeAvailable(next);
    QwestCompleted.Raise();
}

void GameEventManager::Retire(Ref<Qwest> qwest) {
    RemoveFirst(ActiveQwests, qwest);
    if (qwest == MarkedQwest) {
        // Read after the removal, so the retired quest cannot be picked again. With A and B active
        // and B marked, ending B marks A; ending the last one leaves no mark, and the arrow goes
        // off.
        MarkedQwest = ActiveQwests.empty() ? nullptr : ActiveQwests.front();
        RefreshQwestArrow();
    }
    if (qwest == CurrentTimeQwest) {
        // Clearing this lets StartQwest accept quests again and lets the other active quests hear
        // reports.
        CurrentTimeQwest = nullptr;
        if (const auto music = BackgroundMusic::Instance()) music->StopTimeQuestClip();
    }
}

void GameEventManager::MakeAvailable(Ref<Qwest> qwest) {
    availableQwests.push_back(qwest);
    GenerateQwestStartPoint(qwest);
}

void GameEventManager::GenerateQwestStartPoint(Ref<Qwest> qwest) {
    const Ref<QwestStart> start = PoolManager::Instance()->GetFromPool(QwestStartPrefab);
    const Ref<Node> point = start->GetNode();
    // Drops the quest as the point goes back to its pool, so that a reused point does not carry
    // the old one.
    PoolManager::Instance()->AddBeforeReturnEvent(point, [start](Ref<Node>) { start->Qwest = nullptr; });
    start->Qwest = qwest;
    point->SetParent(GetNode());
    point->SetPosition(qwest->StartPosition);
    // An additional radius of 0 leaves the scale at 1; a radius of 4 gives 5.
    point->SetLocalScale(Vec3(qwest->AdditionalStartPointRadius + 1));
    ToggleQwestMark(qwest, true);
}

void GameEventManager::ToggleQwestMark(Ref<Qwest> qwest, bool on) {
    // Tested before the range check below, so a quest that wants no mark logs no error.
    if (qwest->MMMarkId == Qwest::NoMark) return;
    if (!qwest->MarkForMiniMap) {
        // The id is the index of a child: with three marks, 0 to 2 are valid. The mark found is
        // kept on the quest, so this lookup succeeds once for each quest.
        if (!MapMarksListTransform || qwest->MMMarkId < 0 || qwest->MMMarkId >= MapMarksListTransform->ChildCount()) {
            Log::Error("The quest {} names the map mark {}, which does not exist", qwest->Name, qwest->MMMarkId);
            return;
        }
        qwest->MarkForMiniMap = MapMarksListTransform->Child(qwest->MMMarkId)->Get<MarkForMiniMap>();
    }
    const Ref<MarkForMiniMap> mark = qwest->MarkForMiniMap;
    if (on) {
        // Quests with the same id share one mark, so it is moved to this quest's start each time
        // it is shown.
        mark->GetNode()->SetPosition(qwest->StartPosition);
        mark->GetNode()->SetActive(true);
        mark->ShowIcon();
    } else {
        mark->HideIcon();
        mark->GetNode()->SetActive(false);
    }
}

Ref<Node> GameEventManager::MarkedTarget() const { return MarkedQwest ? MarkedQwest->GetQwestTarget() : nullptr; }

void GameEventManager::RefreshQwestArrow() {
    if (!QwestArrow) return;
    // The arrow needs both a target and the profile's consent; a marked quest that leads nowhere
    // hides it.
    QwestArrow->GetNode()->SetActive(MarkedTarget() && QwestProfile::QwestArrow());
    QwestArrow->RefreshShift(HeroAimOffset());
}

void GameEventManager::OnFrame() {
    if (!MMMark) return;
    // The node stays active and only the icon is hidden, while the position is copied each frame
    // because the target may move.
    MMMark->GetNode()->SetActive(true);
    if (const Ref<Node> target = MarkedTarget()) {
        MMMark->GetNode()->SetPosition(target->Position());
        MMMark->ShowIcon();
    } else {
        MMMark->HideIcon();
    }
}

void GameEventManager::SaveAchievements() {
    for (const auto& achievement : allAchievements) {
        // An entry may already be gone when OnDestroy saves while the scene is being taken down.
        if (achievement) achievement->SaveAchiev();
    }
    if (const auto collections = CollectionPickUpsManager::Instance()) collections->SaveCollections();
}

void GameEventManager::LoadAchievements() {
    for (const auto& achievement : allAchievements) achievement->LoadAchiev();
}

void GameEventManager::OnDestroy() {
    // Death and the arena's end reload the scene without a pause. After a full reset there is nothing to keep.
    if (!BaseProfile::ResolveValue(HardResetKey, false)) SaveAchievements();
}

void GameEventManager::OnAppPause(bool paused) {
    // A system may end an app in the background without a further call, so progress is stored on
    // the way out; returning saves nothing.
    if (paused) SaveAchievements();
}

void GameEventManager::OnAppQuit() { SaveAchievements(); }

}  // namespace game
