#pragma once

#include "game/camera/collision/ViewCollision.h"

namespace game {

/// Tells the camera modes how near walls let the camera stand. Its values are in the `CollisionConfig` on its node.
class CameraCollision : public engine::Component {
public:
    struct Room {
        float Target = 1;  ///< 1 when the look-at point is free, down to 0 when it must be at the head.
        float Distance = 0;
    };

    /// Empty when the scene has none.
    static engine::Ref<CameraCollision> Instance();

    Room ProcessCollision(engine::Vec3 cameraTarget, engine::Vec3 targetHead, engine::Vec3 dir, float distance) const;
    /// Fades what is see-through in the view nearer than the look-at point, within a few metres of the camera, where
    /// it would fill a corner of the picture although it hides nothing that the camera looks at; and, from further
    /// off, what stands between the camera and the followed thing, from its foot up to the look-at point.
    void FadeInView(engine::Vec3 lookAt, engine::Ref<engine::Node> followed = {});
    void Enable(bool status) { collides = status; }
    ViewCollision::CollisionClass GetCollisionClass(const engine::Collider& collider) const;
    /// Null for an unknown name.
    const ViewCollision* GetCollisionAlgorithm(std::string_view algorithm) const;

    float GetRaycastTolerance() const;
    /// Shares of the gap that the camera closes in one update, coming in and going out.
    float GetClipSpeed() const;
    float GetReturnSpeed() const;
    /// Seconds of smoothing for the look-at point, likewise.
    float GetTargetClipSpeed() const;
    float GetReturnTargetSpeed() const;
    float GetHeadOffset() const;

    /// Before the director, whose first mode asks for it.
    int CallOrder() const override { return -110; }
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Ref<Config> config;
    SimpleCollision simpleCollision;
    SphericalCollision sphericalCollision;
    VolumetricCollision volumetricCollision;
    bool collides = true;
    float sinceViewCheck = 0;  ///< Seconds.
};

}  // namespace game
