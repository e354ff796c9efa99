#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

class Player;

/// Carries the hero across the zone at the start of a match and lets him out with a parachute. Its node has a rigid
/// body.
class DropShip : public engine::Component {
public:
    float FlightVelocity = 0;  ///< Metres per second; well below 100, or a step may skip the end point.
    float FlightAltitude = 0;  ///< Metres.
    engine::Ref<engine::Node> CargoHold;
    engine::Ref<engine::Node> DropPoint;
    engine::Ref<engine::Node> CameraPoint;
    engine::Ref<engine::Node> Plane;  ///< The model, with the engine's audio source.
    engine::Ref<engine::Node> Parachute;
    std::vector<engine::Ref<engine::Node>> UIElementsForDisable;  ///< Hidden until the landing.
    engine::Ref<engine::Node> ParachuteButton;
    engine::Ref<engine::Node> MoveJoystick;
    bool isDebug = false;

    bool Landed = false;  ///< The hero has touched ground or water.
    bool playerInCargo = false;
    /// The hero has left the ship and not touched down yet.
    bool HeroComingDown() const { return readyToReturn && !Landed; }

    void StartDropFlight(engine::Ref<Player> playerScript, engine::Vec3 startPos, engine::Vec3 endPos);
    void GetInOutPlayer(bool getIn);
    /// The scene binds it to the parachute button.
    void Drop();

    void OnStep() override;
    void OnFrame() override;

private:
    void FlyAway();
    void Land();
    void ShowFlightControls(bool inFlight) const;

    engine::Ref<Player> player;
    engine::Ref<engine::Node> oldParent;
    engine::Ref<engine::RigidBody> rbody;
    engine::Vec3 endPoint{};
    float returnTimer = 0;
    bool readyToReturn = false;  ///< The hero has jumped.
};

}  // namespace game
