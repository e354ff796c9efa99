#pragma once

#include "content/items/Catalogue.h"
#include "content/scenes/PlayScene.h"
#include "game/camera/CameraManager.h"
#include "game/core/Layers.h"
#include "game/player/Player.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleList.h"
#include "play/PlayTest.h"

/// Play in the city, with ways to set the stage and to read the hero.
class CityTest : public PlayTest {
public:
    /// The middle of the floor that `StageYard` lays.
    static constexpr engine::Vec3 Yard{0, 30, -420};

    /// Loads the scene "Game", puts away what greets a new player, and runs until the hero stands.
    void StartCity(content::PlayScene::Variant variant = content::PlayScene::Variant::City);

    /// Takes the people standing about and the cars parked along the busy streets away, for a test that stages a street
    /// of its own.
    static void ClearStreetLife();
    /// Stands the hero there, with the camera behind.
    void PlaceHero(engine::Vec3 position, float yaw = 0);
    /// Gives an item of the catalogue and equips it, unless it is on already.
    void Grant(int itemId);
    /// Has the hero take a weapon that is in one of its slots in hand.
    void DrawWeapon(game::WeaponNameList weapon);
    /// Puts the hero, facing +z, on a bare floor of 120 x 80 metres out at sea, where nobody else comes.
    void StageYard();
    /// Parks a vehicle there, facing +x, once the sectors have followed the hero, and stands the hero at its first
    /// door.
    engine::Ref<game::DrivableVehicle> ParkAndStandAtTheDoor(game::VehicleList model, engine::Vec3 at);
    /// A solid box that stands on this point.
    engine::Ref<engine::Node> StageBlock(engine::Vec3 base, engine::Vec3 size,
                                         int layer = game::layers::SimpleStaticObject);
    /// Turns the view to a point, by dragging the mouse.
    void LookAt(engine::Vec3 point);

    static game::Player& Hero();
    static game::AnimationController& Locomotion();
    static engine::Vec3 HeroPosition() { return Hero().GetNode()->Position(); }
    static engine::Vec3 HeroVelocity() { return Hero().rigidbody->Velocity(); }
    static engine::Ref<engine::Node> View();
    /// The view's heading, and how far it looks down, in degrees.
    static float ViewYaw() { return engine::Yaw(View()->Forward()); }
    static float ViewPitch() { return engine::DeltaAngle(0, View()->Euler().x); }
    /// How far the view stands from the hero, along the ground.
    static float Range() { return engine::Length(engine::Flat(View()->Position() - HeroPosition())); }
    static game::CameraModeType CameraKind();
    static std::string CameraSubMode();
};
