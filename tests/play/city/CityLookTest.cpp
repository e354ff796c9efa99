/*
 * Loads a scene that holds only the city and a still camera, then tests it through pictures,
 * physics queries and navigation queries. The fixture's constructor builds that scene before each
 * test body runs, and the helpers for view and shots all work on its one camera. Tests that need
 * figures or markers add them to the loaded scene themselves. The broad sweeps over the map
 * collect offending points and report them at the end, along with a minimum count of samples, so
 * that an empty city cannot pass. Picture names go to the shot helper, and the last test also
 * reads the pixels of its picture.
 */
#include "content/arena/Bots.h"
#include "content/characters/Clips.h"
#include "content/characters/Figure.h"
#include "content/city/City.h"
#include "content/city/CityLayout.h"
#include "content/interface/Dialogs.h"
#include "content/interface/kit/Widgets.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/people/People.h"
#include "content/scenes/CameraRig.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "game/core/Layers.h"
#include "game/vehicles/traffic/RoadMap.h"
#include "play/PlayTest.h"

using namespace content;
using namespace engine;
using city::Compass;

namespace {

/// The bare city, without anybody in it.
class PlayCityPlan : public PlayTest {
protected:
    // The order matters: the scene's builder fills `camera` when the scene loads, and `SetView`
    // dereferences it, so the view can be set only after `LoadScene`. The builder captures `this`
    // and therefore must not run once the fixture is gone.
    PlayCityPlan() {
        Scenes::Register("BareCity", [this] {
            PlayScene scene{.World = Node::Create("World")};
            AddCity(scene);
            camera = AddStillCamera({}, axis::Forward);
        });
        LoadScene("BareCity");
        SetView(8, 450);
    }

    // Ties the far clip to the end of the fog, so that geometry is fully fogged where it is cut
    // off. Fog starts at a quarter of the distance: a reach of 450 gives 112.5. At the lowest
    // quality there is no fog, and the cut itself is what ends the view.
    void SetView(int quality, float distance) {
        Graphics::SetQuality(quality);
        camera->Get<Camera>()->FarClip = Graphics::Air().FogEnd = distance;
        Graphics::Air().FogStart = distance / 4;
        Graphics::Air().Fog = quality > Graphics::LowestQuality;
    }

    // The eye stands 2.6 above the site and looks along its yaw. A positive pitch looks down, so
    // the -8 used for tall districts tilts the view up.
    void ShotFrom(const std::string& name, city::Site site, float pitch = 0) {
        camera->SetPose(site.At({0, 2.6f, 0}), FromEuler(pitch, site.Yaw, 0));
        Shot("city-" + name);
    }

    // The ray starts 1 above the point and is 1.3 long, so it finds ground down to 0.3 below; of
    // that, only a hit within 0.2 of the point's height passes. The sphere spans 0.55 to 1.45
    // above the point, which leaves the ground itself out of the overlap.
    static void ExpectFreeGround(Vec3 point) {
        const QueryFilter solids{LayerMask::Castable(), false};
        const auto ground = Physics::Raycast({point + axis::Up, axis::Down}, 1.3f, solids);
        EXPECT_TRUE(ground && std::abs(ground->Point.y - point.y) < 0.2f) << testing::PrintToString(point);
        EXPECT_THAT(Physics::OverlapSphere(point + axis::Up, 0.45f, solids), testing::IsEmpty())
            << testing::PrintToString(point);
    }

    /// The place of that index in a grid on the army's yard, which `ShotOfGrid` shows.
    static Ref<Node> AddGridPlace(int index) {
        const Ref<Node> node = Node::Create("Place");
        // Nine columns 1.7 apart run from -6.8 to 6.8, and rows go down from 9 in steps of 2.3.
        // Index 10 is column 1 of row 1, at -5.1 across and 6.7 up. The division by 9 must stay an
        // integer one, or each place would sink a little below the one before. A yaw of 150 turns
        // a figure towards the camera, 30 degrees off facing it squarely.
        node->SetPose(city::Helipad().At({float(index % 9) * 1.7f - 6.8f, 9 - float(index / 9) * 2.3f, 0}),
                      FromEuler(0, city::Helipad().Yaw + 150, 0));
        return node;
    }

    void ShotOfGrid(const std::string& name) {
        camera->SetPose(city::Helipad().At({0, 6.5f, -9.5f}), city::Helipad().Rotation());
        Shot(name);
    }

    // Set by the scene's builder, so it is empty until the scene has loaded.
    Ref<Node> camera;
};

TEST_F(PlayCityPlan, EachDistrictHasItsOwnLookWithinTheDrawingBudget) {
    // The first frame also draws the still city into the sun's shadow, as every frame does once the eye has moved on.
    ShotFrom("downtown", {city::Parked(4, 4, Compass::South, -0.9f).Position, 280}, -8);
    // The statistics describe the last frame drawn, so both checks must come before the next shot
    // replaces it.
    EXPECT_LE(Graphics::LastFrameStats().DrawCalls, 200);
    EXPECT_LE(Graphics::LastFrameStats().Triangles, 80'000);
    ShotFrom("plaza", {city::HeroStart().At({4, 0, -8}), 335});
    ShotFrom("shops", city::Parked(3, 1, Compass::North, -0.8f));
    ShotFrom("houses", city::Parked(7, 1, Compass::North, -0.8f));
    ShotFrom("docks", city::DockYard(), -8);
    ShotFrom("park", city::ParkLawn());
    ShotFrom("beach", city::Beach());
    ShotFrom("river", {city::OnPavement(6, 3, Compass::West).At({0, 3, -8}), 30});
    ShotFrom("base", {city::ArmyGate().At({0, 4, -10}), 0});
    ShotFrom("skyline", {city::Rooftops().front() + Vec3(-4, 4, -4), 140}, 20);
    // Kept for last, because the lower quality and the short reach stay in force for any shot that
    // follows.
    SetView(Graphics::LowestQuality, 50);
    ShotFrom("lowest-quality", city::HeroStart());
}

/// Within the carriageway of some street.
bool OnAStreet(Vec3 point) {
    // The box grows by half the street's width on each side and past both ends, which takes in the
    // corners of crossings. A street from x = 0 to x = 100 with a half width of 5 covers x from -5
    // to 105. This fits streets that run along x or z; a slanting one would claim the whole
    // rectangle between its ends. The ends may come in either order, and heights up to 1 off still
    // count.
    return std::ranges::any_of(city::Streets(), [&](const city::Street& street) {
        const Vec3 margin = Vec3(street.HalfWidth(), 1, street.HalfWidth());
        return Bounds(glm::min(street.From, street.To) - margin, glm::max(street.From, street.To) + margin)
            .Contains(point);
    });
}

TEST_F(PlayCityPlan, BothRoadMapsAreConnectedAndLieOnFreeGround) {
    struct Map {
        std::string Text;
        bool OnRoads;  ///< Or else on pavements.
    };
    for (const auto& [text, onRoads] : {Map{city::RoadMapText(), true}, Map{city::SidewalkMapText(), false}}) {
        SCOPED_TRACE(onRoads ? "roads" : "pavements");
        const game::RoadMap map = game::RoadMap::FromJson(text);
        std::set<const game::RoadPoint*> reached;
        // Walks the links depth first from the map's first point. A point can be pending several
        // times, once for each link that leads to it; the failed insert skips the repeats and ends
        // the walk on loops. Links are followed in their own direction, so this shows that each
        // point can be reached from the first, not that there is a way back.
        for (std::vector pending{map.Points().front().Get()}; !pending.empty();) {
            const game::RoadPoint* point = pending.back();
            pending.pop_back();
            if (!reached.insert(point).second) continue;
            ExpectFreeGround(point->Point);
            const auto ground =
                Physics::Raycast({point->Point + axis::Up, axis::Down}, 2, {LayerMask::Castable(), false});
            // The ground is dereferenced below, so a miss has to end the test here rather than
            // just be noted.
            ASSERT_TRUE(ground);
            EXPECT_NEAR(ground->Point.y, onRoads ? 0 : city::KerbHeight, 0.05f) << testing::PrintToString(point->Point);
            EXPECT_EQ(OnAStreet(point->Point), onRoads) << testing::PrintToString(point->Point);
            for (const game::RoadLink& link : point->RoadLinks) {
                EXPECT_LE(Distance(point->Point, link.Link->Point), 50);
                // The line runs half a metre above both points, so that the surface they lie on
                // does not count as an obstacle.
                EXPECT_FALSE(Physics::Linecast(point->Point + axis::Up * 0.5f, link.Link->Point + axis::Up * 0.5f,
                                               {LayerMask::Castable(), false}));
                pending.push_back(link.Link.Get());
            }
        }
        EXPECT_EQ(reached.size(), map.Points().size());
    }
}

TEST_F(PlayCityPlan, EveryNamedPlaceIsFreeAndCanBeWalkedTo) {
    std::vector sites{city::ParkLawn(),      city::Beach(),   city::DockYard(), city::Garage(),
                      city::PoliceStation(), city::Helipad(), city::ArmyBay(0), city::Bandstand()};
    // A braced list has a single element type, so both calls must return the same kind of
    // container. The list holds them for the length of the loop, while their sites are copied out.
    for (const auto& more : {city::MetroStations(), city::GangTurfs()})
        sites.insert(sites.end(), more.begin(), more.end());
    for (const city::Site& site : sites) {
        // Finding a path is not enough: it must also be complete, so one that falls short of the
        // site fails.
        const auto path = Navigation::FindPath(city::HeroStart().Position, site.Position, NavAreas::Ground);
        EXPECT_TRUE(path && path->Complete) << testing::PrintToString(site.Position);
        ExpectFreeGround(site.Position);
    }
    for (const city::Site& site : city::SpawnPoints()) {
        const auto path = Navigation::FindPath(city::HeroStart().Position, site.Position, NavAreas::Ground);
        EXPECT_TRUE(path && path->Complete) << testing::PrintToString(site.Position);
        ExpectFreeGround(site.Position);
    }
    // Roofs are checked for room to stand only; no path on foot is asked for.
    for (const Vec3& roof : city::Rooftops()) ExpectFreeGround(roof);
}

// Nobody can stand inside a building or anything else solid, so no walkable ground lies there, however near it is to
// the street or to a roof above. It looks for solids round the head of someone standing on the ground.
TEST_F(PlayCityPlan, NoWalkableGroundLiesWithinASolid) {
    using namespace game::layers;
    const QueryFilter solids{{Terrain, SimpleStaticObject, ComplexStaticObject}, false};
    int found = 0;
    std::vector<Vec3> within;
    for (float x = -city::ShoreDistance; x < city::ShoreDistance; x += 3) {
        for (float z = -city::ShoreDistance; z < city::ShoreDistance; z += 3) {
            // Two probes for each column: one at kerb height, which finds ground under or inside a
            // building, and one on the topmost surface, which finds roofs. In the open both may
            // find the same ground, and it then counts twice in `found`.
            std::vector<Vec3> probes{{x, city::KerbHeight, z}};
            if (const auto top = Physics::Raycast({{x, 300, z}, axis::Down}, 300, solids)) probes.push_back(top->Point);
            for (const Vec3 probe : probes) {
                const auto ground = Navigation::Nearest(probe, 2, NavAreas::Ground);
                if (!ground) continue;
                ++found;
                // The sphere spans 1.35 to 1.85 above the ground, so solids lower than that, such
                // as a knee-high wall, are not reported.
                const auto around = Physics::OverlapSphere(ground->Position + axis::Up * 1.6f, 0.25f, solids);
                if (!around.empty()) within.push_back(ground->Position);
            }
        }
    }
    // Without walkable ground `within` would be empty as well, so this keeps the test from passing
    // on nothing.
    EXPECT_GT(found, 100'000);
    EXPECT_FALSE(Navigation::Nearest(Scenes::FindNode("PlazaTree")->Position(), 0.5f)) << "Round the plaza's tree";
    EXPECT_EQ(within.size(), 0u) << "Such as "
                                 << testing::PrintToString(std::vector(
                                        within.begin(), within.begin() + std::min<std::ptrdiff_t>(within.size(), 5)));
}

// Walkable ground follows what it stands for: a sloping roof up to its ridge, a pavement out to where a bank falls
// away from it. Below the surface somebody sent there would sink into it; a little above it he steps down.
TEST_F(PlayCityPlan, WalkableGroundLiesOnTheSurfaceUnderIt) {
    using namespace game::layers;
    constexpr float Sunk = 0.1f, Raised = NavBakeSettings{}.MaxStep;  // Metres.
    const QueryFilter solids{{Terrain, SimpleStaticObject, ComplexStaticObject}, false};
    int compared = 0, onRoofs = 0;
    std::vector<std::pair<Vec3, float>> off;
    for (float x = -city::ShoreDistance; x < city::ShoreDistance; x += 1.5f) {
        for (float z = -city::ShoreDistance; z < city::ShoreDistance; z += 1.5f) {
            const auto top = Physics::Raycast({{x, 300, z}, axis::Down}, 300, solids);
            const auto ground = top ? Navigation::Nearest(top->Point, 2.5f, NavAreas::Ground) : std::nullopt;
            // Heights are compared only where the nearest ground lies straight above or below the
            // sample, within 1 cm. Ground found to the side, as next to a wall, belongs to another
            // surface and may rightly differ in height.
            if (!ground || Distance(Flat(ground->Position), Flat(top->Point)) > 0.01f) continue;
            ++compared;
            onRoofs += top->Point.y > 2;
            const float above = ground->Position.y - top->Point.y;
            if (above < -Sunk || above > Raised) off.push_back({top->Point, above});
        }
    }
    EXPECT_GT(compared, 150'000);
    EXPECT_GT(onRoofs, 25'000);
    // Sorts by the size of the error whatever its sign, largest first: -0.4 comes before 0.3. The
    // message then shows the five worst.
    std::ranges::sort(off, {}, [](const auto& found) { return -std::abs(found.second); });
    EXPECT_EQ(off.size(), 0u) << "The worst, with how far above the surface the ground lies: "
                              << testing::PrintToString(std::vector(
                                     off.begin(), off.begin() + std::min<std::ptrdiff_t>(std::ssize(off), 5)));
}

// A shop's front, awning and sign face a street where people pass, never the narrow gap beside the next building.
TEST_F(PlayCityPlan, EveryShopFacesAStreet) {
    constexpr float Pavement = city::PavementWidth + 2;  // Metres out from the wall: the pavement and beyond.
    const QueryFilter buildings{{game::layers::SimpleStaticObject}, false};
    int awnings = 0;
    // Awnings are recognised by the name of their node, so renaming it would leave none to check;
    // the count at the end catches that.
    for (const Ref<BoxCollider>& box : Scenes::FindAll<BoxCollider>()) {
        const Ref<Node> awning = box->GetNode();
        if (awning->Name() != "Awning") continue;
        ++awnings;
        // The ray starts 0.05 in front of the awning and 1.5 above its position, then runs the way
        // it faces. A building within the pavement's width plus 2 means that the shop looks into a
        // gap.
        const Vec3 foot = awning->Position() + awning->Forward() * 0.05f + axis::Up * 1.5f;
        EXPECT_FALSE(Physics::Raycast({foot, awning->Forward()}, Pavement, buildings))
            << testing::PrintToString(awning->Position());
    }
    EXPECT_GT(awnings, 100);
}

TEST_F(PlayCityPlan, AFigureWalksAroundTheFountainByItsOwnStepsOnceAButtonIsTapped) {
    const Vec3 fountain = city::HeroStart().Position + Vec3(-4, 0, 15);
    // Start and goal lie 5 m from the fountain on opposite sides, so the straight line between
    // them runs through its middle and the path has to bend.
    const Vec3 goal = fountain + axis::Forward * 5.0f;
    const Ref<Node> walker = Node::Create("Walker");
    walker->SetPosition(fountain - axis::Forward * 5.0f);
    AddFigure(walker, PeopleOf(game::Faction::Police).front().Looks);
    const auto animator = walker->Add<Animator>(SingleClipGraph(clips::Walk()));
    // Only the button turns root motion on. The test itself turns the walker but never moves it
    // after this, so all its progress comes from the steps in the clip.
    AddButton(AddCanvas(Node::Create("UI"), "Canvas", 0), "WalkButton", At(anchor::Bottom, {0, 60}, {360, 100}), "Walk")
        ->Clicked.Subscribe([animator] { animator->AppliesRootMotion = true; });
    Tap("WalkButton");

    const auto path = Navigation::FindPath(walker->Position(), goal, NavAreas::Ground);
    ASSERT_TRUE(path);
    float closest = Infinity;
    for (const Vec3& corner : path->Corners) {
        ASSERT_TRUE(RunUntil(
            [&] {
                const Vec3 way = Flat(corner - walker->Position());
                closest = std::min(closest, Distance(walker->Position(), fountain));
                // Returning here also keeps `LookRotation` from being given a direction of almost
                // no length. A corner the walker already stands on is passed at once.
                if (Length(way) < 0.2f) return true;
                walker->SetRotation(LookRotation(way));
                return false;
            },
            10s));
    }
    EXPECT_THAT(walker->Position(), IsNear(goal, 0.5));
    // Walking straight through would bring this close to 0, so it proves that the walker went
    // round.
    EXPECT_GT(closest, 2.8f);
    ShotFrom("walker", {goal + Vec3(8, 0, 0), 260}, 8);
}

TEST_F(PlayCityPlan, EveryPersonHasALookOfTheirOwn) {
    using enum game::Faction;
    std::set<std::string> names;
    std::vector<Ref<Node>> places;
    // Callers pass the number of names gathered so far as the next free index. Each figure must
    // therefore add its name after it is placed, or the next one lands on the same spot.
    const auto place = [&](int index) {
        places.push_back(AddGridPlace(index));
        places.back()->Add<Animator>(SingleClipGraph(clips::Idle()));
        return places.back();
    };
    const auto expectOwnMesh = [&](const Outfit& looks) {
        EXPECT_TRUE(names.insert(looks.Name).second) << "Meshes are shared by name: " << looks.Name;
    };
    for (const auto faction : {Civilian, Police, Military, Gang, Rednecks, Mafia, Yakuza}) {
        for (const Person& person : PeopleOf(faction)) {
            AddFigure(place(int(names.size())), person.Looks);
            expectOwnMesh(person.Looks);
        }
    }
    // The hero takes a place but adds no name, which is why the arena's figures below add 1 to the
    // index: with 20 names the hero stands at 20 and the next figure at 21.
    AddHeroFigure(place(int(names.size())));
    const std::vector<Outfit> arena = ArenaLooks();
    // Holds pointers, some of them into `arena`, which must stay alive and unchanged until the
    // robots are drawn.
    std::vector<const Outfit*> robots{&RobotOutfit()};
    for (const Outfit& looks : arena) {
        if (looks.Robot) {
            robots.push_back(&looks);
            continue;
        }
        AddFigure(place(int(names.size()) + 1), looks);
        expectOwnMesh(looks);
    }
    ShotOfGrid("line-up");

    // The same from afar, where the cheaper form takes over: compare the two shots.
    for (const Ref<Node>& shown : places) {
        for (const auto& skin : shown->GetAllInChildren<SkinnedRenderer>()) {
            if (!skin->FarShape) continue;
            EXPECT_LT(skin->FarShape->Indices.size(), skin->Shape->Indices.size() / 2) << skin->Shape->Name;
            EXPECT_THAT(skin->FarShape->Extent.Size(), IsNear(skin->Shape->Extent.Size(), 0.03)) << skin->Shape->Name;
            // Brings the cheaper form in at any distance, so it must come after the first shot and
            // before the second.
            skin->FarFrom = 0;
        }
    }
    ShotOfGrid("line-up-far");

    // The robots are twice as tall as the rows are apart: they stand on the pad in a picture of their own, on either
    // side of the hero, who shows their size.
    for (const Ref<Node>& shown : places) shown->SetActive(false);
    const auto stand = [](float across) {
        const Ref<Node> node = Node::Create("Place");
        node->SetPose(city::Helipad().At({across, 0, 0}), FromEuler(0, city::Helipad().Yaw + 150, 0));
        node->Add<Animator>(SingleClipGraph(clips::Idle()));
        return node;
    };
    // Has to stop the test on failure, since `robots[1]` is read below.
    ASSERT_EQ(robots.size(), 2u) << "The hero's robot form and the arena's boss";
    AddRobotFigure(stand(-3.2f));
    AddHeroFigure(stand(0));
    AddFigure(stand(3.2f), *robots[1]);
    for (const Outfit* looks : robots) expectOwnMesh(*looks);
    camera->SetPose(city::Helipad().At({0, 2.6f, -9.5f}), city::Helipad().Rotation());
    Shot("line-up-robots");
}

TEST_F(PlayCityPlan, EveryClipOfTheHeroMovesBonesThatHeHas) {
    using namespace clips;
    std::vector sheet{Idle(),       Walk(),       clips::Run(6),   clips::Run(12), HeroLanding(), Glide(),
                      FastFlight(), RopeFlight(), RopeThrow(true), Collapse(),     GetUp(true),   GroundPunch(),
                      Kick(),       Hurl(),       CallLightning(), ArmsRaised(),   Dash(),        PullDriverOut()};
    // Shows just the last clip of each family, so no family may be empty.
    for (const auto& family : {Crouches(), Airborne(), Swimming(), Climbing(), Flying(), Guards(), Aims()}) {
        sheet.push_back(family.back().Clip);
    }
    for (const Blow& blow : Blows()) sheet.push_back(blow.Clip);

    int index = 0;
    for (const AnimationClipPtr& clip : sheet) {
        const Ref<Node> place = AddGridPlace(index++);
        AddHeroFigure(place);
        const auto animator = place->Add<Animator>(SingleClipGraph(clip));
        // Holds each clip at 40% of its length, so that the picture shows a pose from within the
        // movement: a clip of 1.5 s stops at 0.6 s.
        animator->Advance(clip->Length * 0.4f);
        animator->Speed = 0;
        for (const auto& track : clip->Tracks)
            EXPECT_TRUE(animator->Bone(track.Target)) << clip->Name << ": " << track.Target;
    }
    ShotOfGrid("contact-sheet");
}

TEST_F(PlayCityPlan, WithoutFogTheViewEndsAtTheSameReachFromFootToRoof) {
    SetView(Graphics::LowestQuality, 50);
    const Vec3 eye(0, 30, -400);
    // Places a wall by its level distance from the eye, towards -z, which is where the camera's
    // yaw of 180 looks. It is unlit so that its pixels keep close to the painted colour and can be
    // counted.
    const auto wall = [&](float ahead, float across, Color color) {
        const Ref<Node> node = Node::Create("Marker");
        node->SetPosition(eye + Vec3(across, -30, -ahead));
        MeshBuilder mesh;
        mesh.Paint(color).Box({0, 10, 0}, {10, 20, 1});
        AddModel(node, "Marker", mesh.Build(), Share(Material{.Name = "Marker", .Lit = false}));
    };
    // Looking down at the foot of the near one, the far plane would pass behind its roof and before its foot.
    constexpr float NearWall = 44;
    wall(NearWall, -8, colors::Magenta);
    wall(52, 8, colors::Yellow);
    // Aims straight at the near wall's foot, about 34 degrees down. That foot is about 53 from the
    // eye, past the reach of 50, though only 44 away on the level. The far wall's top is about 49
    // deep along the view, though 52 away on the level. A flat far plane at 50 would therefore get
    // both wrong.
    camera->SetPose(eye, FromEuler(std::atan2(30.0f, NearWall) * RadToDeg, 180, 0));
    const Texture frame = Shot("city-lowest-reach");

    // Counts pixels over the full width, from `fromRow` up to but not including `toRow`. A pixel
    // matches when its three channel differences add up to less than 0.3.
    const auto count = [&](Color color, int fromRow, int toRow) {
        const auto near = [&](Color seen) {
            return std::abs(seen.R - color.R) + std::abs(seen.G - color.G) + std::abs(seen.B - color.B) < 0.3f;
        };
        int found = 0;
        for (int y = fromRow; y < toRow; ++y) {
            for (int x = 0; x < frame.Width; ++x) found += near(frame.At(x, y));
        }
        return found;
    };
    // The camera aims at the foot, so it falls on the middle row; the 16 rows around it are enough
    // to find it.
    EXPECT_GT(count(colors::Magenta, frame.Height / 2 - 8, frame.Height / 2 + 8), 100) << "its foot is cut off";
    EXPECT_EQ(count(colors::Yellow, 0, frame.Height), 0) << "beyond the reach, its roof shows";
}

}  // namespace
