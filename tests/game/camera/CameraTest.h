/*
 * Sets up a small scene for camera tests: a target with a mover, a view node that holds both the
 * camera and its manager, and further nodes for the modes, collision, effects and input. SetUp
 * wires the manager to its target and start mode, then runs six seconds, so that each test begins
 * with a camera at rest. Tests disturb the rig by moving the target or changing values, run
 * frames, and read the result from the view node through the small measuring helpers.
 */
#pragma once

#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/Configs.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/modes/StillCameraModes.h"
#include "game/camera/modes/ThirdPersonCameraMode.h"
#include "game/camera/modes/TravelCameraModes.h"
#include "game/input/InputManager.h"
#include "support/EngineTest.h"

/// Moves its node in physics steps only, as a rigid body would.
class SteadyMover : public engine::Component {
public:
    // In units per second, since OnStep scales it by the fixed step; zero leaves the node where it
    // is.
    engine::Vec3 Velocity{};

    int CallOrder() const override { return Groundwork; }
    void OnStep() override { GetNode()->Move(Velocity * engine::Time::Step); }
};

/// A camera rig on the built-in values, settled 2 m behind a target that faces +z.
class CameraTest : public EngineTest {
protected:
    static constexpr engine::Vec3 Start{100, 0, 50};

    void SetUp() override {
        using namespace game;
        target = engine::Node::Create("Target");
        target->SetPosition(Start);
        mover = target->Add<SteadyMover>();
        engine::Build("GameCamera", [&](engine::Ref<engine::Node> root) {
            view = root->AddChild("Director");
            camera = view->Add<engine::Camera>();
            director = view->Add<CameraManager>();
            director->CameraTarget = target;
            director->ActivateModeOnStart = AddWith<ThirdPersonCameraMode, ThirdPersonConfig>(root);
            AddWith<VehicleCameraMode, CarConfig>(root);
            AddWith<FlyCameraMode, FlyConfig>(root);
            AddWith<DeadCameraMode, DeadConfig>(root);
            // AddWith hands back the reader, so the values are fetched from its node by their base
            // type.
            collisionValues = AddWith<CameraCollision, CollisionConfig>(root)->GetNode()->Get<Config>();
            root->Add<EffectManager>();
            root->Add<ThirdPersonInput>();
            root->Add<InputManager>();
        });
        RunFor(6s);
    }

    /// Keeps the shipped text out, so that retuning the game does not change these tests.
    template <class Reader, class Values>
    static engine::Ref<Reader> AddWith(engine::Ref<engine::Node> root) {
        // Each pair gets a child node of its own, so that looking up a Config on a reader's node
        // finds the values added with it and not those of another mode.
        const engine::Ref<engine::Node> node = root->AddChild("Part");
        node->Add<Values>()->ResourceAsset = "null";
        return node->Add<Reader>();
    }

    // Goes by the mode that is current at the time of the call, so after a switch it gives the new
    // mode's values; a mode must be set.
    game::Config& Values() const { return *director->GetCurrentCameraMode()->Configuration(); }
    float Range() const { return engine::Distance(view->Position(), target->Position()); }
    float Heading() const { return engine::Yaw(view->Forward()); }
    float DegreesDown() const { return game::Math::ToSpherical(view->Forward()).DegreesDown(); }

    engine::Ref<engine::Node> target;
    engine::Ref<SteadyMover> mover;
    engine::Ref<engine::Node> view;
    engine::Ref<engine::Camera> camera;
    engine::Ref<game::CameraManager> director;
    engine::Ref<game::Config> collisionValues;
};
