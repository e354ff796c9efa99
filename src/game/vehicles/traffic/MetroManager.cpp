/*
 * Runs the fast travel from walking into one station to coming out at another. The way in starts
 * in `Metro::OnTriggerEnter` or `GetInMetro`; both lead to `PlayWayIn`, which sets `InMetro`,
 * plays the station's cutscene and passes along what is to happen inside. `TakeTheSubway` then
 * sends the hero to the terminus, whose exit cutscene clears `InMetro` through its callbacks.
 * Until then the flag turns further entries away. The stations share their state through the
 * manager's `CurrentMetro` and `TerminusMetro`.
 */
#include "game/vehicles/traffic/MetroManager.h"

#include <algorithm>

#include "engine/base/OrderedMap.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "game/frontend/AdsManager.h"
#include "game/frontend/UIGame.h"
#include "game/npc/FactionsManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/traffic/MetroPanel.h"
#include "game/vehicles/traffic/TrafficManager.h"
#include "game/world/cutscenes/CutsceneManager.h"
#include "game/world/map/MarkForMiniMap.h"
#include "game/world/map/MiniMap.h"

using namespace engine;

namespace game {

namespace {

constexpr float MetroHight = -2;              // Metres from the station's node; a hero below it has walked in.
constexpr float DistanceToDisableButton = 7;  // Metres.
constexpr float SlowUpdateProcTime = 2;       // Seconds.
constexpr int MaxCopStarsToLostAttention = 2;

void ExitMetroCallback() { MetroManager::Instance()->InMetro = false; }

}  // namespace

void Metro::OnStart() {
    if (!MetroMark) MetroMark = GetNode()->GetInChildren<MetroMarkForMiniMap>();
    MetroMark->MainMetro = this;
    MetroManager::Instance()->RegisterMetro(this);
}

void Metro::OnTriggerEnter(Ref<Collider> other) {
    const auto hero = other->GetNode()->GetInParents<Player>();
    const auto metro = MetroManager::Instance();
    if (!hero || hero->IsFlying() || PlayerInteractionsManager::Instance()->inVehicle || metro->InMetro) return;
    // With the station's node at height 10, a hero at 9 is only passing by (-1), while one at 7.5
    // is down the stairs (-2.5).
    if (hero->GetNode()->Position().y - GetNode()->Position().y >= MetroHight) return;
    metro->CurrentMetro = this;
    metro->PlayWayIn();
}

void Metro::EnterInMetro(std::function<void()> onInside) {
    MetroManager::Instance()->CurrentMetro = this;
    // The second callback clears `InMetro`, so a way in that ends through it leaves the stations
    // open for another try.
    MainEnterCutsceneManager->Init(std::move(onInside), ExitMetroCallback);
}

void Metro::ExitFromMetro() {
    AdsManager::ShowFullscreenAd();
    MetroManager::Instance()->CurrentMetro = this;
    // The arrival station is now the current one. Without a terminus, another `TakeTheSubway` does
    // nothing until one is set.
    MetroManager::Instance()->TerminusMetro = nullptr;
    PlayerInteractionsManager::Instance()->Player()->TeleportTo(EnterPoint->Position(), EnterPoint->Rotation());
    // Both callbacks are the same, so whichever of them the cutscene calls, the hero can enter a
    // station again.
    MainExitCutsceneManager->Init(ExitMetroCallback, ExitMetroCallback);
}

Ref<MetroManager> MetroManager::Instance() {
    if (const auto metro = SceneInstance<MetroManager>::Get()) return metro;
    throw Error("Metro Manager not find");
}

void MetroManager::OnCreate() {
    SceneInstance<MetroManager>::Set(this);
    slowUpdateProc = SlowUpdateProc([this] { HideButtonIfFar(); }, SlowUpdateProcTime);
}

void MetroManager::RegisterMetro(Ref<Metro> station) {
    if (!Contains(Metros, station)) Metros.push_back(station);
}

bool MetroManager::HeroCanWalkIn() const {
    const auto interactions = PlayerInteractionsManager::Instance();
    if (InMetro || !CurrentMetro || !interactions || interactions->inVehicle) return false;
    const auto hero = interactions->Player();
    return hero && hero->IsFreeOnFoot();
}

void MetroManager::GetInMetro() {
    // A key may come in the very step that he leaves the ground, before the button goes.
    if (HeroCanWalkIn()) PlayWayIn();
}

void MetroManager::PlayWayIn() {
    // Checked here too, because `OnTriggerEnter` does not go through `HeroCanWalkIn`.
    if (InMetro || !CurrentMetro) return;
    // Set before the cutscene starts, so that a trigger touched during it cannot start a second
    // one.
    InMetro = true;
    CurrentMetro->EnterInMetro([] {
        ChangePoliceRelationOnEnter();
        MiniMap::Instance()->ChangeMapSize(true);
        MetroPanel::Instance()->Open();
    });
}

void MetroManager::ChangePoliceRelationOnEnter() {
    const auto factions = FactionsManager::Instance();
    const int stars = TrafficManager::WantedStars();
    // One or two stars are eased; with three or more the police keep their grudge.
    if (stars < 1 || stars > MaxCopStarsToLostAttention) return;
    // No further than forgiven: beyond zero, later crimes would take ever longer to be noticed.
    const float raise = MaxCopStarsToLostAttention * PlayerRelations::OneStarWeight;
    // With a star weight of w, a relation of -1.5w rises by 1.5w to exactly 0, while one of -2.5w
    // rises by the full 2w to -0.5w.
    factions->ChangePlayerRelations(Faction::Police,
                                    std::min(raise, -factions->GetPlayerRelationsValue(Faction::Police)));
}

void MetroManager::TakeTheSubway() {
    if (!CurrentMetro || !TerminusMetro) return;
    UIGame::Instance()->Resume();
    TerminusMetro->ExitFromMetro();
}

void MetroManager::ExitMetro() {
    if (!InMetro) return;
    // Leaving is a ride to the same station, so it takes the same path out as a real journey, and
    // `InMetro` is cleared in the same way.
    TerminusMetro = CurrentMetro;
    TakeTheSubway();
}

void MetroManager::HideButtonIfFar() const {
    const auto interactions = PlayerInteractionsManager::Instance();
    if (!CurrentMetro || !interactions) return;
    const float distance = Distance(interactions->Player()->GetNode()->Position(), CurrentMetro->GetNode()->Position());
    // Hides the button but keeps `CurrentMetro`. At exactly 7 metres the button still stays.
    if (distance > DistanceToDisableButton) interactions->GetInMetroButton->GetNode()->SetActive(false);
}

void MetroManager::HideButtonIfUnusable() const {
    const auto interactions = PlayerInteractionsManager::Instance();
    if (!interactions || !interactions->GetInMetroButton) return;
    const Ref<Node> button = interactions->GetInMetroButton->GetNode();
    // This only switches the button off. Looking at its state first spares the test of the hero in
    // frames where it is already hidden.
    if (button->ActiveSelf() && !HeroCanWalkIn()) button->SetActive(false);
}

}  // namespace game
