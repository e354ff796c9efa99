/*
 * Moves one camera by arrow keys and cycles through a list of others, each on its own and both
 * without physics. The sliding camera keeps speed and position in its own fields and writes the
 * position to its node in each frame.
 */
#include "game/camera/demo/DesktopCameras.h"

#include "engine/platform/Devices.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Time.h"
#include "engine/ui/Overlay.h"

using namespace engine;

namespace game {
namespace {

constexpr float Friction = 1.5f;    ///< Per second.
constexpr float Acceleration = 10;  ///< Metres per second squared.
constexpr float TopSpeed = 10;
constexpr float LeftEnd = -34;  ///< Metres.
constexpr float RightEnd = 33;

constexpr std::string_view Hint = "Use LEFT and RIGHT arrow to move with the camera.";
constexpr float HintSize = 32;  ///< Pixels.
constexpr float HintWidth = 720;

}  // namespace

void CameraMovement::OnFrame() {
    // Both keys together cancel out to 0.
    const auto push = float(Devices::IsHeld(Key::Right) - Devices::IsHeld(Key::Left));
    // Friction takes a share of the speed and the push adds a fixed amount, so a held key settles
    // at 10 / 1.5, about 6.7 metres per second.
    m_CameraSpeed = Lerp(m_CameraSpeed, 0.0f, Friction * Time::Delta());
    m_CameraSpeed = Clamp(m_CameraSpeed + push * Acceleration * Time::Delta(), -TopSpeed, TopSpeed);
    m_CameraPosition.x = Clamp(m_CameraPosition.x + m_CameraSpeed * Time::Delta(), LeftEnd, RightEnd);
    GetNode()->SetPosition(m_CameraPosition);
}

void CameraMovement::OnOverlay() {
    Overlay::Label({(Platform::ScreenSize().x - HintWidth) / 2, 0}, Hint, colors::White, HintSize);
}

void CameraSwitch::NextCamera() {
    // Also keeps the modulo below from dividing by zero.
    if (objects.empty()) return;
    currentActiveObject = (currentActiveObject + 1) % objects.size();
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->SetActive(i == currentActiveObject);
    ShowName();
}

void CameraSwitch::ShowName() {
    // The index is checked here too, as enabling the component comes straight here, even with an
    // empty list.
    if (text && currentActiveObject < objects.size()) text->Content = objects[currentActiveObject]->Name();
}

}  // namespace game
