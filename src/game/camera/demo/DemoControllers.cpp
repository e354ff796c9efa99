/*
 * Runs the demo window, whose buttons switch the camera mode and play effects. SelectMode changes
 * camera, input preset, cursor and marker together from one table row, so they cannot disagree.
 * Subclasses decide which node is followed, which modes are listed and what rows come below.
 * MultiplayerDemo also hands out the role of local hero, and must do so before the base OnStart,
 * because SelectMode asks for the followed node.
 */
#include "game/camera/demo/DemoControllers.h"

#include "engine/ui/Overlay.h"
#include "game/camera/CameraManager.h"
#include "game/camera/demo/DemoDisplays.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/utils/CursorLocking.h"
#include "game/input/InputManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerSetuperHelper.h"
#include "game/player/locomotion/AnimationController.h"

using namespace engine;

namespace game {
namespace {

using enum CameraModeType;

constexpr Rect2 WindowArea{{10, 10}, {190, 470}};
constexpr float DemoLandingSpeed = 10;  ///< Metres per second.
constexpr float DemoKickAngle = 3;      ///< Degrees.

constexpr CameraModeType HeroModes[] = {ThirdPerson, RPG, RTS, Orbit, LookAt};
constexpr CameraModeType AllModes[] = {ThirdPerson, RTS, RPG, Orbit, LookAt, Dead, FPS, Debug};

struct Setup {
    CameraModeType Mode;
    InputPreset Preset;
    bool LocksCursor = false;
    bool HasWaypoints = false;
};

// SelectMode searches this table by Mode, and what a row leaves out is false: Orbit and Dead free
// the cursor and hide the marker.
constexpr Setup Setups[] = {
    {.Mode = ThirdPerson, .Preset = InputPreset::ThirdPerson, .LocksCursor = true},
    {.Mode = FPS, .Preset = InputPreset::FPS, .LocksCursor = true},
    {.Mode = RPG, .Preset = InputPreset::RPG, .HasWaypoints = true},
    {.Mode = RTS, .Preset = InputPreset::RTS, .HasWaypoints = true},
    {.Mode = Orbit, .Preset = InputPreset::Orbit},
    {.Mode = Dead, .Preset = InputPreset::ThirdPerson},
};

// The `if constexpr` branches are discarded for other effects, which therefore need no such
// fields. The strength is set before Play, so that the effect starts with it.
template <class Effect>
void Play() {
    const Ref<Effect> effect = EffectManager::Instance()->Create<Effect>();
    // In the game their callers give these two their strength.
    if constexpr (std::is_same_v<Effect, Fall>) effect->ImpactVelocity = DemoLandingSpeed;
    if constexpr (std::is_same_v<Effect, FireKick>) effect->KickAngle = DemoKickAngle;
    effect->Play();
}

// Both the buttons and PlayEffect read this table, so a new effect needs just one more row.
constexpr std::pair<std::string_view, void (*)()> Effects[] = {
    {"Sprint", Play<SprintShake>},
    {"Stomp", Play<Stomp>},
    {"Explosion", Play<ExplosionCFX>},
    {"FireKick", Play<FireKick>},
    {"Fall", Play<Fall>},
    {"Yes", Play<Yes>},
    {"No", Play<No>},
    {"Earthquake", Play<Earthquake>},
};

}  // namespace

void DemoController::SelectMode(CameraModeType mode) {
    const auto setup = std::ranges::find(Setups, mode, &Setup::Mode);
    // Returns before anything is touched, so an unlisted mode leaves the current mode, preset and
    // cursor as they were.
    if (setup == std::end(Setups)) return;
    const Ref<CameraManager> director = CameraManager::Instance();
    // An empty result keeps the present target, for instance when no hero is selected. The target
    // is set ahead of the mode, which then starts with the right one.
    if (Followed()) director->SetCameraTarget(Followed());
    // As the start mode, it is also the one that a reset returns to.
    director->ActivateModeOnStart = director->SetMode(mode);
    InputManager::Instance()->SetInputPreset(setup->Preset);
    EffectManager::Instance()->StopAll();
    setup->LocksCursor ? CursorLocking::Lock() : CursorLocking::Unlock();
    if (Marker) Marker->GetNode()->SetActive(setup->HasWaypoints);
}

void DemoController::PlayEffect(std::string_view name) {
    // A name that matches no caption plays nothing.
    for (const auto& [caption, play] : Effects) {
        if (caption == name) play();
    }
}

std::span<const CameraModeType> DemoController::Modes() const { return AllModes; }

void DemoController::OnOverlay() {
    Overlay::Window("Camera", WindowArea, [this] {
        Overlay::Toggle(ModesCaption(), showModes);
        for (const CameraModeType mode : Modes()) {
            // One call both draws the button and reports its click, so the flag is tested first to
            // keep a folded list from being drawn.
            if (showModes && Overlay::Button(EnumName(mode))) SelectMode(mode);
        }
        ShowMoreRows();
    });
}

void DemoController::ShowMoreRows() {
    Overlay::Toggle("Camera effects", showEffects);
    for (const auto& [caption, play] : Effects) {
        if (showEffects && Overlay::Button(caption)) PlayEffect(caption);
    }
}

// Player has to be assigned before OnStart, which already gets here through SelectMode.
Ref<Node> DemoMain::Followed() const { return Player->GetNode(); }

std::span<const CameraModeType> DemoMain::Modes() const { return HeroModes; }

void MultiplayerDemo::OnStart() {
    players = playersParent->GetAllInChildren<Player>();
    for (const Ref<Player>& player : players) {
        // The manager brings only its own hero to life.
        if (player != PlayerManager::Instance()->Player) player->GetNode()->Get<PlayerInitializer>()->Initialaize();
    }
    // Sets the followed node that the base OnStart is about to read.
    SelectPlayer(0);
    DemoController::OnStart();
}

void MultiplayerDemo::SelectPlayer(int index) {
    // Cleared first, so that an index without a hero leaves none selected. With three heroes,
    // index 1 makes 0 and 2 remote, and -1 makes all three remote.
    selected = nullptr;
    for (int i = 0; i < std::ssize(players); ++i) {
        players[i]->Remote = i != index;
        if (i == index) selected = players[i]->GetNode();
    }
    CameraManager::Instance()->SetCameraTarget(selected);
}

// Nobody else drives the remote heroes here, and they would run on with their last input.
void MultiplayerDemo::OnStep() {
    for (const Ref<Player>& player : players) {
        if (!player->Remote || !player->IsLive()) continue;
        // An input with just a look position replaces the last one: the hero stands still and
        // looks straight ahead.
        player->GetNode()->Get<AnimationController>()->Move(
            {.lookPos = player->AimPoint() + player->GetNode()->Forward()});
    }
}

// Replaces the base rows without calling them, so this window offers no effects.
void MultiplayerDemo::ShowMoreRows() {
    Overlay::Toggle("Switch players", showPlayers);
    if (!showPlayers) return;
    for (int i = 0; i < std::ssize(players); ++i) {
        // Captions count from 1 and indices from 0: "Select Player 1" passes 0.
        if (Overlay::Button(fmt::format("Select Player {}", i + 1))) SelectPlayer(i);
    }
    if (Overlay::Button("Select None")) SelectPlayer(-1);
}

}  // namespace game
