/*
 * Draws the on-screen aids of the demos: key help, a ground marker, kill counts and a health bar.
 * HelpScreen asks CameraManager for the current mode whenever it needs it, so it follows a mode
 * change without being told. The marker is started by Project and then shrunk by its own OnFrame,
 * while the kill counts are plain fields that the enemies raise and the HUD draws.
 */
#include "game/camera/demo/DemoDisplays.h"

#include "engine/platform/Devices.h"
#include "engine/platform/Platform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Overlay.h"
#include "game/camera/CameraManager.h"
#include "game/player/HitEntity.h"

using namespace engine;

namespace game {
namespace {

constexpr Rect2 HelpArea{{210, 50}, {400, 130}};  ///< Pixels, like the next two.
constexpr Vec2 HealthBarSize{200, 50};
constexpr Vec2 KillsFromBottomRight{260, 40};
constexpr float MarkerLift = 0.05f;  ///< Metres.

// Modes without keys give an empty string rather than null, as the result goes straight into a
// format call.
const char* KeysOf(CameraModeType mode) {
    switch (mode) {
        case CameraModeType::ThirdPerson:
        case CameraModeType::FPS:
            return "W, A, S, D: move    Mouse: look\nShift: sprint    Space: jump    C: crouch\n"
                   "Left button: attack    Right button: aim";
        case CameraModeType::RTS:
            return "Right button: waypoint\nLeft button, W, A, S, D: move the map\n"
                   "Wheel, [ and ]: zoom\nMiddle button, Q and E: turn";
        case CameraModeType::RPG: return "Right button: waypoint\nWheel, [ and ]: zoom\nMiddle button, Q and E: turn";
        case CameraModeType::Orbit:
            return "Right button: orbit    Left button: pan\nWheel: zoom    R: pivot under the pointer";
        case CameraModeType::LookAt: return "The camera stands still and turns after its target.";
        case CameraModeType::Dead: return "The camera circles its target.";
        default: return "";
    }
}

}  // namespace

std::string HelpScreen::HelpText() const {
    const Ref<CameraMode> mode = CameraManager::Instance()->GetCurrentCameraMode();
    // There may be no mode at all, and then the line about the cursor stands alone.
    return fmt::format("Press Tab to lock mouse cursor, Escape to free it\n{}{}", mode ? KeysOf(mode->GetType()) : "",
                       Hero && Hero->Dead ? "\nPress 'R' to resurect player." : "");
}

void HelpScreen::OnFrame() {
    if (Devices::WentDown(Key::H)) ShowHelp = !ShowHelp;
    // Written each frame rather than on a click, so that a mode which has just become current
    // picks up the toggle too.
    if (const Ref<CameraMode> mode = CameraManager::Instance()->GetCurrentCameraMode())
        mode->EnableLiveGUI = liveConfiguration;
}

void HelpScreen::OnOverlay() {
    Overlay::Window("Keys", HelpArea, [this] {
        Overlay::Toggle("Help", ShowHelp);
        Overlay::SameLine();
        Overlay::Toggle("Live configuration", liveConfiguration);
        if (ShowHelp) Overlay::Line(HelpText());
    });
}

void RTSProjector::Project(Vec3 point, Color color) {
    // Lying exactly in the ground's plane, the mesh would flicker against it.
    GetNode()->SetPosition(point + axis::Up * MarkerLift);
    GetNode()->Get<MeshRenderer>()->OwnMaterial().Tint = color;
    // Starts the countdown afresh, so a second click during the shrinking begins again at full
    // size.
    timeLeft = AnimTimeout;
}

void RTSProjector::OnFrame() {
    timeLeft = MoveTowards(timeLeft, 0, Time::Delta());
    // The spot of a beam cast from Height. With the defaults, 0.3 s left gives 30 degrees and a
    // radius of 5 * tan(15) = 1.34 m; at 0 s it is 12 degrees and 0.53 m. The marker then stays at
    // that size and does not vanish.
    const float fov = Lerp(FovMin, FovMax, InverseLerp(0, AnimTimeout, timeLeft));
    const float radius = Height * std::tan(fov / 2 * DegToRad);
    GetNode()->SetLocalScale({radius, 1, radius});
}

Ref<ZombieHUD> ZombieHUD::Instance() { return SceneInstance<ZombieHUD>::GetOrFind(); }

void ZombieHUD::OnOverlay() {
    if (Picture) Overlay::Picture({{}, Platform::ScreenSize()}, Picture);
    // On a screen of 1920 by 1080 the text starts at (1660, 1040).
    Overlay::Label(Platform::ScreenSize() - KillsFromBottomRight,
                   fmt::format("Zombies: {}    Worms: {}", ZombieKills, WormKills));
}

void HealthBar::OnOverlay() {
    if (!Entity) return;
    const Vec2 corner = Platform::ScreenSize() * Vec2(PosX, PosY);
    Overlay::Picture({corner, HealthBarSize}, Empty);
    // Drawn second, to cover the left part of the empty bar. Health of 30 out of 120 gives a share
    // of 0.25, so the picture is squeezed to 50 of the 200 pixels, not cropped.
    Overlay::Picture({corner, HealthBarSize * Vec2(InverseLerp(0, Entity->Health.Max, Entity->Health.Current), 1)},
                     Full);
}

}  // namespace game
