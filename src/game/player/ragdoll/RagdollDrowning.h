#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Floats a drowned ragdoll for as long as the hero can see it.
class RagdollDrowning : public engine::Component {
public:
    void Init(engine::Ref<engine::Node> hipsBone, float waterHeight);

    void OnStep() override;
    void OnDisable() override { hips = nullptr; }

private:
    engine::Ref<engine::RigidBody> hips;
    float waterHight = 0;
};

}  // namespace game
