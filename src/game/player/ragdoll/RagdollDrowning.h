#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// Floats a drowned ragdoll at the surface, for as long as the hero can see it.
class RagdollDrowning : public engine::Component {
public:
    /// The hips and every limb below them float.
    void Init(engine::Ref<engine::Node> hipsBone, float waterHeight);

    void OnStep() override;
    void OnDisable() override;

private:
    void Buoy(engine::RigidBody& limb) const;
    void SteadyHips();

    engine::Ref<engine::RigidBody> hips;
    std::vector<engine::Ref<engine::RigidBody>> limbs;
    float waterHight = 0;
};

}  // namespace game
