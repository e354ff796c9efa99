#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Swings chains of bones like cloth that hangs from its node. Neighbouring chains are tied into one sheet that may
/// bunch but not part, and each chain bends softly at its links. Disabled, the chains return to their rest pose.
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
    /// The bone whose back the cloth stays behind, so that it never swings round to hang in front: a plane
    /// `BackDepth` metres behind the bone, facing along its forward. Empty: only the blockers hold it off the wearer.
    Ref<Node> Torso;
    float BackDepth = 0;
    /// Per metre: how readily it trails behind. The drag grows with the square of the speed through the air, so the
    /// cloth hangs at a walk, trails at a run and streams in flight.
    float AirDrag = 0.2f;
    float SwingDamping = 2;     ///< Per second: how soon it stops swinging about its wearer.
    bool UsesRealTime = false;  ///< Swings on while the game is paused, as on a figure in a menu.
    float Stiffness = 2;        ///< Per second: the pull of each link toward its place in the rest pose.
    float Flutter = 1;          ///< Scales the ripple that speed raises.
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
        Vec3
            Position{};  ///< Where it was drawn; while a frame is worked out, where it is heading, in the bones' space.
        Vec3 Velocity{};
        Quat RestRotation{};
        Vec3 Rest{};   ///< This frame's place in the rest pose.
        Vec3 Start{};  ///< This frame's starting place.
        // At rest this frame: the distances to the link above, to the one above that, and to this link of the next
        // chain.
        float Length = 0;
        float Span = 0;
        float Apart = 0;
    };
    struct Capsule {
        Vec3 From{};
        Vec3 Span{};
        float Radius = 0;
        float SpanSquared = 0;
    };

    void PlaceBlockers();
    void Fall(float deltaTime, Vec3 wearerVelocity);
    void MeasureRest();
    void Tie(float floor);
    void Hang(std::size_t chain, float floor);
    bool FitsChains() const;
    float Delta() const;
    Vec3 OutsideWearer(Vec3 point) const;

    std::vector<std::vector<Link>> links;
    std::vector<Capsule> capsules;
    std::optional<Plane> back;
    Vec3 lastPosition{};
};

}  // namespace engine
