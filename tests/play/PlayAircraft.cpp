#include "content/city/CityLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/camera/collision/TransparencyManager.h"
#include "game/core/quality/QualityManager.h"
#include "game/vehicles/aircraft/DrivableHelicopter.h"
#include "play/PlayVehicles.h"

using namespace engine;
using namespace game;

namespace {

// The helicopter and the plane.

/// How far along the ray it meets the triangle, from its front or its back.
std::optional<float> Meets(const Ray& ray, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a;
    const Vec3 ac = c - a;
    const Vec3 p = Cross(ray.Direction, ac);
    const float det = Dot(ab, p);
    if (std::abs(det) < SmallestFloat) return {};
    const Vec3 t = ray.Origin - a;
    const float u = Dot(t, p) / det;
    const Vec3 q = Cross(t, ab);
    const float v = Dot(ray.Direction, q) / det;
    const float along = Dot(ac, q) / det;
    if (u < 0 || v < 0 || u + v > 1 || along <= 0) return {};
    return along;
}

/// The share of the picture that the models under a node cover as drawn, leaving out those faded to see through.
float ShareOfViewCovered(const Node& thing, const Camera& camera) {
    constexpr int Across = 32;
    constexpr int Down = 18;
    constexpr float Opaque = 0.75f;
    std::vector<std::array<Vec3, 3>> triangles;
    for (const Ref<MeshRenderer>& model : thing.GetAllInChildren<MeshRenderer>()) {
        const auto faded = [&](const MaterialPtr& paint) { return paint && paint->Tint.A < Opaque; };
        if (!model->Shape || std::ranges::any_of(model->Materials, faded)) continue;
        const Mat4 pose = model->GetNode()->WorldMatrix();
        const auto corner = [&](std::uint32_t index) {
            return Vec3(pose * glm::vec4(model->Shape->Vertices[index].Position, 1));
        };
        const auto& indices = model->Shape->Indices;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            triangles.push_back({corner(indices[i]), corner(indices[i + 1]), corner(indices[i + 2])});
    }
    int covered = 0;
    for (int row = 0; row < Down; ++row) {
        for (int column = 0; column < Across; ++column) {
            const Vec2 point = (Vec2(column, row) + 0.5f) / Vec2(Across, Down) * camera.PixelSize();
            const Ray ray = camera.ScreenPointToRay(point);
            covered +=
                std::ranges::any_of(triangles, [&](const auto& t) { return bool(Meets(ray, t[0], t[1], t[2])); });
        }
    }
    return float(covered) / (Across * Down);
}

TEST_F(PlayVehicles, TheHelicopterLiftsOnceItsRotorIsUp) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
    Hold(Key::Space, 3s);
    EXPECT_LT(Place().y, Yard.y + 0.5f);
    Hold(Key::Space, 14s);
    EXPECT_GT(Place().y, Yard.y + 5);
    const Vec3 hover = Place();
    Hold(Key::W, 2s);
    EXPECT_GT(Length(Flat(Place() - hover)), 5);
    EXPECT_GT(Uprightness(), 0.8f);
    Hold(Key::MouseLeft, 0.5s);
    Shot("Helicopter");
}

// Nothing answers for the first seconds aboard while the rotor winds up, so the climb button fills with it, and a
// press meanwhile says why the helicopter stays put.
TEST_F(PlayVehicles, TheClimbButtonFillsAsTheRotorWindsUpAndAnEarlyPressSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
    const auto sweep = Shown("SpinUpIndicator")->Get<ui::Image>();
    HoldKey(Key::Space);
    EXPECT_TRUE(RunUntil([&] { return ShowsText("The rotor is winding up"); }, 1s));
    RunFor(3s);
    EXPECT_GT(sweep->FillAmount, 0.1f);
    EXPECT_LT(sweep->FillAmount, 0.9f);
    EXPECT_LT(Place().y, Yard.y + 0.5f);
    ASSERT_TRUE(RunUntil([&] { return Place().y > Yard.y + 2; }, 15s));
    EXPECT_EQ(sweep->FillAmount, 1);
    Shot("helicopter-spun-up");
}

// From wherever he sets off, the view follows him outside the helicopter, not through its tail.
TEST_F(PlayVehicles, TheViewStaysOutOfTheHelicopterWhileTheHeroWalksToItsDoor) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
    RunFor(5s);
    Tap("GetOutButton");
    ASSERT_TRUE(RunUntil([&] { return !HeroIsInside() && Shown("JumpButton"); }, 8s));
    const Ref<Node> body = vehicle->GetNode();
    constexpr Bounds Tail{{-0.6f, 1.2f, -6.1f}, {0.6f, 3.1f, -1.9f}};  // Boom and fin, as drawn.
    const std::pair<const char*, Vec3> starts[] = {
        {"BesideTheTail", {-1.8f, 0, -5}}, {"BesideTheBoom", {-1.5f, 0, -3}}, {"FarSide", {1.8f, 0, -4.5f}}};
    for (const auto& [start, local] : starts) {
        SCOPED_TRACE(start);
        PlaceHero(body->PointToWorld(local), Yaw(body->Forward()));
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 8s));
        Tap("GetInButton");
        for (int frame = 0; frame < 600 && !HeroIsInside(); ++frame) {
            RunFrames(1);
            const Vec3 eye = body->PointToLocal(View()->Position());
            ASSERT_FALSE(Tail.Contains(eye))
                << "The view is in the tail at " << eye.x << ", " << eye.y << ", " << eye.z;
            const auto inside = Physics::OverlapSphere(View()->Position(), 0.15f, LayerMask::Castable());
            ASSERT_FALSE(std::ranges::any_of(inside, [&](const auto& collider) {
                return collider->GetNode()->IsWithin(body);
            })) << "The view is inside it";
        }
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetOutButton")); }, 8s));
        Tap("GetOutButton");
        ASSERT_TRUE(RunUntil([&] { return !HeroIsInside() && Shown("JumpButton"); }, 8s));
    }
}

// For the first seconds aboard the view stays the hero's own. It follows him into his seat, and from either side it
// frames him there with the whole helicopter about him, from outside the hull and beyond the rotor's reach.
TEST_F(PlayVehicles, WhileTheHelicopterWarmsUpTheViewFramesTheHeroInHisSeatFromEitherSide) {
    ComeToTheHelicopterPad();
    ASSERT_TRUE(vehicle);
    const Ref<Node> body = vehicle->GetNode();
    const Ref<Node> mast = vehicle.As<DrivableHelicopter>()->BigBlade;
    constexpr float RotorReach = 4.8f;                             // Metres from the mast, as drawn.
    constexpr Vec3 Ends[] = {{0, 1.45f, 2.2f}, {0, 1.9f, -5.7f}};  // The nose and the tail, likewise.
    constexpr int SeatedAfter = 150;                               // Frames: he is drawn over into the seat.
    const auto inPicture = [](Vec3 point) { return View()->Get<Camera>()->WorldToViewport(point); };
    // The hero, seated, is within it too.
    const auto ofIt = [&](const Collider& part) {
        return part.GetNode()->IsWithin(body) && !part.GetNode()->IsWithin(Hero().GetNode());
    };
    for (const auto& [side, x] : {std::pair{"DoorSide", -3.0f}, {"FarSide", 3.0f}}) {
        SCOPED_TRACE(side);
        PlaceHero(body->PointToWorld({x, 0, 0.5f}), Yaw(body->Right() * -x));
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 3s));
        Tap("GetInButton");
        ASSERT_TRUE(RunUntil([] { return HeroIsInside(); }, 8s));
        const CameraModeType heroView = CameraKind();
        int frames = 0;
        for (; frames < 600 && CameraKind() == heroView; ++frames) {
            RunFrames(1);
            const auto around = Physics::OverlapSphere(View()->Position(), 0.15f, LayerMask::Castable());
            ASSERT_FALSE(std::ranges::any_of(around, [&](const auto& found) { return ofIt(*found); }))
                << "The view is inside it";
            if (frames < SeatedAfter) continue;
            const Vec3 seat = inPicture(Hero().GetHips()->Position());
            ASSERT_NEAR(seat.x, 0.5f, 0.1f) << "He sits in the middle of the picture";
            ASSERT_NEAR(seat.y, 0.5f, 0.15f);
            for (const Vec3 end : Ends) {
                const Vec3 seen = inPicture(body->PointToWorld(end));
                ASSERT_TRUE(seen.z > 0 && seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1)
                    << "All of it shows, to " << end.z;
            }
            ASSERT_GT(Length(Flat(View()->Position() - mast->Position())), RotorReach) << "Clear of the blades";
            if (frames == SeatedAfter) Shot(fmt::format("helicopter-warming-up-boarded-from-the-{}", side));
        }
        EXPECT_GT(frames, 240) << "The helicopter's own view waits for the cabin";
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetOutButton")); }, 8s));
        Tap("GetOutButton");
        ASSERT_TRUE(RunUntil([&] { return !HeroIsInside() && Shown("JumpButton"); }, 8s));
        RunFor(1s);
    }
}

TEST_F(PlayVehicles, FromTheFarSideTheHeroWalksRoundTheHelicopterToItsDoor) {
    ComeToTheHelicopterPad();
    ASSERT_TRUE(vehicle);
    PlaceHero(vehicle->GetNode()->PointToWorld({3, 0, 0.5f}), Yaw(-vehicle->GetNode()->Right()));
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 3s));
    Tap("GetInButton");
    EXPECT_TRUE(RunUntil([] { return HeroIsInside(); }, 7s));
}

// Walking round to the door, from beside the boom, from behind the tail on the far side or from before the nose, he
// passes close under the blades and by the tail, which stand out thin and high beyond the hull, and the camera comes
// closer still: they fade rather than fill the picture, and show again whole once he sits. His way round keeps clear of
// the boom, which is too low to walk under.
TEST_F(PlayVehicles, WalkingRoundTheHelicopterToItsDoorItsTailAndBladesDoNotFillTheView) {
    ComeToTheHelicopterPad();
    ASSERT_TRUE(vehicle);
    const Ref<Node> body = vehicle->GetNode();
    constexpr Bounds Boom{{-0.6f, 0, -6.1f}, {0.6f, 2, -1.9f}};  // Under the boom and the fin, as drawn.
    constexpr float MostCovered = 0.35f;                         // Beside the hull it is a fifth.
    struct Start {
        const char* Name;
        Vec3 Place;
        Vec3 Facing;
    };
    const Start starts[] = {{"BesideTheBoom", {1.2f, 0, -2.5f}, axis::Forward},
                            {"BehindTheFarSide", {1.6f, 0, -5.5f}, {-1, 0, 1}},
                            {"BeforeTheNose", {1.5f, 0, 3}, {-1, 0, -1}}};
    for (const auto& [name, place, facing] : starts) {
        SCOPED_TRACE(name);
        PlaceHero(body->PointToWorld(place), Yaw(body->Rotation() * facing));
        RunFor(1s);
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 3s));
        Tap("GetInButton");
        float most = 0;
        for (int frame = 0; frame < 600 && !HeroIsInside(); ++frame) {
            RunFrames(1);
            ASSERT_FALSE(Boom.Contains(body->PointToLocal(HeroPosition()))) << "He walks under the boom";
            if (frame % 6 != 0) continue;
            most = std::max(most, ShareOfViewCovered(*body, *View()->Get<Camera>()));
        }
        ASSERT_TRUE(HeroIsInside());
        EXPECT_LT(most, MostCovered);
        Shot(fmt::format("helicopter-boarded-after-the-walk-round-from-{}", name));
        RunFor(1s);
        for (const Ref<MeshRenderer>& model : body->GetAllInChildren<MeshRenderer>()) {
            if (model->GetNode()->IsWithin(Hero().GetNode())) continue;
            EXPECT_EQ(TransparencyManager::GetAlpha(model->GetNode()), 1) << model->GetNode()->Name() << " is faded";
        }
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetOutButton")); }, 8s));
        Tap("GetOutButton");
        ASSERT_TRUE(RunUntil([&] { return !HeroIsInside() && Shown("JumpButton"); }, 8s));
    }
}

// The pad comes alive with the hero standing on it: the helicopter waits for him to step off, rather than appear over
// him and shove him aside.
TEST_F(PlayVehicles, TheHelicopterDoesNotAppearOverTheHeroOnItsPad) {
    StartCity();
    const Vec3 pad = content::city::Helipad().Position;
    const auto onThePad = [&] {
        return std::ranges::any_of(Scenes::FindAll<DrivableVehicle>(), [&](const auto& found) {
            return found->ModelName() == VehicleList::Helicopter && Distance(found->GetNode()->Position(), pad) < 3;
        });
    };
    ASSERT_FALSE(onThePad()) << "Its part of the city sleeps at first";
    PlaceHero(pad + Vec3(1, 0, -1));
    RunFor(5s);
    EXPECT_FALSE(onThePad());
    EXPECT_LT(Distance(Flat(HeroPosition()), Flat(pad + Vec3(1, 0, -1))), 0.5f) << "Nothing shoved him";
    PlaceHero(pad + Vec3(0, 0, 14));
    EXPECT_TRUE(RunUntil(onThePad, 3s)) << "It comes once he has stepped off";
}

TEST_F(PlayVehicles, TheHeroGetsOutOfTheHelicopterClearOfItsRocketPods) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
    RunFor(5s);  // Until the get-out button shows.
    Tap("GetOutButton");
    ASSERT_TRUE(RunUntil([&] { return !HeroIsInside() && Shown("JumpButton"); }, 8s));
    RunFor(1s);
    const auto pods = vehicle.As<DrivableHelicopter>()->RocketsPoints;
    const float podSide = std::abs(vehicle->GetNode()->PointToLocal(pods.front()->Position()).x);
    EXPECT_GT(std::abs(vehicle->GetNode()->PointToLocal(HeroPosition()).x), podSide + 0.5f);
    EXPECT_NEAR(HeroPosition().y, Yard.y, 0.3f);
}

TEST_F(PlayVehicles, TheViewStaysBehindTheHelicopterAsItClimbs) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
    const float resting = View()->Forward().y;
    ASSERT_NO_FATAL_FAILURE(Lift(80));
    EXPECT_NEAR(View()->Forward().y, resting, 0.05f) << "It does not tip over to look straight down";
    Shot("helicopter-climbing");
}

// The lowest level's view ends 50 m away, and from this high would show the sky's skirt alone below the horizon.
TEST_F(PlayVehicles, AtTheLowestLevelTheGroundBelowTheHelicopterStaysInSight) {
    QualityManager::ChangeQuality(QualityLvls::Low, false);
    ASSERT_NO_FATAL_FAILURE(Lift(170));
    const Texture picture = Shot("helicopter-high-Low");
    // Below the helicopter and between the controls, where the smooth skirt has no edges and the ground has many.
    int edges = 0;
    int all = 0;
    for (int y = picture.Height * 5 / 6; y < picture.Height; ++y) {
        for (int x = picture.Width / 4; x < picture.Width * 3 / 4; ++x) {
            const Color step = picture.At(x, y) - picture.At(x - 1, y);
            edges += std::abs(step.R) + std::abs(step.G) + std::abs(step.B) > 0.15f;
            ++all;
        }
    }
    EXPECT_GT(float(edges) / float(all), 0.005f);
}

TEST_F(PlayVehicles, AHelicopterLeftInTheAirFalls) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
    HoldKey(Key::Space);
    ASSERT_TRUE(RunUntil([&] { return Place().y > Yard.y + 15; }, 25s));
    ReleaseKey(Key::Space);
    RunFor(1s);
    const float height = Place().y;
    Tap("GetOutButton");
    RunFor(2.4s);
    EXPECT_GT(Place().y, height - 2);
    EXPECT_TRUE(RunUntil([&] { return Place().y < height - 8; }, 4s));
    EXPECT_FALSE(HeroIsInside());
    RunFor(2s);
}

// High over the city he has no wings but his cape: he glides down, lands hard and gets up.
TEST_F(PlayVehicles, SteppingOutOfTheHelicopterHighUpTheHeroGlidesDownAndLives) {
    ComeToTheHelicopterPad();
    const Vec3 pad = content::city::Helipad().Position;
    ASSERT_TRUE(vehicle);
    PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position(), Yaw(vehicle->GetNode()->Forward()));
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 3s));
    Tap("GetInButton");
    ASSERT_TRUE(RunUntil([] { return HeroIsInside(); }, 7s));
    HoldKey(Key::Space);
    ASSERT_TRUE(RunUntil([&] { return Place().y > pad.y + 50; }, 40s));
    ReleaseKey(Key::Space);
    RunFor(1s);

    Tap("GetOutButton");
    ASSERT_TRUE(RunUntil([] { return Locomotion().IsGliding(); }, 6s));
    RunFor(1s);
    EXPECT_GT(HeroPosition().y, pad.y + 25);
    EXPECT_NEAR(HeroVelocity().y, -11, 0.5f);
    Shot("helicopter-stepped-out-gliding");
    const auto down = [] { return Locomotion().AnimOnGround || Hero().CurrentRagdoll(); };
    ASSERT_TRUE(RunUntil(down, 8s));
    EXPECT_FALSE(Hero().Dead);
    EXPECT_GT(Hero().Health.Current, Hero().Health.Max * 0.9f);
    EXPECT_TRUE(RunUntil([this] { return !Hero().CurrentRagdoll() && Shown("JumpButton"); }, 12s)) << "He gets up";
    EXPECT_FALSE(Hero().Dead);
}

TEST_F(PlayVehicles, TheHelicopterFiresRocketsFromEachPodInTurnButOnlyInTheAir) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
    EXPECT_EQ(MountedGuns(), 2u) << "The minigun and the rocket pod";
    RunFor(5s);
    HoldKey(Key::MouseRight);
    EXPECT_TRUE(RocketLaunches(1s).empty()) << "Not on the ground";
    ReleaseKey(Key::MouseRight);
    HoldKey(Key::Space);
    ASSERT_TRUE(RunUntil([&] { return Place().y > Yard.y + 12; }, 25s));
    ReleaseKey(Key::Space);
    HoldKey(Key::MouseRight);
    const auto launches = RocketLaunches(6s);
    ReleaseKey(Key::MouseRight);
    ASSERT_GE(launches.size(), 3u);
    for (std::size_t shot = 0; shot < 3; ++shot)
        EXPECT_EQ(launches[shot].x > 0, shot % 2 == 1)
            << "Rocket " << shot << " from " << testing::PrintToString(launches);
}

// Let go of the climb, and the helicopter soon hovers, a little above where it was let go, so a roof can be aimed at.
TEST_F(PlayVehicles, TheHelicopterHoversSoonAfterTheClimbIsLetGo) {
    ASSERT_NO_FATAL_FAILURE(Lift(10));
    RunFor(3s);
    const float settled = Place().y;
    EXPECT_LT(settled, Yard.y + 20);
    RunFor(3s);
    EXPECT_NEAR(Place().y, settled, 1);
}

// Held ahead, the helicopter tilts and flies on at its height: it does not dive into the ground or the sea.
TEST_F(PlayVehicles, TheHelicopterFliesAheadAtItsHeight) {
    ASSERT_NO_FATAL_FAILURE(Lift(15));
    RunFor(5s);  // Until the climb has died away.
    const float height = Place().y;
    HoldKey(Key::W);
    RunFor(5s);
    EXPECT_GT(Kmh(), 60);
    EXPECT_LT(Uprightness(), 0.95f) << "It leans into its flight";
    ReleaseKey(Key::W);
    EXPECT_GT(Place().y, height - 3);
    Shot("helicopter-ahead");
}

TEST_F(PlayVehicles, TheHelicopterIsPushedDownAtTheCeiling) {
    ASSERT_NO_FATAL_FAILURE(Lift(8));
    vehicle->GetNode()->SetPosition(WithY(Place(), 203));
    vehicle->MainRigidbody()->SetVelocity({});
    HoldKey(Key::Space);
    RunFor(1.5s);
    EXPECT_LT(Place().y, 201) << "Climbing is no use up there";
    float highest = 0, lowest = 1000;
    for (int look = 0; look < 40; ++look) {
        RunFor(0.1s);
        highest = std::max(highest, Place().y);
        lowest = std::min(lowest, Place().y);
    }
    ReleaseKey(Key::Space);
    EXPECT_LT(highest, 206) << "It hovers about the ceiling";
    EXPECT_GT(lowest, 180);
}

TEST_F(PlayVehicles, APlaneIdlesAtTheArmyBase) {
    StartCity();
    const auto bay = content::city::ArmyBay(2);
    PlaceHero(bay.At({-7, 0, 9}), bay.Yaw + 150);
    RunFor(1s);
    const auto blades = Scenes::Find<PlaneBlades>();
    ASSERT_TRUE(blades);
    EXPECT_LT(Distance(blades->GetNode()->Position(), bay.Position), 6);
    const Ref<Node> propeller = blades->Blades.front();
    const Quat before = propeller->Rotation();
    RunFor(0.1s);
    EXPECT_GT(Angle(before, propeller->Rotation()), 10) << "The propeller turns";
    EXPECT_TRUE(blades->GetNode()->Get<AudioSource>()->IsPlaying());
    Shot("parked-plane");
    const auto nose = Physics::Raycast({bay.At({0, 1.5f, 8}), bay.Rotation() * axis::Back}, 10,
                                       {LayerMask{layers::ComplexStaticObject}, false});
    ASSERT_TRUE(nose) << "It is solid";
    EXPECT_NEAR(nose->Distance, 8, 1.5f);
}

}  // namespace
