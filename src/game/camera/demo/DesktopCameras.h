#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace game {

/// Slides its node along x with the arrow keys.
class CameraMovement : public engine::Component {
public:
    float m_CameraSpeed = 0;  ///< Metres per second.
    engine::Vec3 m_CameraPosition{0, 0, -2.5f};

    void OnFrame() override;
    void OnOverlay() override;
};

/// Keeps one of several nodes active, and shows its name.
class CameraSwitch : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> objects;
    std::size_t currentActiveObject = 0;
    engine::Ref<engine::ui::Text> text;

    void NextCamera();

    void OnEnable() override { ShowName(); }

private:
    void ShowName();
};

}  // namespace game
