#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/world/BehindCue.h"

namespace game {

class Zone;

/// Draws one of the zone's circles with the line on its node.
class CircleOfZone : public engine::Component {
public:
    int PointsCount = 64;
    bool ShowNextZone = false;

    void OnFrame() override;
};

/// Draws the shortest way from the hero into the next circle with the line on its node.
class LineToCircle : public engine::Component {
public:
    void OnFrame() override;
};

/// An arrow over the hero that points at the next circle while the hero is outside it.
class DirectionToZone : public engine::Component {
public:
    engine::Vec3 Shift{};  ///< From the hero's chest.
    float AnimSpeed = 0;   ///< Radians of its bobbing per physics step.
    engine::Ref<engine::Node> model;
    engine::Ref<BehindCue> Cue;  ///< Says when the circle lies behind the camera. Optional.

    void OnStep() override;

private:
    engine::Vec3 HoverPoint(const Zone& zone) const;

    engine::Vec3 hoverPoint{};
    float animValue = 0;
};

/// A bar that places the hero between the current circle and the next.
class PositionsSlidersManager : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> PlayerSlider;
    engine::Ref<engine::ui::Slider> CurrentCircleSlider;
    engine::Ref<engine::ui::Slider> NextCircleSlider;
    engine::Ref<engine::Node> WaitingNotice;  ///< Shown in the marks' place until the zone starts. Optional.
    float offset = 0.05f;                     ///< Where the two circles' marks rest during a pause.

    void OnFrame() override;

private:
    void ShowWait();
    void ShowPause(const Zone& zone);
    void ShowShrink(const Zone& zone) const;

    float oldZoneRadius = 0;    ///< At the last pause.
    std::string beforeLanding;  ///< The notice's own words, which hold until the hero is down.
};

}  // namespace game
