/*
 * Places walls, foliage, water and trigger volumes around the camera and checks how the view gives
 * way to them or fades them. The helpers build walls at a measured distance behind the target and
 * visitors that wait outside any volume. Fading is judged both by the alpha reported for a thing
 * and by whether its renderer draws with the shared material again afterwards. The later tests
 * play camera effects and walk visitors through a volume that changes a setting.
 */
#include "CameraTest.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/camera/CameraEvent.h"
#include "game/camera/UnderwaterEffect.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/camera/collision/TransparencyManager.h"
#include "game/core/Layers.h"
#include "game/input/VirtualInputRegistry.h"

using namespace engine;
using namespace game;

namespace {

class CameraSurroundings : public CameraTest {
protected:
    /// Its near face is so far behind the target.
    static Ref<Node> AddWall(float behind, MaterialPtr seeThrough = {}) {
        return Build("Wall", [&](Ref<Node> wall) {
            // The wall is 0.2 thick, so its centre lies 0.1 beyond the near face.
            wall->SetPosition(Start - Vec3(0, 0, behind + 0.1f));
            wall->Add<BoxCollider>(Vec3(10, 10, 0.2f));
            // Without a material the wall stays solid and pushes the camera in; with one it gets
            // the tag and a renderer, and fades instead.
            if (!seeThrough) return;
            wall->SetTag(tags::CameraTransparent);
            wall->Add<MeshRenderer>(nullptr, seeThrough);
        });
    }

    // It starts at x = 20, well clear of a volume at the origin. The kinematic body leaves its
    // movement to the test, and CameraTrigger is the mark that lets a volume respond to it.
    static Ref<Node> AddVisitor(bool marked) {
        return Build("Visitor", [&](Ref<Node> visitor) {
            visitor->SetPosition({20, 0, 0});
            visitor->Add<SphereCollider>();
            visitor->Add<RigidBody>()->SetKinematic(true);
            if (marked) visitor->Add<CameraTrigger>();
        });
    }
};

TEST_F(CameraSurroundings, EachStrategyKeepsClearOfAWallButNotOfAnIgnoredOne) {
    const Ref<Node> wall = AddWall(1.8f);
    // Asks for the full distance of 2 straight from the collision code, without waiting for the
    // view to move.
    const auto freeDistance = [&] {
        return CameraCollision::Instance()->ProcessCollision(Start, Start, axis::Forward, 2).Distance;
    };
    // The wall's face is 1.8 away, so these results stay 0.5 or 1.0 clear of it.
    const std::pair<std::string, float> strategies[] = {{"Spherical", 1.3f}, {"Volumetric", 0.8f}, {"Simple", 1.3f}};
    for (const auto& [name, expected] : strategies) {
        collisionValues->SetSelection("Default", "CollisionAlgorithm", name);
        EXPECT_NEAR(freeDistance(), expected, 0.05) << name;
    }

    // The wall is ignored only in the listed mode. Until the director changes to Dead, the view
    // still has to stay in front of it; afterwards the whole distance of 2 is free.
    wall->Add<IgnoreCollision>()->NeededCameraMods = {CameraModeType::Dead};
    RunFor(3s);
    EXPECT_GT(view->Position().z, wall->Position().z + 0.5f);
    director->SetMode(CameraModeType::Dead);
    EXPECT_EQ(freeDistance(), 2);
}

TEST_F(CameraSurroundings, ThingsThatShareAMaterialFadeEachAloneAndGetItBackWhole) {
    const MaterialPtr leaves = Share({});
    const auto drawsWith = [](Ref<Node> wall) { return wall->Get<MeshRenderer>()->Materials.front(); };
    const Ref<Node> first = AddWall(1, leaves);
    const Ref<Node> aside = AddWall(1, leaves);
    aside->SetPosition(aside->Position() + Vec3(30, 0, 0));
    RunFor(1s);
    // It joins while the first is already faded, so each needs a fade of its own.
    const Ref<Node> second = AddWall(1.5f, leaves);
    RunFor(1s);
    EXPECT_NEAR(TransparencyManager::GetAlpha(first), 0.5f, 0.01);
    EXPECT_LT(TransparencyManager::GetAlpha(second), 0.6f);
    // The shared material stays untouched, and the wall set aside still draws with it. Fading
    // therefore has to work on separate materials.
    EXPECT_EQ(leaves->Tint.A, 1);
    EXPECT_EQ(drawsWith(aside), leaves);
    // Things that fade do not shorten the camera's distance.
    EXPECT_NEAR(Range(), 2, 0.01);

    Destroy(first);
    // Even an inactive wall has to get its material back, and the other one disappears in the
    // middle of its fade.
    second->SetActive(false);
    RunFor(2s);
    EXPECT_EQ(drawsWith(second), leaves);

    second->SetActive(true);
    RunFor(0.5s);
    EXPECT_NE(drawsWith(second), leaves);
    // Removing the camera's whole tree has to hand the material back at once, as no later frame
    // could do it.
    DestroyNow(view->Root());
    EXPECT_EQ(drawsWith(second), leaves);
    EXPECT_EQ(leaves->Tint.A, 1);
}

// As a signal with its lamps, or a sign whose letters glow.
TEST_F(CameraSurroundings, AThingFadesWithAllItsModelsAndAllTheirPartsAndGetsThemBack) {
    const MaterialPtr paint = Share({});
    const MaterialPtr glow = Share({.Tint = colors::White.WithAlpha(0.8f)});
    const Ref<Node> sign = AddWall(1, paint);
    sign->Get<MeshRenderer>()->Materials.push_back(glow);
    const Ref<MeshRenderer> lamp = sign->AddChild("Lamp")->Add<MeshRenderer>(nullptr, glow);
    RunFor(1s);
    // Kept by reference, so the checks below see it when the entries are swapped for faded ones
    // and back.
    const auto& parts = sign->Get<MeshRenderer>()->Materials;
    EXPECT_NEAR(parts[0]->Tint.A, 0.5f, 0.01);
    // The fade multiplies what is there: 0.8 * 0.5 = 0.4. Setting 0.5 outright would make the glow
    // stand out from the paint.
    EXPECT_NEAR(parts[1]->Tint.A, 0.4f, 0.01) << "Each part keeps its share of the alpha";
    // The lamp has neither tag nor collider of its own; it fades because it hangs below the sign.
    EXPECT_NEAR(lamp->Materials[0]->Tint.A, 0.4f, 0.01);
    EXPECT_EQ(glow->Tint.A, 0.8f);

    sign->SetPosition(sign->Position() + Vec3(30, 0, 0));
    RunFor(2s);
    EXPECT_EQ(parts[1], glow);
    EXPECT_EQ(lamp->Materials[0], glow);
}

// As leaves around the look-at point, or in a corner of the view near the camera, where its casts toward the camera
// do not meet them. Beside the camera but out of its view, they stay as they are.
TEST_F(CameraSurroundings, SeeThroughThingsFadeWhenTheViewStartsInThemOrTheyLoomInACornerOfIt) {
    const MaterialPtr leaves = Share({});
    // With the camera 2 behind Start, the second crown is 1.5 ahead of it and 1.2 to its left,
    // while the third lies 0.2 behind it.
    const std::pair<Vec3, bool> crowns[] = {
        {Start, true}, {Start + Vec3(-1.2f, 0.6f, -0.5f), true}, {Start + Vec3(1.6f, 0, -2.2f), false}};
    for (const auto& [middle, fades] : crowns) {
        SCOPED_TRACE(testing::PrintToString(middle));
        const Ref<Node> crown = Build("Crown", [&](Ref<Node> crown) {
            crown->SetPosition(middle);
            crown->SetLayer(layers::CameraOnly);
            crown->Add<SphereCollider>(0.5f);
            crown->Add<TransparentCollision>();
            crown->Add<MeshRenderer>(nullptr, leaves);
        });
        RunFor(1s);
        EXPECT_NEAR(TransparencyManager::GetAlpha(crown), fades ? 0.5f : 1, 0.01);
        EXPECT_NEAR(Range(), 2, 0.01);
        // Cleared away in each round, so the next crown is judged alone.
        DestroyNow(crown);
    }
}

// A swimmer's look-at point is just above the surface; a sunken target's is deep under it.
TEST_F(CameraSurroundings, ItKeepsAboveWaterUnlessWhatItLooksAtIsDeepUnderIt) {
    constexpr float Surface = -0.3f;
    Build("Sea", [&](Ref<Node> sea) {
        sea->SetLayer(layers::Water);
        sea->SetPosition(WithY(Start, Surface));
        // The box is 20 high and hangs 10 below its node, which puts its top exactly at the
        // surface.
        sea->Add<BoxCollider>(Vec3(200, 20, 200), Vec3(0, -10, 0))->SetTrigger(true);
    });
    // One frame of input swings the camera low, so that it would end up under water if nothing
    // held it.
    VirtualInputRegistry::SetAxis("Vertical_R", 1);
    RunFrames();
    VirtualInputRegistry::SetAxis("Vertical_R", 0);
    RunFor(0.5s);
    EXPECT_GT(DegreesDown(), -85);
    EXPECT_LT(DegreesDown(), -70) << "It looks up";
    // The camera is held 0.35 above the surface, at a height of 0.05.
    EXPECT_NEAR(view->Position().y, Surface + 0.35f, 0.01f);

    // With the look-at point this deep, holding the camera above water would lose sight of it, so
    // the limit no longer applies.
    target->Move(axis::Down * 3.0f);
    RunFor(0.3s);
    EXPECT_LT(view->Position().y, Surface - 3);
}

TEST_F(CameraSurroundings, ALandingDipHoldsStillInPauseAndNeedsAMass) {
    const Ref<Fall> fall = EffectManager::Instance()->Create<Fall>();
    const Vec3 rest = view->Position();
    // Without fades the dip has its full strength from the first frame.
    fall->FadeIn = fall->FadeOut = 0;
    fall->Distance = 3;
    fall->ImpactVelocity = 5;
    fall->Play();
    RunFrames(2);
    // No mass has been set yet, so the played effect leaves the view in place.
    EXPECT_THAT(view->Position(), IsNear(rest, 0.01));

    fall->Mass = 1;
    fall->Play();
    RunFrames();
    // Stopping time after one frame freezes the dip at 1 unit down. Thirty more frames must
    // neither deepen nor end it.
    Time::SetScale(0);
    RunFrames(30);
    EXPECT_THAT(view->Position(), IsNear(rest + axis::Down, 0.01));
}

TEST_F(CameraSurroundings, AKickRisesAndSettlesWhateverItsTiming) {
    const Ref<FireKick> kick = EffectManager::Instance()->Create<FireKick>();
    kick->KickAngle = 4;
    kick->Length = 0.5f;
    // The cases are a rise of no time, which must not end in a division by zero, an ordinary one,
    // and one longer than the whole kick. All have to come near the 4 degrees within the length of
    // 0.5 seconds.
    for (const float rise : {0.0f, 0.1f, 9.0f}) {
        kick->KickTime = rise;
        kick->Play();
        EXPECT_TRUE(RunUntil([&] { return DegreesDown() < -3.5f; }, 0.5s)) << rise;
        // A little longer than the kick itself, so the view has to be level again.
        RunFor(0.6s);
        EXPECT_NEAR(DegreesDown(), 0, 0.01) << rise;
    }
}

TEST_F(CameraSurroundings, AVolumeEasesItsParameterForTheMarkedVisitorOnly) {
    Build("Passage", [](Ref<Node> passage) {
        passage->Add<BoxCollider>(Vec3(4))->SetTrigger(true);
        const auto event = passage->Add<CameraEvent>();
        event->Type = CameraEvent::EventType::ConfigParam;
        event->StringParam0 = "FOV";
        event->ConfigParamValueType = Config::ConfigValue::Range;
        event->ConfigParamFloat = 80;
        // The value eases in over the timeout and goes back once the marked visitor leaves.
        event->SmoothFloatParams = event->RestoreOnExit = true;
        event->SmoothTimeout = 1;
    });
    const Ref<Node> pedestrian = AddVisitor(false);
    const Ref<Node> hero = AddVisitor(true);
    // The calls below build on each other: each starts from the width that the one before left.
    const auto fovAfterMoving = [&](Ref<Node> visitor, float x, Duration wait) {
        visitor->SetPosition({x, 0, 0});
        RunFor(wait);
        return camera->FieldOfView;
    };
    EXPECT_EQ(fovAfterMoving(pedestrian, 0, 0.5s), 60);
    // Half of the one-second ease from 60 to 80 gives 70.
    EXPECT_NEAR(fovAfterMoving(hero, 0, 0.5s), 70, 2);
    // The unmarked visitor leaves while the hero stays inside, so the ease runs on to 80 and is
    // not undone.
    EXPECT_EQ(fovAfterMoving(pedestrian, 20, 1s), 80);
    EXPECT_EQ(fovAfterMoving(hero, 20, 1.2s), 60);
}

TEST_F(CameraSurroundings, WaterHidesTheSkyUntilTheCameraSurfaces) {
    const auto water = view->Add<UnderwaterEffect>();
    water->SetDepth(0.05f);
    // At this slight depth the sky must still be drawn.
    RunFrames(2);
    EXPECT_EQ(camera->Clears, Camera::Backdrop::Sky);
    water->SetDepth(0.5f);
    RunFor(0.5s);
    EXPECT_EQ(camera->Clears, Camera::Backdrop::Solid);
    EXPECT_EQ(Graphics::Air().FogEnd, water->FogStartDistance);
    // Only the target is raised here. The effect has to notice by itself that the camera came up
    // with it and restore the sky.
    target->Move(axis::Up);
    RunFor(0.5s);
    EXPECT_EQ(camera->Clears, Camera::Backdrop::Sky);
}

}  // namespace
