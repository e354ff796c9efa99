#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace game {

/// A card at the side of the screen for an arrow over the hero whose target lies behind the camera. Seen from behind
/// the hero, such an arrow points down the screen, which a player reads as "straight on"; the card says to turn
/// round instead, on the side the target is nearer, with how far it is.
class BehindCue : public engine::Component {
public:
    engine::Ref<engine::Node> Left, Right;  ///< A card for each side; hidden but for the one in use.
    engine::Ref<engine::ui::Text> LeftText, RightText;
    float BehindAngle = 110;  ///< Degrees between the camera's view and the target beyond which it is behind.
    /// Metres to go within which no card shows: the mark is then on the screen round the hero, whichever way the
    /// camera looks, and a card that says to turn round only sends him past it again.
    float NearDistance = 10;

    /// Follows the arrow's model, which shows or hides the card with itself.
    void Follow(engine::Ref<engine::Node> arrow) { this->arrow = arrow; }
    /// Where the arrow points this step, and how many metres are left to go.
    void Aim(engine::Vec3 target, float metres) {
        this->target = target;
        this->metres = metres;
    }

    /// The card shown, or none.
    engine::Ref<engine::Node> Shown() const;

    void OnAfterAnimation() override;

private:
    engine::Ref<engine::Node> arrow;
    engine::Vec3 target{};
    float metres = 0;
};

}  // namespace game
