#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/combat/weapons/WeaponKinds.h"

namespace game {

class CameraMode;

/// A weapon stand in the world. It has a camera view of its own, and slides the chosen weapon out.
class AmmoShop : public engine::Component {
public:
    struct WeaponInSale {
        WeaponNameList WeaponName = WeaponNameList::None;
        game::WeaponArchetype WeaponArchetype = game::WeaponArchetype::Ranged;
        engine::Ref<engine::Node> WeaponObject{};
        engine::Ref<engine::Node> BulletsObject{};
        float Damage = 0;
        float AttackSpeed = 0;
        int Price = 0;
        int BulletPrice = 0;
    };

    std::vector<WeaponInSale> Weapons;
    int PushStrength = -1;   ///< The local x that a chosen weapon slides to, in metres.
    float PushSpeed = 0.1f;  ///< Metres for each frame.
    engine::Ref<CameraMode> cameraMode;

    int currentWeapIndex = 0;

    /// Looks at the current weapon.
    void InitCamera();
    /// Gives the camera its earlier mode and target back.
    void DeInitCamera();
    /// Slides the last weapon back too.
    void DeInitShop();
    void MoveWeapon(engine::Ref<engine::Node> weaponObject, bool forward);
    void MoveWeaponImmediatly(engine::Ref<engine::Node> weaponObject, bool forward);

private:
    engine::Vec3 GoalOf(const engine::Node& weaponObject, bool forward) const;
    engine::Routine Slide(engine::Ref<engine::Node> weaponObject, engine::Vec3 goal);

    engine::Ref<CameraMode> oldCameraMode;
    engine::Ref<engine::Node> oldCameraTarget;
    engine::Ref<engine::Node> lastMovableObject;
    engine::TaskId lastMove{};
};

}  // namespace game
