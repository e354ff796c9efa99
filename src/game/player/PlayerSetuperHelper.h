#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/camera/CameraModeType.h"
#include "game/input/ControlsType.h"

namespace game {

class AnimationController;
class Player;
class SurfaceSensor;
class WeaponController;

/// Initialises a hero's parts in the order that they depend on. Parts left empty are looked up on the hero.
class PlayerInitializer : public engine::Component {
public:
    engine::Ref<AnimationController> PlayerAm;
    engine::Ref<WeaponController> PlayerWc;
    engine::Ref<Player> PlayerStatus;
    engine::Ref<SurfaceSensor> WaterSensor;

    void Initialaize();
};

/// The record on every hero of its parts and powers.
class PlayerSetuperHelper : public engine::Component {
public:
    engine::Ref<Player> PlayerScript;
    engine::Ref<game::WeaponController> WeaponController;
    engine::Ref<game::AnimationController> AnimationController;
    engine::Ref<PlayerInitializer> Initializer;
    game::CameraModeType CameraModeType = game::CameraModeType::ThirdPerson;
    bool Rope = false;
    bool SuperFly = false;
    bool SuperKick = false;
    std::vector<ControlsType> TransformationControlsPanels;  ///< The panels that show its transformation button.
};

}  // namespace game
