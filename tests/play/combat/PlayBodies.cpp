#include "content/city/CityLayout.h"
#include "content/items/Catalogue.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Devices.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/TargetManager.h"
#include "game/player/ragdoll/RagdollStatus.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/items/GameItemWeapon.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;
namespace items = content::items;

namespace {

/// Bodies that lie on the ground or float, and what the hero's gun does to them.
class PlayBodies : public FightScene {
public:
    PlayBodies() {
        StartCity();
        StageYard();
    }

    /// Turns the view with the mouse until the ray through the crosshair's home passes through the part, which may
    /// still be moving.
    void AimCrosshairAt(Ref<Node> part) {
        constexpr float CountsPerDegree = 2;
        HoldKey(Key::MouseMiddle);
        for (int frame = 0; frame < 40; ++frame) {
            const Ray aim = TargetManager::Instance()->GetCameraScreenPointToRay();
            const Vec3 wanted = View()->DirectionToLocal(part->Position() - aim.Origin);
            const Vec3 now = View()->DirectionToLocal(aim.Direction);
            const auto pitch = [](Vec3 v) { return std::atan2(v.y, Length(Flat(v))) * RadToDeg; };
            DeviceFeed::MoveMouseBy(Vec2(Yaw(wanted) - Yaw(now), pitch(wanted) - pitch(now)) * CountsPerDegree);
            RunFrames();
        }
        ReleaseKey(Key::MouseMiddle);
    }

    void FireOnce() {
        const int loaded = Gun()->AmmoInCartridgeCount();
        ASSERT_TRUE(HoldUntil(
            Key::MouseLeft, [&] { return Gun()->AmmoInCartridgeCount() < loaded; }, 3s));
    }

    /// That the last bullet ended on the body rather than on the floor under it.
    static void ExpectStoppedBy(Ref<Node> hips) {
        const Vec3 hit = Gun()->LastHitPosition;
        EXPECT_GT(hit.y - Yard.y, 0.05f);
        EXPECT_LT(Distance(hit, hips->Position()), 1.2f);
    }

    /// The hips of the body lying nearest the point.
    static Ref<Node> BodyNear(Vec3 point) {
        Ref<Node> nearest;
        for (const auto& body : Scenes::FindAll<RigidBody>()) {
            const Ref<Node> bone = body->GetNode();
            if (bone->Name() != "hips" || !bone->ActiveInScene()) continue;
            if (!nearest || Distance(bone->Position(), point) < Distance(nearest->Position(), point)) nearest = bone;
        }
        return nearest;
    }
};

// Knocked down, a gang member lies as a ragdoll. The crosshair still finds him, the gun still hurts him, and the
// bullet pushes him along.
TEST_F(PlayBodies, SomeoneKnockedDownIsAimedAtAndShotWhereHeLies) {
    Arm(WeaponNameList::Glock);
    const auto npc = Stage(Faction::Gang, 0, Yard + Vec3(0, 0, 7));
    npc->Health.Setup(1000, 1000);
    RunFor(0.3s);
    npc->ReplaceOnRagdoll(true, Vec3());
    RunFor(0.6s);
    const Ref<Node> hips = npc->GetRagdollHips();
    ASSERT_TRUE(hips);
    const auto lying = hips->GetInChildren<RagdollStatus>();
    ASSERT_TRUE(lying);

    const Ref<Node> chest = hips->FindDescendant("chest");
    AimCrosshairAt(chest);
    ASSERT_TRUE(RunUntil([] { return bool(TargetManager::Instance()->AutoAimTarget); }, 1s));
    EXPECT_TRUE(TargetManager::Instance()->AutoAimTarget->IsWithin(hips));
    EXPECT_EQ(TargetManager::Instance()->CrosshairImage->Tint, colors::Red);

    const float health = lying->Health.Current;
    FireOnce();
    EXPECT_LT(lying->Health.Current, health);
    ExpectStoppedBy(hips);
    EXPECT_GT(Length(chest->Get<RigidBody>()->Velocity()), 0.5f) << "Pushed by the bullet";
    EXPECT_FALSE(npc->Dead);
    Shot("body-shot-lying");
}

// Shot dead, a gang member leaves his body. It stops the next bullet, but he dies only once: no second kill and no
// more experience.
TEST_F(PlayBodies, ABodyStopsABulletAndIsNotKilledTwice) {
    Arm(WeaponNameList::Glock);
    const auto npc = Stage(Faction::Gang, 0, Yard + Vec3(0, 0, 7));
    npc->Health.Setup(1, 1);
    RunFor(0.3s);
    AimCrosshairAt(npc->BaseNPC->SpecificNpcLinks->Hips);
    ASSERT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return npc->Dead; }, 3s));
    RunFor(1.5s);
    const Ref<Node> body = BodyNear(Yard + Vec3(0, 0, 7));
    ASSERT_TRUE(body);
    const int experience = PlayerInfoManager::Experience();

    const Ref<Node> chest = body->FindDescendant("chest");
    AimCrosshairAt(chest);
    EXPECT_FALSE(TargetManager::Instance()->AutoAimTarget) << "Nobody lives there to aim at";
    FireOnce();
    ExpectStoppedBy(body);
    RunFor(0.5s);
    EXPECT_EQ(PlayerInfoManager::Experience(), experience);
    Shot("body-shot-dead");
}

using content::city::WaterLevel;

/// The open sea under the yard, deep enough to drown in.
const Vec3 Sea{CityTest::Yard.x, WaterLevel, CityTest::Yard.z};

class PlayDrowned : public PlayBodies {
public:
    /// How far each main bone is from the surface, up or down.
    static float FurthestFromSurface(Ref<Node> hips) {
        float furthest = 0;
        for (const char* bone : {"hips", "chest", "head", "thigh.L", "thigh.R", "upper_arm.L", "upper_arm.R"}) {
            const Ref<Node> part = bone == hips->Name() ? hips : hips->FindDescendant(bone);
            furthest = std::max(furthest, std::abs(part->Position().y - WaterLevel));
        }
        return furthest;
    }
};

// A civilian who walks into the sea drowns, and his body comes up to float where the hero can see it.
TEST_F(PlayDrowned, SomeoneWhoDrownsFloatsAtTheSurface) {
    PlaceHero(Sea + Vec3(0, 1, 0), 90);
    const auto npc = Stage(Faction::Civilian, 0, Sea + Vec3(5, 1, 0));
    ASSERT_TRUE(RunUntil([&] { return npc->Dead; }, 15s));
    RunFor(3s);
    const Ref<Node> body = BodyNear(Sea + Vec3(5, 0, 0));
    ASSERT_TRUE(body);
    EXPECT_LT(Distance(Flat(body->Position()), Flat(Sea)), 15) << "It drifts, but slowly";
    EXPECT_LT(FurthestFromSurface(body), 0.3f);
    Shot("body-drowned-civilian");
}

// Out of strength, the hero goes under; his body comes up to lie at the surface, and the dead view looks down on it
// from above the water.
TEST_F(PlayDrowned, TheDeadViewLooksDownOnTheHeroFloatingAtTheSurface) {
    PlaceHero(Sea + Vec3(0, 1, 0), 180);
    ASSERT_TRUE(RunUntil([] { return Hero().IsSwiming; }, 3s));
    Hero().stats.stamina.Set(0);
    ASSERT_TRUE(RunUntil([] { return Hero().Dead; }, 25s));
    RunFor(2.5s);
    const Ref<Node> hips = Hero().GetRagdollHips();
    ASSERT_TRUE(hips);
    EXPECT_LT(FurthestFromSurface(hips), 0.3f);

    EXPECT_EQ(CameraKind(), CameraModeType::Dead);
    EXPECT_GT(View()->Position().y, WaterLevel + 1);
    const Vec3 onScreen = Camera::Main()->WorldToScreen(hips->FindDescendant("chest")->Position());
    const Vec2 size = Camera::Main()->PixelSize();
    EXPECT_GT(onScreen.z, 0);
    EXPECT_GT(onScreen.x, size.x * 0.2f);
    EXPECT_LT(onScreen.x, size.x * 0.8f);
    EXPECT_GT(onScreen.y, size.y * 0.2f);
    EXPECT_LT(onScreen.y, size.y * 0.8f);
    Shot("body-drowned-hero");
}

}  // namespace
