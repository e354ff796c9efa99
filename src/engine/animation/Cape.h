#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Swings chains of bones like cloth that hangs from its node. Disabled, the chains return to their rest pose.
class Cape final : public Component {
public:
    /// A part of the wearer that the cloth stays out of.
    struct Blocker {
        Ref<Node> Bone;
        Vec3 From{};  ///< The ends of a capsule, in the bone's space.
        Vec3 To{};
        float Radius = 0.15f;
    };

    /// Side by side, each from its fixed top bone down through children to the tip.
    std::vector<std::vector<Ref<Node>>> Chains;
    std::vector<Blocker> Blockers;
    float AirDrag = 4;    ///< Per second: how readily it trails behind.
    float Stiffness = 2;  ///< Per second: the pull back to the rest pose.
    float Flutter = 1;    ///< Scales the ripple that speed raises.
    /// The height of the ground below a point, if there is any near; the cloth lies on it. Asked once a frame, below
    /// the top of the first chain. Empty: nothing below stops the cloth.
    std::function<std::optional<float>(Vec3)> FloorBelow;

    /// Late, to hang from the finished pose.
    int CallOrder() const override { return 900; }
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterAnimation() override;

private:
    struct Link {
        Vec3 Position{};
        Vec3 Velocity{};
        Quat RestRotation{};
    };

    void Swing(std::size_t chain, float deltaTime, float floor);
    Vec3 OutsideWearer(Vec3 point) const;

    std::vector<std::vector<Link>> links;
    Vec3 lastPosition{};
};

}  // namespace engine
