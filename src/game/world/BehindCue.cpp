/*
 * Compares the camera's view with the way from the arrow to its target after animation, and shows
 * the left card, the right card or neither. Follow and Aim supply the inputs, and both cards stay
 * hidden until an arrow is set.
 */
#include "game/world/BehindCue.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace game {

Ref<Node> BehindCue::Shown() const {
    if (Left && Left->ActiveSelf()) return Left;
    if (Right && Right->ActiveSelf()) return Right;
    return {};
}

void BehindCue::OnAfterAnimation() {
    const auto camera = Camera::Main();
    bool left = false, right = false;
    if (camera && arrow && arrow->ActiveInScene() && metres >= NearDistance) {
        const Vec3 view = Flat(camera->GetNode()->Forward());
        const Vec3 way = Flat(target - arrow->Position());
        // Looking straight down, or a target right above or below the arrow, leaves no level
        // direction to normalize.
        if (Length(view) > 1e-4f && Length(way) > 1e-4f) {
            const Vec3 ahead = Normalized(view), toward = Normalized(way);
            // The cosine falls as the angle grows: at 110 degrees it is about -0.34, so a smaller
            // product lies further behind.
            if (Dot(ahead, toward) < std::cos(BehindAngle * DegToRad)) {
                // A target exactly behind gives about 0; zero itself takes the right card.
                right = Dot(toward, Flat(camera->GetNode()->Right())) >= 0;
                left = !right;
            }
        }
    }
    const std::string text = fmt::format("Behind you\n{} m", static_cast<int>(std::lround(std::max(metres, 0.0f))));
    if (Left) Left->SetActive(left);
    if (Right) Right->SetActive(right);
    if (left && LeftText) LeftText->Content = text;
    if (right && RightText) RightText->Content = text;
}

}  // namespace game
