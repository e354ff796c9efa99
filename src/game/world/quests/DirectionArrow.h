#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/world/BehindCue.h"

namespace game {

/// The arrow that bobs over the hero and points at the marked quest's target.
class DirectionArrow : public engine::Component {
public:
    engine::Vec3 Shift{};        ///< Metres from the middle of the hero or his vehicle.
    float AnimSpeed = 0.4f;      ///< Radians of bobbing for each physics step.
    engine::Ref<BehindCue> Cue;  ///< Says when the target lies behind the camera. Optional.

    /// Takes the offset from the origin of the hero or his vehicle to its middle.
    void RefreshShift(engine::Vec3 offset) { aimOffset = offset; }

    void OnStep() override;
    void OnAfterAnimation() override;

private:
    engine::Vec3 aimOffset{};
    float animValue = 0;
};

}  // namespace game
