/*
 * Checks the parts around the camera modes on the settled rig: reading of configuration text,
 * sub-modes, shakes and head gestures, a screen effect, near plane geometry and debug spheres.
 * Each test makes its change through the component or a static call, runs some frames, and then
 * reads the view node, the camera or the node tree. Frames matter here, since effects, timers and
 * the screen effect are advanced by them.
 */
#include "CameraTest.h"
#include "engine/math/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "game/camera/effects/PostEffectDrawingCrosshatch.h"
#include "game/camera/utils/DebugAids.h"

using namespace engine;
using namespace game;

namespace {

using CameraUtilities = CameraTest;

TEST_F(CameraUtilities, AMalformedEntryIsDroppedAndTheRestOfTheTextKept) {
    // Every object opens with a $type entry, so the entries passed in follow a comma and must not
    // be empty.
    const auto set = [](std::string entries) { return R"({"$type":"m",)" + entries + "}"; };
    for (const char* broken :
         {R"(7)", R"([])", R"(["Range",1])", R"(["range",1,0,9])", R"(["Bool",true])", R"(["Selection",2,"Only"])"}) {
        SCOPED_TRACE(broken);
        const std::string good = R"("FOV":["Range",33,20,100])";
        // The text holds two modes: Default, with a good FOV and the broken Distance, and Sparse,
        // with FOV alone.
        Values().ResourceAsset =
            set(R"("Default":)" + set(good + R"(,"Distance":)" + broken) + R"(,"Sparse":)" + set(good));
        Values().LoadDefault();
        RunFrames();
        EXPECT_EQ(Values().GetFloat("FOV"), 33);
        // The broken entry leaves the distance at the 2 that the rig was built with, while FOV
        // beside it does take the 33 from the text.
        EXPECT_EQ(Values().GetFloat("Distance"), 2);
        EXPECT_FALSE(Values().SetCameraMode("Sparse"));
    }
}

TEST_F(CameraUtilities, AnAddedSubModeKeepsItsOptionsAndTheCurrentOneCannotBeDeleted) {
    collisionValues->AddMode("Tight");
    collisionValues->SetSelection("Tight", "CollisionAlgorithm", "Spherical");
    ASSERT_TRUE(collisionValues->SetCameraMode("Tight"));
    EXPECT_FALSE(collisionValues->DeleteMode("Tight"));
    // The selection is read below without naming a mode, so it comes from the current one, and the
    // frames show that it lasts.
    RunFrames(3);
    EXPECT_EQ(collisionValues->GetSelection("CollisionAlgorithm"), "Spherical");
}

TEST_F(CameraUtilities, ALoopingShakeStaysSmallAndGoesOnUntilItIsStopped) {
    const auto shake = EffectManager::Instance()->Create<SprintShake>();
    shake->Loop = true;
    shake->Speed = 200;
    shake->Play();
    // A copy of the stream's state, so that it can be compared after the shaking.
    const RandomStream before = Random();
    float widest = 0;
    for (int frame = 0; frame < 200; ++frame) {
        RunFrames();
        widest = std::max(widest, Angle(view->Forward(), axis::Forward));
    }
    // The lower bound proves that the view moves at all, the upper one that it stays a tremor.
    EXPECT_THAT(widest, testing::AllOf(testing::Gt(0.05), testing::Lt(3)));
    // Both sides draw from copies, so the comparison itself leaves the game's stream untouched.
    // Equal bits mean that the stream has not advanced in 200 frames.
    EXPECT_EQ(RandomStream(before).Bits(), RandomStream(Random()).Bits())
        << "What is only seen draws nothing of the game's";
    EXPECT_TRUE(shake->Playing());
    EffectManager::Instance()->StopAll();
    EXPECT_FALSE(shake->Playing());
}

// A nod tips the view and a head shake turns it, each about its own axis only, with the camera held where it stood
// until the fade-out lets it follow again.
TEST_F(CameraUtilities, ANodTipsAndAHeadShakeTurnsTheViewWhileTheCameraIsHeld) {
    // The order matters: index 0 is the nod and Euler component 0 the tilt, index 1 the head shake
    // and component 1 the turn, so one index serves for both below.
    const Ref<CameraEffect> gestures[] = {EffectManager::Instance()->Create<Yes>(),
                                          EffectManager::Instance()->Create<No>()};
    for (int axisIndex = 0; axisIndex < 2; ++axisIndex) {
        SCOPED_TRACE(axisIndex == 0 ? "nod" : "head shake");
        auto& gesture = static_cast<HeadGesture&>(*gestures[axisIndex]);
        gesture.Angle = 5;
        gesture.Length = 2;
        gesture.FadeIn = 0.2f;
        gesture.FadeOut = 0.5f;
        // The target moves on during the gesture, so a camera that still followed it would show up
        // as drift.
        mover->Velocity = {0, 0, 3};
        RunFor(1s);
        const Vec3 held = view->Position();
        gesture.Play();
        Vec3 widest{};
        float drift = 0;
        for (int frame = 0; frame < 84; ++frame) {  // Up to the fade-out.
            const Vec3 before = view->Euler();
            RunFrames();
            drift = std::max(drift, Distance(view->Position(), held));
            // Euler angles wrap round, so a plain difference could jump by nearly a full turn when
            // an angle passes zero; DeltaAngle gives the short way.
            for (int i = 0; i < 3; ++i)
                widest[i] = std::max(widest[i], std::abs(DeltaAngle(before[i], view->Euler()[i])));
        }
        EXPECT_LT(drift, 0.01f);
        EXPECT_GT(widest[axisIndex], 0.3f);
        EXPECT_LT(widest[1 - axisIndex], widest[axisIndex] / 5);
        RunFor(2s);
        EXPECT_FALSE(gesture.Playing());
        // Once released, the camera has to catch up with a target that never stopped, which
        // carries it well away from the held place.
        EXPECT_GT(Distance(view->Position(), held), 3);
        mover->Velocity = {};
    }
}

TEST_F(CameraUtilities, HatchingNeedsItsShaderSharesItsWidthAndLeavesWithItsComponent) {
    const auto effect = view->Add<PostEffectDrawingCrosshatch>();
    // With no shader registered the component leaves the camera without an effect. It is not added
    // again later, so it has to find the shader by itself once there is one.
    RunFrames(2);
    EXPECT_FALSE(camera->ScreenEffect);
    Graphics::RegisterScreenShader(PostEffectDrawingCrosshatch::ShaderName, "");
    // The width is set through the class, not through this component, and still reaches the effect
    // on the camera.
    PostEffectDrawingCrosshatch::ChangeWidth() = 5;
    RunFor(100s);
    EXPECT_EQ(camera->ScreenEffect->Values.At("_Distortion").x, 5);
    // After 100 s the value stands near 1, so it is not a plain count of seconds.
    EXPECT_NEAR(camera->ScreenEffect->Values.At("_TimeX").x, 1, 0.1);
    // No frame is run before the check, so disabling has to take the effect off at once.
    effect->SetEnabled(false);
    EXPECT_FALSE(camera->ScreenEffect);
}

TEST_F(CameraUtilities, TheNearPlanesCornersAreThoseOfTheScreen) {
    camera->NearClip = 1;
    const Vec2 corners[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    // Projecting each point back must give its viewport corner, in the order listed, with the near
    // distance of 1 as the depth.
    const auto points = Math::GetNearPlanePoints(*camera);
    for (int i = 0; i < 4; ++i) EXPECT_THAT(camera->WorldToViewport(points[i]), IsNear(Vec3(corners[i], 1), 0.01));
}

// Nothing in the game draws marker spheres; they are there for whoever works on a camera mode.
TEST_F(CameraUtilities, MarkerSpheresComeFromAPoolOfTwentyAndHideWhenTheirFramesRunOut) {
    // Sphere i stands at x = i and lasts 10 + i frames, so its x tells which sphere it is and a
    // higher x means a longer life.
    for (int i = 0; i < 20; ++i) DebugDraw::Sphere({float(i), 0, 0}, 1, colors::Red, 10 + i);
    const Ref<Node> pool = Scenes::Find<DebugDraw>()->GetNode();
    // Gives the x of every active sphere in rising order, so front() and back() are the lowest and
    // highest places shown.
    const auto shown = [&] {
        std::vector<float> places;
        for (const Ref<Node>& ball : pool->Children()) {
            if (ball->ActiveSelf()) places.push_back(ball->Position().x);
        }
        std::ranges::sort(places);
        return places;
    };
    ASSERT_EQ(pool->ChildCount(), 20u);
    DebugDraw::Sphere({99, 0, 0}, 2, colors::Green, 30);
    EXPECT_EQ(pool->ChildCount(), 20u) << "The full pool gives up the sphere with the least time left";
    EXPECT_EQ(shown().front(), 1) << "The first one's place is taken";

    // After twelve frames the sphere at x = 1, with eleven, is hidden, while the one at x = 2,
    // with twelve, still shows.
    RunFrames(12);
    EXPECT_EQ(shown().front(), 2) << "The second had eleven frames";
    DebugDraw::Sphere({-5, 0, 0}, 1, colors::Blue, 100);
    EXPECT_EQ(pool->ChildCount(), 20u) << "A hidden one is used again";
    RunFrames(1);
    EXPECT_EQ(shown().front(), -5);

    DebugDraw::SetShown(false);
    RunFrames(1);
    EXPECT_TRUE(shown().empty());
    DebugDraw::SetShown(true);
    RunFrames(1);
    // The sphere at 99 was given 30 frames and 15 have run since, so it comes back when drawing is
    // switched on again.
    EXPECT_EQ(shown().back(), 99);
}

}  // namespace
