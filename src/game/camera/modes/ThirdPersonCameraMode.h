#pragma once

#include "game/camera/modes/ChaseCameraMode.h"

namespace game {

/// Follows the hero on foot: it swings with sideways running, returns behind him, and turns toward an auto-aim target.
class ThirdPersonCameraMode : public ChaseCameraMode {
public:
    float AutoResetTimeout = 1;  ///< Seconds without turning before it returns behind the target.
    float AutoResetSpeed = 1;
    bool AutoReset = true;
    float AutoAimSensitivity = 1;  ///< Per second.
    float AutoAimDuration = 0.2f;  ///< Seconds of turning for each press of aim.

    CameraModeType GetType() const override { return CameraModeType::ThirdPerson; }
    void GameUpdate() override;
    void OnActivate() override;

private:
    void PlaceCamera() override;
    void UpdateFollow();
    /// Whether something solid stands close before him in the view's heading.
    bool FacesAWall() const;
    /// Squeezed in by walls, as between buildings, it comes round toward the side with more room behind him.
    void TurnTowardRoom();
    /// How far the camera could stand back along this view before something solid.
    float RoomBehind(Bearing bearing) const;
    struct RoomTurn {
        float Way;             ///< 1 turns right, -1 left, 0 stays.
        float Reach;           ///< Radians to the first bearing that way with room enough, or infinity.
        bool Nowhere = false;  ///< No bearing has room enough, nor one way much more than the other.
    };
    /// The way to turn toward more room behind him.
    RoomTurn WayToRoom();
    /// A view that the player turned while a wall pressed it in and tilted it comes back to its rest as it gets room.
    void RestAfterTiltedTurns();
    /// A view that stays where the player leaves it, as in flight, first comes level when it starts, and so does one
    /// taken over from another view, as out of a car.
    void LevelOnEntry();
    /// Radians up at which the sub-mode that it blends to rests.
    float TargetRestingPitch() const;
    void UpdateYRotation();
    void UpdateDir();
    void UpdateAutoReset(engine::Vec3& direction);
    void UpdateAutoAim();

    bool hasRotated = false;
    bool swingsOffAWall = false;
    RoomTurn roomTurn{0, 0};    ///< The way that it last found toward room, and how far is left to turn.
    float sinceRoomSearch = 0;  ///< Seconds.
    std::string subMode;
    bool stayed = false;  ///< The view of that sub-mode stays where the player leaves it.
    bool levels = false;
    bool entered = false;  ///< Activated since the last frame, with the pitch of the view before.
    bool turnedWhileTilted = false;
    float lastTilt = 0;          ///< Degrees, as the camera was placed the frame before.
    float lastRestingPitch = 0;  ///< Radians up, as the framing stood in the last frame.
    float targetVelocity = 0;
    float currentAutoAimDuration = 0;
    bool currentAutoAimPerformed = false;
};

/// The same with a wide parameter set of its own.
class ThirdPersonCameraModeBIG : public ThirdPersonCameraMode {
public:
    CameraModeType GetType() const override { return CameraModeType::ThirdPersonBig; }
};

}  // namespace game
