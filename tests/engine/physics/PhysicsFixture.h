/*
 * Sets up an engine with a floor and gives tests short ways to add single-shape nodes. Both
 * helpers return the component, from which a test gets to its node.
 */
#pragma once

#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

/// An engine with level ground at height 0.
class PhysicsFixture : public EngineTest {
protected:
    static engine::Ref<engine::BoxCollider> AddBlock(engine::Vec3 position, engine::Vec3 size) {
        const auto node = engine::Node::Create("block");
        node->SetPosition(position);
        return node->Add<engine::BoxCollider>(size);
    }

    static engine::Ref<engine::RigidBody> AddBall(engine::Vec3 position, float radius = 0.5f, float mass = 1) {
        const auto node = engine::Node::Create("ball");
        node->SetPosition(position);
        node->Add<engine::SphereCollider>(radius);
        return node->Add<engine::RigidBody>(mass);
    }

    // Centred at -1 and 2 m thick, so its top is at 0.
    engine::Ref<engine::BoxCollider> ground = AddBlock({0, -1, 0}, {1000, 2, 1000});
};
