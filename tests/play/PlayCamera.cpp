#include "engine/render/Camera.h"
#include "game/input/Controls.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;
namespace items = content::items;

namespace {

class PlayCamera : public CityTest {
public:
    PlayCamera() {
        StartCity();
        StageYard();
    }

    static float Fov() { return View()->Get<Camera>()->FieldOfView; }
};

TEST_F(PlayCamera, ItTurnsWithTheLookPadAndSwingsBack) {
    EXPECT_NEAR(ViewYaw(), 0, 1);
    EXPECT_EQ(Fov(), 60);
    const int finger = Press("LookPad");
    Drag(finger, {300, 0}, 10);
    const float turned = ViewYaw();
    EXPECT_GT(turned, 30);
    RunFor(0.5s);
    EXPECT_NEAR(ViewYaw(), turned, 1) << "a resting finger turns nothing";

    Drag(finger, {0, -2500}, 20);
    EXPECT_NEAR(ViewPitch(), 80, 1);
    Release(finger);
    RunFor(5s);
    EXPECT_NEAR(DeltaAngle(ViewYaw(), Hero().GetNode()->Euler().y), 0, 8);
    EXPECT_LT(ViewPitch(), 20);
}

TEST_F(PlayCamera, AWallBehindPushesItIn) {
    const float free = Range();
    const Ref<Node> wall = StageBlock(Yard + Vec3(0, 0, -2.5f), {10, 8, 1});
    RunFor(1s);
    EXPECT_LT(Range(), 2);
    Destroy(wall);
    RunFor(2s);
    EXPECT_NEAR(Range(), free, 0.1f);
}

// As where he steps out of a mech, with its hull at his back.
TEST_F(PlayCamera, AWallAtHisBackLiftsItOverHisHeadInsteadOfIntoItAndKeepsHimInSight) {
    for (const float gap : {0.9f, 0.6f}) {
        SCOPED_TRACE(testing::Message() << gap << " m behind him");
        const Ref<Node> wall = StageBlock(Yard + Vec3(0, 0, -gap - 0.5f), {10, 8, 1});
        RunFor(1.5s);
        const Vec3 head = HeroPosition() + axis::Up * 1.75f;
        EXPECT_GT(Distance(View()->Position(), head), 0.9f);
        EXPECT_GT(View()->Position().y, head.y + 0.8f);
        EXPECT_GT(ViewPitch(), 15) << "It looks down on him";
        const Vec3 seen = View()->Get<Camera>()->WorldToViewport(head);
        EXPECT_TRUE(seen.z > 0 && seen.x > 0.2f && seen.x < 0.8f && seen.y > 0.2f && seen.y < 0.8f)
            << testing::PrintToString(seen);
        Shot(fmt::format("wall-{}-at-his-back", gap));
        Destroy(wall);
        RunFor(2s);
    }
}

TEST_F(PlayCamera, FiringAimsWithTheSameFingerAndGivesTheLookPadBack) {
    Grant(items::WeaponId(WeaponNameList::Glock));
    Grant(items::AmmoId(AmmoTypes::mm9));
    DrawWeapon(WeaponNameList::Glock);
    const int finger = Press("FireButton");
    EXPECT_TRUE(Controls::GetButton("Aim") && Controls::GetButton("Fire"));
    RunFor(0.5s);
    EXPECT_EQ(CameraSubMode(), "Aim");
    EXPECT_NEAR(Fov(), 40, 0.1f);
    Drag(finger, {-200, 0}, 10);
    EXPECT_LT(ViewYaw(), -10);
    EXPECT_NEAR(DeltaAngle(ViewYaw(), Hero().GetNode()->Euler().y), 0, 8);
    Shot("hero-aim");

    Release(finger);
    RunFor(0.6s);
    EXPECT_NEAR(Fov(), 60, 0.1f);
    const float before = ViewYaw();
    Drag(Press("LookPad"), {300, 0}, 10);
    EXPECT_GT(ViewYaw(), before + 20);
    EXPECT_FALSE(Logged("There is already a virtual axis named "));
}

TEST_F(PlayCamera, ItCirclesTheDead) {
    Hero().Die();
    RunFrames();
    if (Shown("NoButton")) Tap("NoButton");
    RunFor(1.5s);
    const float before = ViewYaw();
    RunFor(1s);
    EXPECT_NEAR(ViewPitch(), 50, 2);
    EXPECT_NEAR(std::abs(DeltaAngle(before, ViewYaw())), 0.5f * RadToDeg, 3);
}

}  // namespace
