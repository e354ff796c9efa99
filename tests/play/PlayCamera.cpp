#include "content/city/CityLayout.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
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

    static float ViewYaw() { return Yaw(View()->Forward()); }
    static float ViewPitch() { return DeltaAngle(0, View()->Euler().x); }
    static float Range() { return Length(Flat(View()->Position() - HeroPosition())); }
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

}  // namespace
