/*
 * Shows the metro stations on the map while the game is paused, and pulses the mark of the chosen
 * destination. `OnEnable` sets `shown` only when the player is in the metro, and the later
 * callbacks do nothing without it, so `OnDisable` undoes only what `OnEnable` did. `pulsing` holds
 * the one mark being animated, and each frame it follows the current `TerminusMetro`.
 */
#include "game/vehicles/traffic/MetroPanel.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/frontend/UIGame.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/vehicles/traffic/MetroManager.h"
#include "game/world/map/MarkForMiniMap.h"
#include "game/world/map/MiniMap.h"

using namespace engine;

namespace game {

namespace {

// Shares of the way for each frame, as time stands still on this screen.
constexpr float ColorEasing = 8 * Time::Step;
constexpr float ScaleEasing = 2 * Time::Step;

}  // namespace

Ref<MetroPanel> MetroPanel::Instance() { return SceneInstance<MetroPanel>::GetOrFind(Inactive::Include); }

void MetroPanel::Open() {
    if (!PlayerManager::Instance()->Player->IsDead()) MenuManager->OpenPanel(MetroPaneleAnimator);
}

void MetroPanel::OnEnable() {
    const auto metro = SceneInstance<MetroManager>::Get();
    shown = metro && metro->InMetro;
    if (!shown) return;
    UIGame::Instance()->Pause();
    for (const Ref<Metro>& station : metro->Metros) station->MetroMark->SetMetroSprite(MetroMapSprite);
    CheckSelected();
}

void MetroPanel::CheckSelected() const {
    if (!shown) return;
    const auto metro = MetroManager::Instance();
    for (const Ref<Metro>& station : metro->Metros) {
        if (station == metro->CurrentMetro) {
            station->MetroMark->SetCurrent();
        } else if (station == metro->TerminusMetro) {
            station->MetroMark->Select();
        } else {
            station->MetroMark->DisableSelected();
        }
    }
}

void MetroPanel::SetPulsing(Ref<MetroMarkForMiniMap> mark) {
    // The mark left behind gets its size back here; otherwise it would stay swollen at whatever
    // scale the pulse had reached.
    if (pulsing && pulsing != mark) pulsing->IconScale = NormalScale;
    pulsing = mark;
}

void MetroPanel::OnFrame() {
    if (!shown) return;
    const Ref<Metro> terminus = MetroManager::Instance()->TerminusMetro;
    SetPulsing(terminus ? terminus->MetroMark : nullptr);
    if (!pulsing) return;

    // With a period of 2, `timer` below 1 eases toward `StartColor` and a scale of 20 * 2 = 40,
    // and the rest of the period back toward `EndColor` and 20.
    const bool swelling = timer < AnimationSettings.timePerFrame / 2;
    Color& tint = pulsing->Icon()->Tint;
    tint = Lerp(tint, swelling ? AnimationSettings.StartColor : AnimationSettings.EndColor, ColorEasing);
    pulsing->IconScale =
        Lerp(pulsing->IconScale, swelling ? NormalScale * AnimationSettings.Scale : NormalScale, ScaleEasing);
    timer = Repeat(timer + Time::Step, AnimationSettings.timePerFrame);
}

void MetroPanel::OnDisable() {
    // Reads and clears the flag at once, so closing a panel that never paused the game does not
    // resume it.
    if (!std::exchange(shown, false)) return;
    SetPulsing({});
    UIGame::Instance()->Resume();
    for (const Ref<Metro>& station : MetroManager::Instance()->Metros) station->MetroMark->SetNormalSprite();
    MiniMap::Instance()->ChangeMapSize(false);
}

}  // namespace game
