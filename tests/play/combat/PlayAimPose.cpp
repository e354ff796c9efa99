#include "engine/animation/Animator.h"
#include "engine/base/Enum.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Devices.h"
#include "engine/render/Camera.h"
#include "game/player/TargetManager.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;

namespace {

class PlayAimPose : public FightScene {
public:
    PlayAimPose() {
        StartCity();
        StageYard();
    }

    /// Where a shot through the crosshair goes now.
    static Vec3 AimPoint() {
        const TargetManager& targets = *TargetManager::Instance();
        const Ray aim = targets.Camera->ScreenPointToRay(targets.CurrCrosshairPosition());
        const auto hit = Physics::Raycast(aim, targets.Camera->FarClip, targets.ShootingLayerMask);
        return hit ? hit->Point : aim.PointAt(targets.Camera->FarClip);
    }

    /// Degrees between the held gun's barrel and the line from its muzzle to the aim point: right and up.
    static Vec2 BarrelOff() {
        const Ref<Node> muzzle = Gun()->Muzzle;
        const Vec3 wanted = muzzle->DirectionToLocal(Normalized(AimPoint() - muzzle->Position()));
        return {Yaw(wanted), -std::atan2(wanted.y, Length(Flat(wanted))) * RadToDeg};
    }
};

// The camera sits beside his head, so a gun held parallel to the view misses what is near by many degrees.
TEST_F(PlayAimPose, AGunAimedAtAWallNearbyPointsAtTheCrosshairsSpotOnIt) {
    Arm(WeaponNameList::Ak74);
    for (const auto& [gap, tolerance] : {std::pair{4.0f, 6.0f}, {8.0f, 3.0f}, {16.0f, 3.0f}}) {
        const Ref<Node> wall = StageBlock(HeroPosition() + Vec3(0, 0, gap + 0.5f), {20, 10, 1});
        HoldKey(Key::MouseRight);
        RunFor(1s);
        const Vec2 off = BarrelOff();
        EXPECT_LT(std::abs(off.x), tolerance) << "a wall " << gap << " m ahead: off to the side";
        EXPECT_LT(std::abs(off.y), tolerance) << "a wall " << gap << " m ahead: off up or down";
        if (gap == 4) Shot("aim-pose-wall-4-m-ahead");
        ReleaseKey(Key::MouseRight);
        Destroy(wall);
        RunFor(0.5s);
    }
}

// The arms and spine bring the barrel onto the line from the muzzle to what the crosshair covers, for each way of
// holding a gun, while he stands, after the view turns and while he walks.
TEST_F(PlayAimPose, TheHeldGunPointsAlongTheSightsWhileAiming) {
    constexpr float Tolerance = 3;  // Degrees either way.
    for (const WeaponNameList weapon : {WeaponNameList::Glock, WeaponNameList::Ak74, WeaponNameList::Shotgun,
                                        WeaponNameList::RPG, WeaponNameList::Minigun, WeaponNameList::Launcher}) {
        Arm(weapon);
        HoldKey(Key::MouseRight);
        RunFor(1s);
        const auto expectOnTheSights = [&](std::string_view doing) {
            const Vec2 off = BarrelOff();
            EXPECT_LT(std::abs(off.x), Tolerance) << EnumName(weapon) << ", " << doing << ": off to the side";
            EXPECT_LT(std::abs(off.y), Tolerance) << EnumName(weapon) << ", " << doing << ": off up or down";
        };
        expectOnTheSights("standing");
        for (const Vec3 way : {Vec3(30, 1.5f, 30), Vec3(-30, 1.5f, -10), Vec3(0, 12, 30)}) {
            LookAt(HeroPosition() + way);
            RunFor(1s);
            expectOnTheSights("after the view turned");
        }
        // Turning with the mouse at a slow device's frame rate; he lags a little behind the view.
        for (int frame = 0; frame < 20; ++frame) {
            DeviceFeed::MoveMouseBy({4, 0});
            RunFrameOf(50ms);
        }
        expectOnTheSights("turning");
        for (const auto& [key, name] : {std::pair{Key::W, "W"}, {Key::A, "A"}, {Key::D, "D"}}) {
            HoldKey(key);
            RunFor(0.8s);
            expectOnTheSights(fmt::format("walking on {}", name));
            ReleaseKey(key);
        }
        if (weapon == WeaponNameList::Ak74) Shot("aim-pose-rifle");
        ReleaseKey(Key::MouseRight);
        RunFor(0.5s);
    }
}

}  // namespace
