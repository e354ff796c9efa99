/*
 * Turns a set of nodes a step each frame, at a speed blended from the last swipe toward the normal
 * one.
 */
#include "game/shop/preview/PreviewRotator.h"

#include "engine/scene/Node.h"
#include "game/input/VirtualInputRegistry.h"

using namespace engine;

namespace game {

namespace {

constexpr float SwipeSpeed = -300;  // Degrees for each frame at a full swipe.
constexpr float SettlingPerFrame = 0.01f;

}  // namespace

void PreviewRotator::OnCreate() {
    for (const Ref<Node>& turned : RotatableTransforms) startRotations.push_back(turned->LocalRotation());
}

void PreviewRotator::ResetRotators() {
    // The loop counts the recorded rotations, so a call before OnCreate touches no node.
    for (std::size_t i = 0; i < startRotations.size(); ++i) RotatableTransforms[i]->SetLocalRotation(startRotations[i]);
    settled = 1;
}

void PreviewRotator::OnFrame() {
    if (const float swipe = VirtualInputRegistry::GetVirtualOnlyAxis("Horizontal", false); swipe != 0) {
        startRotationSpeed = swipe * SwipeSpeed;
        settled = 0;
    } else {
        // Settling takes 100 frames; halfway, a full swipe's -300 and a normal 0.1 blend to about
        // -150.
        settled = Clamp01(settled + SettlingPerFrame);
    }
    const float speed = Lerp(startRotationSpeed, normalRotationSpeed, settled);
    for (const Ref<Node>& turned : RotatableTransforms) turned->Rotate({0, speed, 0});
}

}  // namespace game
