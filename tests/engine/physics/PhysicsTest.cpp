/*
 * Checks the physics engine from outside: a test builds nodes with colliders and bodies, runs some
 * steps, and compares positions, velocities, query results or the events that listening components
 * wrote down. A step lasts 0.02 s, on which many of the expected numbers rest. Queries are often
 * made right after a change with no step between, since they must see the present state. Tests
 * that rebuild their scene in a loop destroy the old nodes or restart the engine between rounds.
 * Floats are compared exactly where the claim is that nothing at all changes.
 */
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using testing::ElementsAre;

namespace {

// Solid contacts that begin go to Begun with their data, while contact ends and trigger events go
// to Seen as text, in the order they come. An empty Seen therefore does not mean that nothing was
// touched.
struct Witness : Component {
    std::vector<Contact> Begun;
    std::vector<std::string> Seen;
    // Runs after the contact is recorded, inside the engine's callback. The empty default lets
    // OnContactBegin call it without a check.
    std::function<void(const Contact&)> OnBegin = [](const Contact&) {};

    void OnContactBegin(const Contact& contact) override {
        Begun.push_back(contact);
        OnBegin(contact);
    }
    void OnContactEnd(const Contact&) override { Seen.push_back("end"); }
    void OnTriggerEnter(Ref<Collider> other) override { Seen.push_back("enter " + other->GetNode()->Name()); }
    void OnTriggerExit(Ref<Collider> other) override { Seen.push_back("exit " + other->GetNode()->Name()); }
};

struct StayCounter : Component {
    int Stays = 0;
    void OnTriggerStay(Ref<Collider>) override { ++Stays; }
};

using PhysicsTest = PhysicsFixture;

TEST_F(PhysicsTest, FallsMatchTheClosedForms) {
    const auto free = AddBall({0, 400, 0});
    const auto dragged = AddBall({5, 400, 0});
    dragged->SetDrag(1);
    RunSteps(300);
    // Velocity is updated before position, so the fall after a time t is g * t * (t + 0.02) / 2.
    // For 300 steps t is 6, which gives 177.2 m and a height of 222.8.
    EXPECT_NEAR(free->GetNode()->Position().y, 400 - 9.81f * 6 * 6.02f / 2, 0.05f);
    // With drag 1 a step takes v to 0.98 * (v - 9.81 * 0.02), which settles at a speed of 9.81 *
    // 0.98 = 9.61 m/s. After 300 steps only about 0.02 m/s is still lacking.
    EXPECT_NEAR(dragged->Velocity().y, -9.81f * 0.98f, 0.05f);
}

TEST_F(PhysicsTest, PushesQueueUntilTheSolver) {
    const auto ball = AddBall({0, 50, 0}, 0.5f, 2);
    ball->SetUsesGravity(false);
    ball->AddForce({100, 0, 0});
    ball->AddForce({0, 4, 0}, Push::Impulse);
    ball->AddForce({0, 0, 3}, Push::VelocityChange);
    // The pushes asked for above must survive this, because they are applied only in the step. Had
    // AddForce changed the velocity at once, this line would wipe them out.
    ball->SetVelocity({});
    RunSteps(2);
    // For 2 kg the force gives 100 / 2 * 0.02 = 1 m/s, the impulse 4 / 2 = 2, and the velocity
    // change 3 whatever the mass. The second step shows that a push is used up by the first: a
    // lasting force would give 2 along x.
    EXPECT_THAT(ball->Velocity(), IsNear(Vec3(1, 2, 3), 1e-4));
}

TEST_F(PhysicsTest, ACollisionKeepsMomentumAndReportsItsSignsOnce) {
    const auto hitter = AddBall({0, 9, 0}, 0.5f, 3);
    const auto struck = AddBall({3, 9, 0});
    hitter->SetUsesGravity(false);
    struck->SetUsesGravity(false);
    hitter->SetVelocity({8, 0, 0});
    const auto witness = struck->GetNode()->Add<Witness>();
    RunSteps(40);
    EXPECT_NEAR(3 * hitter->Velocity().x + struck->Velocity().x, 24, 0.01);
    ASSERT_EQ(witness->Begun.size(), 1u);
    const Contact& contact = witness->Begun[0];
    EXPECT_EQ(contact.OtherBody, hitter);
    // Signs are seen from the struck ball, which listens: the normal points from the other shape
    // towards it, and the relative velocity is the other's minus its own, 8 - 0.
    EXPECT_THAT(contact.Points[0].Normal, IsNear(axis::Right, 0.01));
    EXPECT_THAT(contact.RelativeVelocity, IsNear(Vec3(8, 0, 0), 0.01));
    // Without a bounce both go on at 24 / 4 = 6 m/s, so the listener, of 1 kg, is given an impulse
    // of 6.
    EXPECT_THAT(contact.Impulse, IsNear(Vec3(6, 0, 0), 0.5));
}

// The shot moves 1 m a step: it would stand at x = 10, short of the wall's near face at 10.275,
// and then at 11, beyond the far face at 10.325. Looking for overlaps only at the ends of steps
// would miss the wall.
TEST_F(PhysicsTest, AThinWallStopsAFastProjectileAndCanTurnDynamicOnTheHit) {
    const auto wall = AddBlock({10.3f, 5, 0}, {0.05f, 4, 4})->GetNode();
    const auto witness = wall->Add<Witness>();
    witness->OnBegin = [&](const Contact& contact) {
        // Until this call the wall is a still collider; it gets its body while the contact is
        // being reported. It leaves at 50 / 10 = 5 m/s and has about 0.2 s left to travel, some 1
        // m.
        wall->Add<RigidBody>(100)->SetVelocity(contact.RelativeVelocity / 10.0f);
    };
    const auto shot = AddBall({0, 5, 0}, 0.08f);
    shot->SetVelocity({50, 0, 0});
    RunSteps(20);
    EXPECT_LT(shot->GetNode()->Position().x, 10.4f);
    EXPECT_GT(wall->Position().x, 10.6f);
}

TEST_F(PhysicsTest, ACapsuleGlidesOverSeamsAndKeepsItsContactWhileResized) {
    // Both triangles face up. Their shared edge runs from corner to corner and crosses the
    // walker's line, z = 0, at x = 10.
    const TriangleMesh floor{{{0, 0, -5}, {0, 0, 5}, {20, 0, 5}, {20, 0, -5}}, {0, 1, 2, 0, 2, 3}};
    const auto deck = Node::Create("deck");
    deck->SetPosition({0, 3, 0});
    deck->Add<MeshCollider>(std::make_shared<TriangleMesh>(floor));
    // These carry the floor on from x = 20 to 30, with tops at 2.5 + 0.5 = 3, level with the deck.
    for (int i = 0; i < 5; ++i) AddBlock({21 + 2 * i, 2.5f, 0}, {2, 1, 10});
    const auto node = Node::Create("walker");
    node->SetPosition({1, 3, 0});
    const auto capsule = node->Add<CapsuleCollider>(0.35f, 2, Vec3(0, 1, 0));
    const auto body = node->Add<RigidBody>(75);
    body->SetFrozen(Freeze::Rotation);
    const auto witness = node->Add<Witness>();
    for (int step = 0; step < 170; ++step) {
        // The height changes every 10 steps and the centre follows at half of it, which keeps the
        // lower end at the node's origin. Without the second line the capsule would grow into the
        // floor and shrink off it.
        capsule->SetHeight(step % 20 < 10 ? 2 : 1.2f);
        capsule->SetCenter({0, capsule->Height() / 2, 0});
        // Keeps the vertical speed, so that gravity and any bump at a seam still show in the
        // height checked below.
        body->SetVelocity({8, body->Velocity().y, 0});
        RunSteps();
        ASSERT_NEAR(node->Position().y, 3, 0.03f) << "at " << node->Position().x;
    }
    EXPECT_GT(node->Position().x, 26);
    // A single beginning means that neither the edge between the triangles nor a change of size
    // broke the contact and began it anew.
    EXPECT_EQ(std::ranges::count(witness->Begun, deck, &Contact::OtherNode), 1);
}

TEST_F(PhysicsTest, CapsulesAndBoxesRestOnEachOtherWhicheverFallsAndHoweverTurned) {
    // The resting height is the still shape's top, 1, plus how far the falling one reaches down: 1
    // for the upright capsule, whose height of 2 includes its round ends, 0.3 for a lying one, and
    // 0.5 for the cube.
    struct Case {
        const char* name;
        bool capsuleFalls;
        CapsuleCollider::Axis along;
        float boxTurn;        ///< Degrees about the vertical, of the box that stands still or falls.
        float restingHeight;  ///< Of the falling node, once at rest.
    };
    // A capsule of radius 0.3 and height 2 over a slab whose top is at 1; a 1 m cube over a pole whose top is at 1.
    for (const Case c : {Case{"upright on a slab", true, CapsuleCollider::Axis::Y, 0, 2},
                         Case{"lying on a slab", true, CapsuleCollider::Axis::X, 0, 1.3f},
                         Case{"lying on a turned slab", true, CapsuleCollider::Axis::Z, 30, 1.3f},
                         Case{"a cube on a pole", false, CapsuleCollider::Axis::X, 0, 1.5f},
                         Case{"a turned cube on a pole", false, CapsuleCollider::Axis::Z, 45, 1.5f}}) {
        SCOPED_TRACE(c.name);
        const auto still = Node::Create("still");
        const auto falling = Node::Create("falling");
        falling->SetPosition({0, c.restingHeight + 0.5f, 0});
        const Ref<Node> capsuleNode = c.capsuleFalls ? falling : still;
        const Ref<Node> boxNode = c.capsuleFalls ? still : falling;
        const auto capsule = capsuleNode->Add<CapsuleCollider>(0.3f, 2);
        capsule->SetAlong(c.along);
        boxNode->SetRotation(AngleAxis(c.boxTurn, axis::Up));
        if (c.capsuleFalls) {
            still->SetPosition({0, 0.5f, 0});
            still->Add<BoxCollider>(Vec3(6, 1, 6));
        } else {
            still->SetPosition({0, 0.7f, 0});
            falling->Add<BoxCollider>(Vec3(1));
        }
        const auto body = falling->Add<RigidBody>(50);
        // Keeps the cube from rolling off the pole and the upright capsule from toppling.
        body->SetFrozen(Freeze::Rotation);
        RunFor(2s);
        EXPECT_NEAR(falling->Position().y, c.restingHeight, 0.01f);
        // A slanted normal or lopsided contact points would push the node sideways, which the
        // height alone might not show.
        EXPECT_THAT(Flat(falling->Position()), IsNear(Vec3(0), 0.01));
        EXPECT_LT(Length(body->Velocity()), 0.01f);
        DestroyNow(still);
        DestroyNow(falling);
    }
}

// The capsule's centre is at 2.5 and its spine reaches 0.7 down from there, to 1.8, which is below
// the box's top at 2. Where the spine is inside, its distance to the box is zero and gives no
// direction to push in. The node's origin is the capsule's lower end, so it must come up to 2.
TEST_F(PhysicsTest, ACapsuleWhoseSpineStartsInsideABoxIsPushedOut) {
    AddBlock({0, 1, 0}, {4, 2, 4});
    const auto node = Node::Create("buried");
    node->SetPosition({0, 1.5f, 0});
    node->Add<CapsuleCollider>(0.3f, 2, Vec3(0, 1, 0));
    const auto body = node->Add<RigidBody>(50);
    body->SetFrozen(Freeze::Rotation);
    RunFor(3s);
    EXPECT_NEAR(node->Position().y, 2, 0.02f);
}

TEST_F(PhysicsTest, TriggersReportWhatTheyMeetButNotTheirOwnBodyOrOtherLayers) {
    const auto body = AddBall({0, 5, 0});
    body->SetKinematic(true);
    const auto sensor = body->GetNode()->AddChild("sensor");
    sensor->Add<BoxCollider>(Vec3(2))->SetTrigger(true);
    const auto witness = sensor->Add<Witness>();
    AddBlock({10, 5, 0}, Vec3(1))->GetNode()->SetName("wall");
    // Stands where the wall stands, but on a layer that the sensor's layer is kept from meeting.
    // It is still named "block", so a meeting with it would add entries to the list below.
    AddBlock({10, 5, 0}, Vec3(1))->GetNode()->SetLayer(7);
    Physics::SetLayersCollide(0, 7, false);
    const auto zone = AddBlock({20, 5, 0}, Vec3(1));
    zone->SetTrigger(true);
    // The sensor reaches 1 m each way: at 9 it covers 8 to 10 and meets the wall, which begins at
    // 9.5; at 19 it has left the wall and meets the zone, which begins at 19.5.
    for (const float x : {0, 9, 19}) {
        body->GetNode()->SetPosition({x, 5, 0});
        RunSteps(2);
    }
    // Disabling a collider that is being met brings no exit, so the expected list ends with an
    // entry.
    zone->SetEnabled(false);
    RunSteps(2);
    EXPECT_THAT(witness->Seen, ElementsAre("enter wall", "exit wall", "enter block"));
}

TEST_F(PhysicsTest, EachMeetingWithATriggerIsToldOnceOnBothSidesWhicheverMoves) {
    struct Case {
        bool moverIsTrigger;
        bool otherIsTrigger;
        bool otherHasBody;
        bool meets;
    };
    // One trigger of the two is enough, on either side, and with or without a body on the other.
    // The last case has no trigger and must leave both lists empty.
    for (const Case c : {Case{false, true, false, true}, Case{false, true, true, true}, Case{true, false, false, true},
                         Case{true, false, true, true}, Case{true, true, false, true}, Case{true, true, true, true},
                         Case{false, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.moverIsTrigger << c.otherIsTrigger << c.otherHasBody);
        const auto mover = AddBall({20, 5, 0});
        mover->SetKinematic(true);
        mover->GetNode()->Get<SphereCollider>()->SetTrigger(c.moverIsTrigger);
        const auto other = AddBlock({10, 5, 0}, Vec3(1));
        other->SetTrigger(c.otherIsTrigger);
        if (c.otherHasBody) other->GetNode()->Add<RigidBody>()->SetKinematic(true);
        const auto moverSide = mover->GetNode()->Add<Witness>();
        const auto otherSide = other->GetNode()->Add<Witness>();
        const auto stays = mover->GetNode()->Add<StayCounter>();
        // The first three places overlap the block, which spans 9.5 to 10.5; the last is far off.
        // That makes one entry, three stays and one exit, so the step of the entry counts as a
        // stay too.
        for (const float x : {10.f, 10.2f, 10.4f, 30.f}) {
            mover->GetNode()->SetPosition({x, 5, 0});
            RunSteps(1);
        }
        const std::vector<std::string> met{"enter block", "exit block"};
        EXPECT_EQ(moverSide->Seen, c.meets ? met : std::vector<std::string>{});
        EXPECT_EQ(otherSide->Seen.size(), c.meets ? 2u : 0u);
        EXPECT_EQ(stays->Stays, c.meets ? 3 : 0);

        // Without its body the mover stands still, and meets only what still has one.
        mover->GetNode()->SetPosition({10, 5, 0});
        RunSteps(1);
        mover->SetEnabled(false);
        RunSteps(2);
        const bool stillMeets = c.meets && c.otherHasBody;
        // Two entries come from the pass above and a third from the mover's return. Losing its
        // body ends the meeting, adding a fourth, only if the other has no body either.
        EXPECT_EQ(moverSide->Seen.size(), c.meets ? (stillMeets ? 3u : 4u) : 0u);
        DestroyNow(mover->GetNode());
        DestroyNow(other->GetNode());
        RunSteps(1);
    }
}

TEST_F(PhysicsTest, AMovingTriggerMeetsEveryMovingColliderAlongItButNoneBesideItOrOfItsOwnBody) {
    const auto bar = AddBall({10, 5, 0});
    bar->SetKinematic(true);
    bar->GetNode()->Get<SphereCollider>()->SetEnabled(false);
    const auto strip = bar->GetNode()->Add<BoxCollider>(Vec3(20, 1, 1));
    strip->SetTrigger(true);
    // A solid in the middle of the strip, on a child node but of the same body, so it must not be
    // reported.
    bar->GetNode()->AddChild("own")->Add<SphereCollider>(0.5f);
    const auto witness = bar->GetNode()->Add<Witness>();
    struct Case {
        const char* name;
        Vec3 at;
        bool trigger;
    };
    // The strip covers x from 0 to 20, y from 4.5 to 5.5 and z from -0.5 to 0.5, and the balls
    // have a radius of 0.5. So b reaches down to 5.4 and c to z = 0.4, and both just meet it,
    // while "beyond" begins at 20.5, "beside" at 7.5, and "under" ends at 3.5.
    const Case cases[] = {{"a", {1, 5, 0}, false},    {"beside", {3, 8, 0}, false},  {"b", {5, 5.9f, 0}, true},
                          {"c", {9, 5, 0.9f}, false}, {"beyond", {21, 5, 0}, false}, {"d", {19.9f, 5, 0}, true},
                          {"under", {10, 3, 0}, true}};
    for (const Case& c : cases) {
        const auto ball = AddBall(c.at);
        ball->SetKinematic(true);
        ball->GetNode()->SetName(c.name);
        ball->GetNode()->Get<SphereCollider>()->SetTrigger(c.trigger);
    }
    RunSteps(2);
    // Takes the bar off all four at once; the exits of that one step must come in the same order
    // as the entries.
    bar->GetNode()->SetPosition({10, 50, 0});
    RunSteps(1);
    EXPECT_THAT(witness->Seen,
                ElementsAre("enter a", "enter b", "enter c", "enter d", "exit a", "exit b", "exit c", "exit d"));
}

TEST_F(PhysicsTest, ATriggerThatGrowsShrinksOrTurnsInPlaceIsMetOrLeftAtOnce) {
    const auto ball = AddBall({0, 5, 0});
    ball->SetKinematic(true);
    const auto witness = ball->GetNode()->Add<Witness>();
    // Begins at x = 0.7, while the ball ends at 0.5, so at first they are 0.2 m apart.
    const auto zone = AddBlock({1.2f, 5, 0}, Vec3(1));
    zone->SetTrigger(true);
    zone->GetNode()->SetName("zone");
    const std::function<void()> changes[] = {
        [&] {
            // Moves the near side to 1.2 - 1 = 0.2, into the ball.
            zone->SetSize({2, 1, 1});
        },
        [&] { zone->SetSize(Vec3(1)); },
        [&] {
            // The long side lies along z until the turn lays it along x, where it covers -0.8 to
            // 3.2 and meets the ball.
            zone->SetSize({1, 1, 4});
            zone->GetNode()->SetRotation(FromEuler(0, 90, 0));
        },
        [&] { zone->SetSize(Vec3(40)); },
        [&] { zone->GetNode()->SetRotation({}); },
        [&] { zone->SetSize(Vec3(1)); },
    };
    RunSteps(2);
    for (const auto& change : changes) {
        change();
        RunSteps(2);
    }
    // Six changes but four events: the zone grows to 40 m and turns back while the ball is inside,
    // and a meeting that goes on must not be told again.
    EXPECT_THAT(witness->Seen, ElementsAre("enter zone", "exit zone", "enter zone", "exit zone"));
}

TEST_F(PhysicsTest, SolidsKeptApartByLayerOrIgnoreListFallThroughEachOtherAtOnce) {
    enum class Apart { ByLayer, ByIgnoreList, ByOwnLayer };
    for (const bool asleep : {false, true}) {
        for (const int shapes : {1, 2}) {
            for (const Apart apart : {Apart::ByLayer, Apart::ByIgnoreList, Apart::ByOwnLayer}) {
                SCOPED_TRACE(testing::Message() << shapes << " shapes, apart " << int(apart) << ", asleep " << asleep);
                const auto shelf = AddBlock({0, 5, 0}, {4, 1, 4});
                shelf->GetNode()->SetLayer(3);
                const auto ball = Node::Create("ball");
                ball->SetPosition({0, 7, 0});
                std::vector<Ref<SphereCollider>> parts;
                // Two spheres on one body each have their own contact with the shelf, and each
                // must be told of its end.
                for (int i = 0; i < shapes; ++i) parts.push_back(ball->Add<SphereCollider>(0.5f, Vec3(i * 0.6f, 0, 0)));
                const auto body = ball->Add<RigidBody>();
                body->SetFrozen(Freeze::Rotation);
                const auto witness = ball->Add<Witness>();
                RunSteps(asleep ? 200 : 60);
                ASSERT_NEAR(ball->Position().y, 6, 0.05f);
                ASSERT_EQ(body->IsSleeping(), asleep);
                // Landing is written to Begun, so an entry here would be a contact that ended
                // while the ball lay on the shelf. Falling asleep must not count as an end.
                ASSERT_TRUE(witness->Seen.empty());

                // Three ways to part the pair: the two layers stop meeting, the ball moves to a
                // layer that does not meet the shelf's, or the colliders ignore each other. The
                // last works by pairs of colliders, so it is done for each sphere.
                if (apart == Apart::ByLayer) Physics::SetLayersCollide(0, 3, false);
                if (apart == Apart::ByOwnLayer) {
                    Physics::SetLayersCollide(3, 7, false);
                    ball->SetLayer(7);
                }
                for (const auto& part : parts) {
                    if (apart == Apart::ByIgnoreList) Physics::IgnoreCollision(part, shelf);
                }
                RunSteps(1);
                // A sleeper is no longer held, though nothing wakes it.
                EXPECT_EQ(witness->Seen, std::vector<std::string>(std::size_t(shapes), "end"));
                // The sleeper has lost its contacts but stays where it is, so it must be woken to
                // fall. The way down from 6 to 0.5 takes about 1.1 s, and 80 steps are 1.6 s.
                body->WakeUp();
                RunSteps(80);
                EXPECT_NEAR(ball->Position().y, 0.5f, 0.05f);
                // Without these two lines the next ball could fall through its shelf before the
                // test had parted them.
                Physics::SetLayersCollide(0, 3, true);
                Physics::SetLayersCollide(3, 7, true);
                DestroyNow(ball);
                DestroyNow(shelf->GetNode());
            }
        }
    }
}

TEST_F(PhysicsTest, AShapeForQueriesOnlyStopsNoBodyAndOnlyCastsThatAskForItSeeIt) {
    const auto shelf = AddBlock({0, 5, 0}, {4, 1, 4});
    shelf->GetNode()->SetLayer(QueryOnlyLayer);
    const auto ball = AddBall({0, 7, 0});
    RunSteps(80);
    EXPECT_NEAR(ball->GetNode()->Position().y, 0.5f, 0.05f);

    const Ray down{{0, 10, 0}, axis::Down};
    EXPECT_NEAR(Physics::Raycast(down, 20)->Distance, 9, 0.01f) << "the ball";
    EXPECT_TRUE(Physics::OverlapSphere({0, 5, 0}, 0.5f).empty());
    // The layer must be named in the mask; the second field leaves triggers out. The shelf's top
    // is at 5.5, which is 4.5 m below the ray's start.
    const QueryFilter asking{LayerMask{QueryOnlyLayer}, false};
    EXPECT_NEAR(Physics::Raycast(down, 20, asking)->Distance, 4.5f, 0.01f);
    EXPECT_EQ(Physics::OverlapSphere({0, 5, 0}, 0.5f, asking).size(), 1);
}

// As a walker's legs hang off its hull for the camera: the shape shifts neither its body's centre of mass nor, from
// the start or once it moves there from another layer, the way the body falls.
TEST_F(PhysicsTest, AShapeForQueriesOnlyOnABodyWeighsNothingAndGoesWithIt) {
    for (const bool movedThere : {false, true}) {
        SCOPED_TRACE(movedThere ? "moved to the layer" : "on the layer from the start");
        const auto body = AddBall({0, 7, 0});
        const Ref<Node> arm = body->GetNode()->AddChild("Arm", {3, 0, 0});
        arm->SetLayer(movedThere ? 0 : QueryOnlyLayer);
        // A cube of 2 m, 3 m to one side. If it had weight, the centre of mass would leave the
        // ball's centre; if it were solid, its underside, 1 m below that centre, would reach the
        // ground before the ball.
        arm->Add<BoxCollider>(Vec3(2));
        RunSteps(1);
        // The arm has been an ordinary solid for one step, so this change must also undo what it
        // added to the body's mass.
        if (movedThere) arm->SetLayer(QueryOnlyLayer);
        RunSteps(120);
        EXPECT_NEAR(Distance(body->WorldCenterOfMass(), body->GetNode()->Position()), 0, 0.01f);
        EXPECT_NEAR(body->GetNode()->Position().y, 0.5f, 0.05f) << "on the ground, not on the arm";
        const QueryFilter asking{LayerMask{QueryOnlyLayer}, false};
        // The start is given in the body's own frame, so the ray stands over the arm wherever the
        // fall has taken it.
        const auto hit = Physics::Raycast({body->GetNode()->PointToWorld({3, 5, 0}), axis::Down}, 10, asking);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->GetNode(), arm);
        DestroyNow(body->GetNode());
    }
}

TEST_F(PhysicsTest, QueriesSeeShapesWhereTheyAreNow) {
    const auto box = AddBlock({0, 5, 50}, Vec3(2));
    const auto ball = AddBall({0, 5, 0});
    const auto pole = Node::Create("pole")->Add<CapsuleCollider>(0.5f, 4, Vec3(0, 5, 20));
    pole->SetTrigger(true);
    // No step follows, so the queries below must read the box's present place and not the one at z
    // = 50 where it was made.
    box->GetNode()->SetPosition({0, 5, 10});
    // The direction is 3 long, yet distances come out in metres: 9 to the box's near face, not 3.
    const Ray ray{{0, 5, 0}, {0, 0, 3}};

    const auto hits = Physics::RaycastAll(ray);
    ASSERT_EQ(hits.size(), 2u) << "it must pass out of the ball that it starts in";
    EXPECT_FLOAT_EQ(hits[0].Distance, 9);
    EXPECT_EQ(hits[0].Normal, axis::Back);
    EXPECT_FLOAT_EQ(hits[1].Distance, 19.5f);
    EXPECT_EQ(Physics::RaycastAll(ray, Infinity, {LayerMask::All(), false}).size(), 1u);
    EXPECT_FLOAT_EQ(Physics::Raycast({{0, 20, 20}, axis::Down})->Point.y, 7);
    EXPECT_FALSE(Physics::Raycast({{0, 5, 0}, {}}));

    // The sphere touches when its centre is 0.7 short of the face, at 9 - 0.7 = 8.3. It starts
    // over the ball, which this cast passes by, while the SphereCastAll below does list it.
    EXPECT_NEAR(Physics::SphereCast(ray, 0.7f)->Distance, 8.3f, 0.02f);
    EXPECT_EQ(Physics::SphereCastAll(ray, 0.7f, 1).at(0).Body(), ball);
    EXPECT_THAT(Physics::OverlapSphere({0, 5, 8}, 1.1f), ElementsAre(box));
    // The extents are half sizes: turned by 90 degrees, this box covers z from 14 to 20, so it
    // meets the pole, which begins at 19.5, but not the box, which ends at 11.
    EXPECT_THAT(Physics::OverlapBox({0, 5, 17}, {3, 0.1f, 0.1f}, FromEuler(0, 90, 0)), ElementsAre(pole));
    // Runs beside both shapes at x = 2 and reaches only to 1.1, while the box's side is at 1.
    EXPECT_THAT(Physics::OverlapCapsule({2, 5, 5}, {2, 5, 25}, 0.9f), testing::IsEmpty());
    // A pyramid whose base stands beside the box, and then just in it.
    for (const auto& [baseX, touches] : {std::pair{1.2f, false}, {0.8f, true}}) {
        const std::array<Vec3, 5> pyramid{Vec3{4, 5, 10}, {baseX, 4, 9}, {baseX, 6, 9}, {baseX, 4, 11}, {baseX, 6, 11}};
        EXPECT_EQ(Physics::OverlapHull(pyramid).size(), touches ? 1u : 0u) << baseX;
    }
}

TEST_F(PhysicsTest, TheNearestHitIsTheFirstOfAllHitsWhereverTheRayGoes) {
    // Scattered boxes, some moving and some triggers, so that the nearest is seldom the first one found.
    for (int i = 0; i < 60; ++i) {
        // Remainders scatter the boxes in the same way in each run, so a failure can be repeated.
        // Those given a body are kinematic and do not fall in the step below.
        const auto box = AddBlock({float(i * 7 % 23) - 11, float(i * 5 % 13) + 1, float(i * 11 % 29) - 14}, Vec3(1.5f));
        box->SetTrigger(i % 5 == 0);
        if (i % 3 == 0) box->GetNode()->Add<RigidBody>()->SetKinematic(true);
    }
    RunSteps(1);
    for (const Vec3 from : {Vec3(-20, 7, -20), Vec3(0, 30, 0), Vec3(0, 7, 0), Vec3(25, 2, 3)}) {
        for (const Vec3 toward :
             {Vec3(1, 0, 1), Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(-1, -0.2f, 0.3f), Vec3(0, 0, -1)}) {
            SCOPED_TRACE(testing::Message() << from.x << "," << from.y << "," << from.z << " toward " << toward.x << ","
                                            << toward.y << "," << toward.z);
            const Ray ray{from, toward};
            for (const bool triggers : {false, true}) {
                const QueryFilter filter{LayerMask::All(), triggers};
                const auto all = Physics::RaycastAll(ray, 40, filter);
                const auto nearest = Physics::Raycast(ray, 40, filter);
                ASSERT_EQ(nearest.has_value(), !all.empty());
                if (!nearest) continue;
                // RaycastAll lists hits from near to far, so its first must be the very shape that
                // Raycast picks.
                EXPECT_EQ(nearest->Shape, all.front().Shape);
                EXPECT_FLOAT_EQ(nearest->Distance, all.front().Distance);
            }
        }
    }
}

TEST_F(PhysicsTest, AShortCastFindsWhatALongOneFindsOnItsWayAndInTheSameOrder) {
    // Slabs level with one another, long ones across much of the map, and posts about them, so that hits come at the
    // same distance and rays cross the lines between the map's parts.
    AddBlock({0, 0.25f, 0}, {60, 0.5f, 3});
    AddBlock({0, 0.25f, 0}, {3, 0.5f, 60});
    AddBlock({2, 0.25f, 2}, {4, 0.5f, 4});
    AddBlock({-6, 0.25f, 1}, {8, 0.5f, 8});
    for (int post = 0; post < 24; ++post)
        AddBlock({float(post * 4 - 48), 1.5f, float(post % 3 * 4 - 4)}, {0.3f, 3, 0.3f});
    for (int cube = 0; cube < 240; ++cube) {
        const Vec3 at{float(cube * 37 % 97) * 0.31f - 15, 0.5f + float(cube % 4) * 0.6f,
                      float(cube * 53 % 89) * 0.34f - 15};
        AddBlock(at, Vec3(0.3f));
    }
    // Takes one long cast as the measure for three shorter ones. A failing ASSERT leaves only this
    // lambda, so the remaining rays are still tried.
    const auto check = [](const Ray& ray) {
        SCOPED_TRACE(testing::Message() << "from " << ray.Origin.x << "," << ray.Origin.y << "," << ray.Origin.z
                                        << " toward " << ray.Direction.x << "," << ray.Direction.y << ","
                                        << ray.Direction.z);
        const auto far = Physics::RaycastAll(ray, 300);
        const auto farNearest = Physics::Raycast(ray, 300);
        for (const float reach : {0.6f, 3.0f, 9.0f}) {
            std::vector<std::pair<Ref<Collider>, float>> expected;
            for (const RayHit& hit : far) {
                // A hit exactly at the reach counts as within it.
                if (hit.Distance <= reach) expected.emplace_back(hit.Shape, hit.Distance);
            }
            std::vector<std::pair<Ref<Collider>, float>> found;
            for (const RayHit& hit : Physics::RaycastAll(ray, reach)) found.emplace_back(hit.Shape, hit.Distance);
            // Compares shapes, order and distances exactly: a short cast must arrive at the very
            // same floats as the long one, and put hits at equal distance in the same order.
            ASSERT_EQ(found, expected) << reach;
            const auto nearest = Physics::Raycast(ray, reach);
            ASSERT_EQ(nearest.has_value(), farNearest && farNearest->Distance <= reach) << reach;
            if (nearest) {
                EXPECT_EQ(nearest->Shape, farNearest->Shape);
                EXPECT_EQ(nearest->Distance, farNearest->Distance);
            }
        }
    };
    const Vec3 towards[] = {{0.3f, -1, 0.2f}, {1, 0, 0}, {-1, -0.3f, 0.5f}, {0, -0.2f, 1}, {0.8f, -0.1f, -0.7f}};
    // From the lines between the map's parts, and from all about.
    for (const Vec3 toward : towards) {
        // Some starts lie right on 0 and 4 and others 0.01 short of them, to catch a ray that is
        // placed in the wrong neighbouring part.
        for (const float x : {-8.0f, -4.0f, -0.01f, 0.0f, 3.99f, 4.0f}) {
            for (const float z : {-4.0f, 0.0f, 1.3f, 4.0f}) check({{x, 1, z}, toward});
        }
    }
    for (int ray = 0; ray < 600; ++ray) {
        const Vec3 from{float(ray * 61 % 101) * 0.3f - 15, 0.6f + float(ray % 5) * 0.45f,
                        float(ray * 29 % 103) * 0.29f - 15};
        check({from, towards[ray % 5] + Vec3(0, 0, float(ray % 3) * 0.4f)});
    }
}

// Flush faces meet a cast at the same distance, give or take rounding; the collider made first is the one reported,
// however the trees came to hold the two, still or moving.
TEST_F(PhysicsTest, OfTwoHitsEquallyNearTheOlderColliderComesFirstWhateverTheTreesHold) {
    for (int filler = 0; filler < 40; filler += 7) {
        for (const bool olderMoves : {false, true}) {
            SCOPED_TRACE(testing::Message() << filler << (olderMoves ? " moving" : ""));
            std::vector<Ref<Node>> made;
            // Fillers only change what the trees hold. Their undersides are at 5.75 or higher, and
            // the rays start at 5 or lower and never rise, so none is hit itself.
            const auto fill = [&](int count) {
                for (int i = 0; i < count; ++i)
                    made.push_back(
                        AddBlock({float(i * 7 % 19) - 9, 6 + float(i % 3), float(i * 5 % 17) - 8}, Vec3(0.5f))
                            ->GetNode());
            };
            fill(filler);
            // Overlapping between x = -0.1 and 0.3, with their tops and fronts flush.
            const auto older = AddBlock({-0.7f, 1.5f, 0}, {2, 1, 2});
            // Makes the older box a moving collider that does not fall. Age must decide, and not
            // whether still or moving colliders are searched first.
            if (olderMoves) older->GetNode()->Add<RigidBody>()->SetKinematic(true);
            fill(filler / 2);
            const auto newer = AddBlock({0.9f, 1.5f, 0}, {2, 1, 2});
            fill(filler);
            // Takes out every other filler, so the trees have also lost entries before the casts.
            for (std::size_t i = 0; i < made.size(); i += 2) DestroyNow(made[i]);
            RunSteps(1);

            // The first two rays meet the common top at y = 2, the second of them aslant, and the
            // third meets the common front at z = -1. Both boxes lie under x = 0.1 and 0.2.
            for (const Ray& ray : {Ray{{0.1f, 5, 0}, axis::Down}, Ray{{0.1f, 5, 0.7f}, {0.01f, -1, 0.02f}},
                                   Ray{{0.2f, 1.5f, -5}, axis::Forward}}) {
                const auto hit = Physics::Raycast(ray, 20);
                ASSERT_TRUE(hit);
                EXPECT_EQ(hit->Shape, older);
                const auto all = Physics::RaycastAll(ray, 20);
                ASSERT_GE(all.size(), 2u);
                EXPECT_EQ(all[0].Shape, older);
                EXPECT_EQ(all[1].Shape, newer);
            }
            const auto swept = Physics::SphereCast({{0.1f, 5, 0}, axis::Down}, 0.1f, 20);
            ASSERT_TRUE(swept);
            EXPECT_EQ(swept->Shape, older);
            EXPECT_THAT(Physics::OverlapSphere({0.1f, 2, 0}, 0.1f, {LayerMask::All()}), ElementsAre(older, newer));
            for (const auto& node : made) {
                // A Ref to a destroyed node tests as false, so the fillers already removed are
                // passed over.
                if (node) DestroyNow(node);
            }
            DestroyNow(older->GetNode());
            DestroyNow(newer->GetNode());
        }
    }
}

TEST_F(PhysicsTest, AShortCastSeesAStillColliderWhereItIsNow) {
    const auto block = AddBlock({0.5f, 1, 0.5f}, Vec3(1));
    const Ray down{{0.5f, 3, 0.5f}, axis::Down};
    // Gives -1 when nothing is hit. This test runs no step, so each drop must see the change made
    // just before it.
    const auto drop = [&] {
        const auto hit = Physics::Raycast(down, 4);
        return hit ? hit->Distance : -1;
    };
    EXPECT_FLOAT_EQ(drop(), 1.5f);
    block->GetNode()->SetPosition({0.5f, 0.5f, 0.5f});
    EXPECT_FLOAT_EQ(drop(), 2);
    block->GetNode()->SetPosition({0.5f, 0.55f, 0.5f});
    EXPECT_FLOAT_EQ(drop(), 1.95f) << "a move too small to change its place in the tree";
    block->GetNode()->SetPosition({9, 1, 9});
    EXPECT_FLOAT_EQ(drop(), 3) << "the ground";
    const auto other = AddBlock({0, 1, 0}, {2, 3, 2});
    // The new block's top is at 1 + 1.5 = 2.5, half a metre under the ray's start.
    EXPECT_FLOAT_EQ(drop(), 0.5f);
    DestroyNow(other->GetNode());
    EXPECT_FLOAT_EQ(drop(), 3);
}

TEST_F(PhysicsTest, QueriesByLayerFollowAColliderThatChangesLayerOrGoes) {
    const auto still = AddBlock({0, 5, 10}, Vec3(2));
    const auto moving = AddBall({0, 5, 20});
    still->GetNode()->SetLayer(5);
    const Ray ray{{0, 5, 0}, axis::Forward};
    const auto firstOn = [&](int layer) {
        const auto hit = Physics::Raycast(ray, 50, {LayerMask{layer}});
        return hit ? hit->Shape->GetNode() : nullptr;
    };
    EXPECT_EQ(firstOn(5), still->GetNode());
    EXPECT_EQ(firstOn(0), moving->GetNode());
    // Asks for layer 6 while nothing is on it, so the checks below also show that an empty answer
    // is not kept once colliders arrive.
    EXPECT_TRUE(Physics::OverlapSphere({0, 5, 20}, 1, {LayerMask{6}}).empty());

    still->GetNode()->SetLayer(6);
    moving->GetNode()->SetLayer(6);
    EXPECT_EQ(firstOn(5), nullptr);
    EXPECT_EQ(firstOn(6), still->GetNode());
    EXPECT_EQ(Physics::OverlapSphere({0, 5, 20}, 1, {LayerMask{6}}).size(), 1u);
    EXPECT_EQ(Physics::RaycastAll(ray, 50, {LayerMask{6}}).size(), 2u);
    DestroyNow(still->GetNode());
    EXPECT_EQ(firstOn(6), moving->GetNode());
}

TEST_F(PhysicsTest, WhatABodyCarriesIsFoundWhereItIsNowByTheQueriesThatLookForIt) {
    // Each time queries that leave out the sensor, by its layer or as a trigger, come first.
    const auto ball = AddBall({0, 5, 0});
    ball->SetKinematic(true);
    const auto solid = ball->GetNode()->Get<SphereCollider>();
    const auto sensor = ball->GetNode()->AddChild("sensor", {0, 0, 2})->Add<SphereCollider>(0.5f);
    sensor->SetTrigger(true);
    sensor->GetNode()->SetLayer(7);
    const auto found = [](Vec3 at, LayerMask layers, bool triggers = true) {
        return Physics::OverlapSphere(at, 0.1f, {layers, triggers});
    };
    RunSteps(1);
    for (const auto& [x, layer] : {std::pair{10.f, 7}, {20.f, 7}, {30.f, 8}}) {
        SCOPED_TRACE(x);
        // The next two queries leave the sensor out. Whatever they bring up to date after this
        // jump, the sensor must still be found at its new place by the query that asks for it, and
        // no longer at the old one, 10 m back.
        ball->GetNode()->SetPosition({x, 5, 0});
        EXPECT_THAT(found({x, 5, 0}, LayerMask{0}), ElementsAre(solid));
        EXPECT_TRUE(found({x, 5, 2}, LayerMask::All(), false).empty());
        sensor->GetNode()->SetLayer(layer);
        EXPECT_THAT(found({x, 5, 2}, LayerMask{layer}), ElementsAre(sensor));
        EXPECT_TRUE(found({x - 10, 5, 2}, LayerMask::All()).empty());
        RunSteps(1);
    }
    // On a layer that meets none it may wait through steps too.
    for (int other = 0; other < LayerCount; ++other) Physics::SetLayersCollide(9, other, false);
    sensor->GetNode()->SetLayer(9);
    RunSteps(1);
    // No layer meets the sensor's now, so collisions have no need of its place, but a query after
    // these steps must still find it.
    ball->GetNode()->SetPosition({40, 5, 0});
    RunSteps(2);
    EXPECT_THAT(found({40, 5, 2}, LayerMask{9}), ElementsAre(sensor));
}

/// Far from the ground, where nothing has been near before.
constexpr float Afar = 3000;

TEST_F(PhysicsTest, StillsHoldWhatComesNearThemHoweverItCame) {
    // Put down from afar.
    AddBlock({Afar, 0, 0}, {4, 1, 4});
    const auto ball = AddBall({0, 0.5f, 0});
    RunSteps(5);
    // The ground ends 500 m from the origin, so only the new block can hold the ball here. Its top
    // at 0.5 and the radius of 0.5 give a rest at 1.
    ball->GetNode()->SetPosition({Afar, 3, 0});
    RunFor(2s);
    EXPECT_NEAR(ball->GetNode()->Position().y, 1, 0.02f);

    // Rolled fast over a floor of separate tiles.
    std::vector<Ref<BoxCollider>> tiles;
    // The first tile begins where the block ends, at Afar + 2, and the last ends at Afar + 62. At
    // 15 m/s the ball covers at most 45 m in 3 s, so it stays on them.
    for (int tile = 0; tile < 30; ++tile) tiles.push_back(AddBlock({Afar + 3 + tile * 2.0f, 0, 0}, {2, 1, 4}));
    ball->SetVelocity({15, 0, 0});
    RunFor(3s);
    EXPECT_GT(ball->GetNode()->Position().x, Afar + 15);
    EXPECT_NEAR(ball->GetNode()->Position().y, 1, 0.05f);

    // A wall put up beside it after it came, and a floor taken away under it.
    const Vec3 at = ball->GetNode()->Position();
    // The near face is 1.2 - 0.1 = 1.1 m away, so the ball's centre can go 0.6 m. Unhindered, 3
    // m/s could take it up to 3 m.
    AddBlock(at + Vec3(0, 1, 1.2f), {4, 2, 0.2f});
    ball->SetVelocity({0, 0, 3});
    RunFor(1s);
    EXPECT_LT(ball->GetNode()->Position().z, at.z + 0.61f);
    for (const auto& tile : tiles) DestroyNow(tile->GetNode());
    RunFor(1s);
    EXPECT_LT(ball->GetNode()->Position().y, -3);
}

// A body tumbling into a corner among several stills comes to the very same rest whatever else stands far off, and
// so however the stills are held.
TEST_F(PhysicsTest, WhatStandsFarOffChangesNothingOfATumbleAmongStills) {
    // Starts the engine anew for each run, so that only the far blocks differ. Each of the 11 near
    // blocks is followed by farOff far ones: a value of 5 puts 55 among them.
    const auto tumble = [&](int farOff) {
        RestartEngine();
        // Made in among the near ones, as the tree takes them in.
        int made = 0;
        const auto addNear = [&](Vec3 position, Vec3 size) {
            AddBlock(position, size);
            // The count runs on over all calls, so each far block gets its own place, on the two
            // sides in turn.
            for (int i = 0; i < farOff; ++i, ++made)
                AddBlock({(made % 2 ? -Afar : Afar) + float(made) * 5, 0, float(made % 7) * 40}, {3, 1, 3});
        };
        for (int x = 0; x < 3; ++x) {
            for (int z = 0; z < 3; ++z) addNear({x * 1.0f, 0.5f, z * 1.0f}, {1, 1, 1});
        }
        addNear({-0.7f, 1.5f, 1}, {0.4f, 3, 3});
        addNear({1, 1.5f, -0.7f}, {3, 3, 0.4f});
        const auto node = Node::Create("cube");
        node->SetPose({0.6f, 2.5f, 0.7f}, FromEuler(20, 35, 10));
        node->Add<BoxCollider>(Vec3(0.8f, 0.6f, 1.1f));
        const auto body = node->Add<RigidBody>(20);
        body->SetVelocity({-2, -1, -1.5f});
        body->SetAngularVelocity({3, 1, -2});
        RunFor(1.5s);
        return std::pair{node->Position(), node->Rotation()};
    };
    const auto alone = tumble(0);
    for (const int farOff : {1, 2, 5}) {
        SCOPED_TRACE(farOff);
        const auto among = tumble(farOff);
        // Compared without tolerance: solving the same contacts in another order could already
        // show in the last bits.
        EXPECT_EQ(among.first, alone.first);
        EXPECT_EQ(among.second, alone.second);
    }
}

// What came and went before, however far off, leaves no mark on how a scene plays: not on where its bodies come to
// rest, nor on the order in which they hear of what they touch.
TEST_F(PhysicsTest, WhatCameAndWentFarOffBeforeChangesNothingOfAScene) {
    // Heard must be set before anything touches, because the callbacks use it unchecked. One list
    // is shared by all listeners of a run, so it also keeps the order between nodes.
    struct Listener : Component {
        std::vector<std::string>* Heard = nullptr;
        void OnContactBegin(const Contact& contact) override {
            Heard->push_back(GetNode()->Name() + " touches " + contact.Other->GetNode()->Name());
        }
        void OnTriggerEnter(Ref<Collider> other) override {
            Heard->push_back(GetNode()->Name() + " meets " + other->GetNode()->Name());
        }
    };
    struct Outcome {
        std::vector<std::pair<Vec3, Quat>> Poses;
        std::vector<std::string> Heard;
        std::vector<std::string> Found;
    };
    const auto play = [&](int before, bool keepSome) {
        RestartEngine();
        Outcome outcome;
        // Far-off stills with bodies resting and rolling on them, run for a while, and then all or most gone.
        std::vector<Ref<Node>> far;
        for (int i = 0; i < before; ++i) {
            const Vec3 at{(i % 2 ? -Afar : Afar) + float(i) * 7, 0, float(i % 5) * 30};
            far.push_back(AddBlock(at, {6, 1, 6})->GetNode());
            far.push_back(AddBlock(at + Vec3(3, 1, 0), {2, 1, 2})->GetNode());
            const auto ball = AddBall(at + Vec3(float(i % 3) - 1, 1.2f + float(i % 4), 0.5f));
            ball->SetVelocity({1, 0, float(i % 3)});
            far.push_back(ball->GetNode());
        }
        RunFor(0.5s);
        for (std::size_t i = 0; i < far.size(); ++i) {
            // Three nodes were added for each i, so keeping every fourth of 24 leaves two slabs,
            // two smaller blocks and two balls. The slabs under those balls are gone, so they go
            // on falling far off while the scene plays.
            if (!keepSome || i % 4 != 0) DestroyNow(far[i]);
        }
        RunSteps(3);

        const auto named = [&](std::string name, Vec3 at, Vec3 size) {
            const auto box = AddBlock(at, size);
            box->GetNode()->SetName(std::move(name));
            return box;
        };
        // A floor of tiles whose seams run under what falls, a wall, and a trigger on the way.
        for (int x = 0; x < 3; ++x) {
            for (int z = 0; z < 3; ++z)
                named("tile " + std::to_string(x) + std::to_string(z), {float(x) * 2 - 2, 0.5f, float(z) * 2 - 2},
                      {2, 1, 2});
        }
        named("wall", {3.2f, 2, 0}, {0.4f, 3, 6});
        const auto gate = named("gate", {1.5f, 1.6f, 0}, {0.5f, 1, 3});
        gate->SetTrigger(true);
        gate->GetNode()->Add<Listener>()->Heard = &outcome.Heard;
        std::vector<Ref<Node>> bodies;
        for (int level = 0; level < 3; ++level) {
            // A stack that has to settle: the lowest box rests on the tiles' tops at 1, and each
            // further one starts 1 cm above the last and 5 cm to the side.
            const auto box = named("box", {0.05f * float(level), 1.5f + float(level) * 1.01f, 0}, Vec3(1));
            box->GetNode()->Add<RigidBody>(5);
            bodies.push_back(box->GetNode());
        }
        const auto pair = Node::Create("pair");
        pair->SetPose({-1.5f, 3, 1}, FromEuler(10, 30, 5));
        pair->Add<BoxCollider>(Vec3(0.6f, 0.3f, 1.2f));
        pair->AddChild("knob", {0, 0.4f, 0.5f})->Add<SphereCollider>(0.3f);
        pair->Add<RigidBody>(8)->SetVelocity({2, 0, -0.5f});
        bodies.push_back(pair);
        const auto ball = AddBall({-2, 1.3f, -1.9f}, 0.3f);
        ball->GetNode()->SetName("ball");
        ball->SetVelocity({4, 0, 2});
        bodies.push_back(ball->GetNode());
        for (const auto& body : bodies) body->Add<Listener>()->Heard = &outcome.Heard;
        RunFor(2s);
        for (const auto& body : bodies) outcome.Poses.emplace_back(body->Position(), body->Rotation());
        // Down the seams between the tiles and across the wall's face.
        for (const Ray& ray : {Ray{{0, 4, 1}, axis::Down}, Ray{{-1, 4, -1}, axis::Down}, Ray{{1, 1.2f, 1}, axis::Right},
                               Ray{{-1, 1.1f, -1}, {1, 0, 1}}}) {
            // A ray down a seam can meet several tiles at one distance, so this list also records
            // how ties are ordered.
            for (const RayHit& hit : Physics::RaycastAll(ray, 10))
                outcome.Found.push_back(hit.GetNode()->Name() + " " + std::to_string(hit.Distance));
            if (const auto hit = Physics::Raycast(ray, 10)) outcome.Found.push_back(hit->GetNode()->Name());
        }
        return outcome;
    };
    const Outcome first = play(0, false);
    // Without any events the comparison of what was heard would prove nothing.
    ASSERT_FALSE(first.Heard.empty());
    for (const auto& [before, keepSome] : {std::pair{3, false}, {8, false}, {8, true}}) {
        SCOPED_TRACE(testing::Message() << before << (keepSome ? " with some kept" : ""));
        const Outcome again = play(before, keepSome);
        EXPECT_EQ(again.Poses, first.Poses);
        EXPECT_EQ(again.Heard, first.Heard);
        EXPECT_EQ(again.Found, first.Found);
    }
}

TEST_F(PhysicsTest, AHingeStopsAtItsLimit) {
    const auto node = Node::Create("flap");
    node->SetPosition({0, 5, 0});
    // The box's centre is 1 m ahead of the node, where the hinge sits, so its weight turns the
    // flap. No other body is named, and the hinge holds to the world.
    node->Add<BoxCollider>(Vec3(1, 0.1f, 2), Vec3(0, 0, 1));
    node->Add<RigidBody>();
    const auto hinge = node->Add<HingeJoint>();
    hinge->SetLimits(-5, 30);
    RunFor(3s);
    EXPECT_NEAR(hinge->Angle(), 30, 1);
    // The node's own turn must agree with the angle that the joint tells, in sign as well as size.
    EXPECT_NEAR(node->Euler().x, 30, 1);
}

TEST_F(PhysicsTest, AWeldHoldsTwoBodiesAsOneAndABodyToTheWorld) {
    const auto body = [](std::string name, Vec3 at) {
        const auto node = Node::Create(std::move(name));
        node->SetPosition(at);
        node->Add<BoxCollider>(Vec3(0.5f));
        return node->Add<RigidBody>();
    };
    const auto hub = body("hub", {0, 20, 0});
    const auto rim = body("rim", {1, 20, 0});
    rim->GetNode()->SetActive(false);  // A joint reads its settings as it is enabled.
    rim->GetNode()->Add<WeldJoint>()->Connected = hub;
    rim->GetNode()->SetActive(true);
    const auto sign = body("sign", {5, 3, 0});
    // With Connected left unset, the weld holds the body to the world where it stands.
    sign->GetNode()->Add<WeldJoint>();
    RunFor(0.1s);
    // Only the hub is set turning, so the weld must carry the rim along.
    hub->SetAngularVelocity({0, 0, 3});
    RunFor(1s);

    EXPECT_LT(hub->GetNode()->Position().y, 17) << "The pair falls";
    EXPECT_GT(Length(hub->AngularVelocity()), 0.1f) << "and turns";
    // The rim's place in the hub's own frame must stay as it was at the start, however the pair
    // turns.
    const Vec3 held = hub->GetNode()->PointToLocal(rim->GetNode()->Position());
    EXPECT_NEAR(Distance(held, Vec3(1, 0, 0)), 0, 0.03f);
    EXPECT_NEAR(Distance(hub->GetNode()->DirectionToLocal(rim->GetNode()->Forward()), axis::Forward), 0, 0.02f);
    EXPECT_NEAR(Distance(sign->GetNode()->Position(), Vec3(5, 3, 0)), 0, 0.01f) << "The world holds the other";
}

TEST_F(PhysicsTest, ARagdollPosedWhileInactiveFallsAndComesToRest) {
    const auto limb = [](Ref<Node> parent, Vec3 at, float length, float mass) {
        const auto bone = parent->AddChild("bone", at);
        // A negative length makes the bone hang down from its node: the centre lies at half of it,
        // and the height is its absolute value.
        bone->Add<CapsuleCollider>(mass > 10 ? 0.15f : 0.07f, std::abs(length), Vec3(0, length / 2, 0));
        bone->Add<RigidBody>(mass)->SetAngularDrag(1);
        // The first bone's parent has no body, so it gets no joint; each later one is joined to
        // the bone above. The rest pose is captured while the doll stands as built, before the
        // test turns it.
        if (const auto above = parent->Get<RigidBody>()) {
            const auto joint = bone->Add<RagdollJoint>();
            joint->Connected = above;
            joint->CaptureRestPose();
        }
        return bone;
    };
    const auto doll = Spawn(Template("doll", [&](Ref<Node> root) {
        // Inactive while it is built, so no joint is enabled before Connected and the rest pose
        // are set.
        root->SetActive(false);
        const auto hips = limb(root, {0, 3, 0}, 0.3f, 14);
        const auto chest = limb(hips, {0, 0.3f, 0}, 0.35f, 16);
        limb(chest, {0, 0.36f, 0}, 0.25f, 5);
        for (const float side : {-1, 1}) {
            limb(limb(hips, {side * 0.1f, 0, 0}, -0.45f, 8), {0, -0.45f, 0}, -0.45f, 5);
            limb(limb(chest, {side * 0.26f, 0.3f, 0}, -0.3f, 3), {0, -0.3f, 0}, -0.3f, 2);
        }
    }));
    const auto bodies = doll->GetAllInChildren<RigidBody>(Inactive::Include);
    // Turns the first bone, and with it the whole figure, since the other bones hang below it.
    // This pose and the speeds set next must both survive the activation.
    doll->Child(0)->SetLocalEuler({25, 0, 10});
    for (const auto& body : bodies) body->SetVelocity({4, 0, 0});
    doll->SetActive(true);
    RunFor(5s);
    EXPECT_GT(bodies[0]->GetNode()->Position().x, 2);
    for (const auto& body : bodies) {
        EXPECT_LT(Length(body->Velocity()), 0.02f);
        // Admits heights from 0 to 0.5: no bone may sink through the ground or stay propped up.
        EXPECT_NEAR(body->WorldCenterOfMass().y, 0.25f, 0.25f);
    }
}

}  // namespace

TEST_F(PhysicsTest, AWalkersSensorMeetsASleepingBodyWhateverTheFrameLengths) {
    // As the hero's sensor walks up to a parked car: a ball of a capsule on a body moved by hand, beside a low box
    // on a body that has gone to sleep, under frames shorter than a step, longer ones and a mix.
    using namespace std::chrono_literals;
    const std::vector<std::vector<Duration>> timings{
        {1s / 144.0}, {1s / 60.0}, {0.05s}, {0.25s}, {1s / 144.0, 0.04s, 1s / 60.0, 0.3s}};
    for (const auto& frames : timings) {
        SCOPED_TRACE(frames.front().count());
        const auto car = AddBlock({0, 0.6f, 0}, {1.9f, 0.6f, 4.4f});
        car->GetNode()->Add<RigidBody>(1000.f);
        // The box starts with its underside 0.3 m up, so it falls, settles and goes to sleep in
        // this time.
        RunFor(3s);
        ASSERT_TRUE(car->GetNode()->Get<RigidBody>()->IsSleeping());

        const auto walker = AddBall({4, 0.5f, 0}, 0.3f);
        walker->SetKinematic(true);
        const auto sensor = walker->GetNode()->AddChild("sensor", {0, -0.5f, 0});
        // The height is twice the radius, so this is a ball centred 1.2 m up. At the box's top,
        // 0.6 m up, it still reaches about 1 m to each side.
        sensor->Add<CapsuleCollider>(1.2f, 2.4f, axis::Up * 1.2f)->SetTrigger(true);
        const auto stays = sensor->Add<StayCounter>();
        // At 1.5 m/s from 3 m off the box's side to 0.5 m off it, where the ball reaches well over it.
        for (std::size_t i = 0; walker->GetNode()->Position().x > 1.45f; ++i) {
            const Duration frame = frames[i % frames.size()];
            // The move is as long as the frame is. At 1/144 s several moves go by between two
            // steps, while at 0.25 s one move is followed by about 12 steps.
            walker->GetNode()->SetPosition(walker->GetNode()->Position() - Vec3(1.5f * frame.count(), 0, 0));
            RunFrameOf(frame);
        }
        const int before = stays->Stays;
        RunSteps(3);
        // Both stand still now and the box sleeps, yet each step must still bring a stay.
        EXPECT_EQ(stays->Stays - before, 3);
        DestroyNow(walker->GetNode());
        DestroyNow(car->GetNode());
        RunSteps(1);
    }
}

/// Notes the time of each step and where the bodies stand after it.
struct StepLog : Component {
    std::vector<float> Times;
    std::vector<float> Poses;

    void OnStep() override {
        Times.push_back(Time::Now());
        // Places are appended in the order in which FindAll gives the bodies, so two logs match
        // only if that order is the same too.
        for (const auto& body : Scenes::FindAll<RigidBody>()) {
            const Vec3 at = body->GetNode()->Position();
            Poses.insert(Poses.end(), {at.x, at.y, at.z});
        }
    }
};

/// A heap of crates and balls tumbling onto a floor, whose many contacts the solver takes in some order.
void BuildHeap(int crates) {
    Node::Create("floor")->Add<BoxCollider>(Vec3(40, 1, 40))->GetNode()->SetPosition({0, -0.5f, 0});
    for (int i = 0; i < crates; ++i) {
        const auto crate = Node::Create("crate");
        crate->SetPosition({0.3f * float(i % 3), 0.6f + 1.1f * float(i), 0.2f * float(i % 2)});
        crate->SetRotation(AngleAxis(17.0f * float(i), axis::Up));
        crate->Add<BoxCollider>(Vec3(1));
        crate->Add<RigidBody>(10);
        const auto ball = Node::Create("ball");
        // The ball's centre is at most 0.3 m from the crate's side, less than its radius of 0.4,
        // so the two start overlapping and are pushed apart.
        ball->SetPosition(crate->Position() + Vec3(0.8f, 0.3f, 0));
        ball->Add<SphereCollider>(0.4f);
        ball->Add<RigidBody>(2);
    }
}

// Neither the clock nor the solver may keep traces of the scenes before, or a match played after another would not
// run as the same match played first.
TEST_F(PhysicsTest, ASceneRunsToTheLastBitAsItDidFirstWhateverRanBefore) {
    Scenes::Register("Heap", [] {
        BuildHeap(6);
        Node::Create("log")->Add<StepLog>();
    });
    Scenes::Register("Other", [] { BuildHeap(9); });
    const auto play = [&] {
        Scenes::Load("Heap");
        RunFrames(1);
        const auto log = Scenes::Find<StepLog>();
        RunFrames(150);
        // The pair holds copies, which outlive the log when the next scene is loaded.
        return std::pair(log->Times, log->Poses);
    };
    const auto first = play();
    Scenes::Load("Other");
    RunFrames(31);  // Not a whole number of steps, and the crates still tumble.
    const auto again = play();
    ASSERT_EQ(first.first.size(), again.first.size());
    EXPECT_EQ(first.first, again.first) << "The steps come at the same moments of the scene's own time";
    EXPECT_EQ(first.second, again.second) << "Every body stands where it stood, to the last bit";
}
