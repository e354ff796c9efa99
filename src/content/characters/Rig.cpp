/*
 * Builds the tree of bone nodes from the offsets in `rig`, under the names by which poses and
 * clips find them.
 */
#include "content/characters/Rig.h"

#include "engine/scene/Node.h"

using namespace engine;

namespace content {

Ref<Node> AddSkeleton(Ref<Node> model) {
    const Ref<Node> metarig = model->AddChild("metarig");
    const Ref<Node> hips = metarig->AddChild("hips", rig::Hips);
    const Ref<Node> chest = hips->AddChild("spine", rig::Spine)->AddChild("chest", rig::Chest);
    chest->AddChild("head", rig::Head);
    for (const auto& [suffix, sign] : rig::Sides) {
        const std::string side = suffix;
        // Only the shoulder and hip joint have an x to flip. The bones below them hang straight
        // down, so their offsets serve both sides, and no node is scaled by -1.
        const Vec3 mirror{sign, 1, 1};
        chest->AddChild("upper_arm" + side, rig::Shoulder * mirror)
            ->AddChild("forearm" + side, axis::Down * rig::UpperArm)
            ->AddChild("hand" + side, axis::Down * rig::Forearm)
            ->AddChild("Grip" + side, axis::Down * 0.06f)
            ->SetLocalEuler(rig::GripEuler);
        hips->AddChild("thigh" + side, rig::HipJoint * mirror)
            ->AddChild("shin" + side, axis::Down * rig::Thigh)
            ->AddChild("foot" + side, axis::Down * rig::Shin)
            ->AddChild("toe" + side, {0, -0.06f, 0.13f});
    }
    return metarig;
}

}  // namespace content
