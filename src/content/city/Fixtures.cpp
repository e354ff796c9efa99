/*
 * Puts loose props and traffic lights into the scene. AddProp looks up a row of PropKinds, shares
 * one mesh per kind and gives the node a collider and the component that lets it be knocked over.
 * AddTrafficLights goes over the crossings, gathers the streets that meet at each as Approaches
 * and calls AddSignal once for each of the two directions. Posts, camera shapes, lamps and stop
 * boxes are all placed from those same Approaches, which keeps them in line.
 */
#include "content/city/Fixtures.h"

#include "content/kit/Models.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/core/Layers.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/vehicles/traffic/TrafficLight.h"

using namespace engine;

namespace content {

namespace city {
namespace {

using namespace palette;

struct PropKind {
    // Also the key, after "Prop", under which the mesh is shared, so names must differ. "Board" is
    // taken by the turning sign's board.
    const char* Name;
    Vec3 Size;  ///< Of its collider, which stands on the ground.
    void (*Model)(MeshBuilder&);
    float SeenWithin = 110;
};

// AddProp indexes this by the value of Prop, so the rows must keep that enum's order.
constexpr PropKind PropKinds[] = {
    {"Lamp",
     {0.3f, 6, 0.3f},
     [](MeshBuilder& m) {
         // The arm and head reach out along +z, which is over the road for a lamp on a pavement.
         // The collider covers the post alone.
         m.Paint(Forest)
             .Cone({}, {0, 0.9f, 0}, 0.17f, 0.1f, 5)
             .Cone({0, 0.9f, 0}, {0, 5.7f, 0}, 0.08f, 0.06f, 4)
             .Beam({0, 5.6f, 0}, {0, 6.2f, 1.3f}, Vec2(0.09f));
         m.TaperedBox({0, 6.12f, 1.6f}, {0.42f, 0.9f}, {0.2f, 0.6f}, 0.16f)
             .Paint(Headlight)
             .Box({0, 6.08f, 1.6f}, {0.3f, 0.08f, 0.65f});
     },
     170},
    {"Bench",
     {1.8f, 0.85f, 0.55f},
     [](MeshBuilder& m) {
         m.Paint(Wood).Box({0, 0.45f, 0.03f}, {1.8f, 0.06f, 0.48f}).Box({0, 0.74f, -0.24f}, {1.8f, 0.28f, 0.05f});
         m.Paint(Charcoal).BothSides([&] {
             m.Box({0.75f, 0.22f, 0}, {0.07f, 0.44f, 0.45f}).Box({0.75f, 0.6f, -0.28f}, {0.07f, 0.55f, 0.05f});
         });
     }},
    {"Hydrant",
     {0.36f, 0.8f, 0.36f},
     [](MeshBuilder& m) {
         m.Paint(Red)
             .Lathe({}, axis::Up, {{0.2f, 0}, {0.13f, 0.1f}, {0.13f, 0.58f}, {0.18f, 0.62f}, {0, 0.82f}}, 6)
             .Paint(Pearl)
             .Cylinder({-0.23f, 0.45f, 0}, {0.23f, 0.45f, 0}, 0.07f, 5);
     }},
    {"Bin",
     {0.55f, 0.95f, 0.55f},
     [](MeshBuilder& m) {
         m.Paint(Teal)
             .Cone({}, {0, 0.85f, 0}, 0.24f, 0.3f, 7)
             .Paint(Charcoal)
             .Cone({0, 0.85f, 0}, {0, 0.98f, 0}, 0.33f, 0.2f, 7);
     }},
    {"Crate", Vec3(1.1f),
     [](MeshBuilder& m) {
         m.Paint(Wood)
             .Box({0, 0.55f, 0}, Vec3(1.04f))
             .Paint(DarkWood)
             .Box({0, 0.08f, 0}, {1.1f, 0.16f, 1.1f})
             .Box({0, 0.98f, 0}, {1.1f, 0.16f, 1.1f});
     }},
    {"Barrel",
     {0.65f, 1, 0.65f},
     [](MeshBuilder& m) {
         m.Paint(Blue).Cylinder({}, axis::Up, 0.33f, 8).Paint(White).Cylinder({0, 0.38f, 0}, {0, 0.62f, 0}, 0.34f, 8);
     }},
    {"TurningSign",
     {0.55f, 1.6f, 0.55f},
     [](MeshBuilder& m) {
         // Just the foot and pole: the board is a model of its own, so that it can turn while
         // these stand still.
         m.Paint(Charcoal).Cone({}, {0, 0.15f, 0}, 0.3f, 0.08f, 6).Cylinder({}, {0, 1.6f, 0}, 0.03f, 4);
     }},
};

/// One turn of the node "Board" every two seconds.
AnimationGraphPtr TurningGraph() {
    static const AnimationGraphPtr graph = [] {
        constexpr float Period = 2;
        // Must match the name of the node that AddTurningBoard creates.
        AnimationTrack board{.Target = "Board"};
        // Keys every quarter turn, because 0 and 360 degrees are the same rotation and blending
        // straight between them would not move the board. The last key equals the first, so the
        // loop has no jump.
        for (const float share : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            board.Rotation.push_back({share * Period, FromEuler(0, share * 360, 0)});
        }
        const auto clip = std::make_shared<AnimationClip>(
            AnimationClip{.Name = "Turn", .Length = Period, .Loops = true, .Tracks = {board}});
        const AnimationState turn{.Name = "Turn", .Clips = {{clip}}};
        return std::make_shared<AnimationGraph>(AnimationGraph{{}, {{{turn}}}});
    }();
    return graph;
}

/// A shop's board that turns in the wind.
Ref<Animator> AddTurningBoard(Ref<Node> stand, float seenWithin) {
    const MeshPtr mesh = SharedMesh("PropBoard", [] {
        MeshBuilder board("Board");
        board.Paint(Red).Box({0, 1.1f, 0}, {0.55f, 0.85f, 0.08f}).Paint(White).Box({0, 1.1f, 0}, {0.4f, 0.3f, 0.1f});
        return board.Build();
    });
    AddModel(stand, "Board", mesh, materials::Matte())->MaxDistance = seenWithin;
    return stand->Add<Animator>(TurningGraph());
}

constexpr float SignalHeight = 5.4f;
constexpr float SignalRange = 150;

/// Where a street's traffic waits, facing the crossing, in the middle of the road.
struct Approach {
    // Relative to the crossing, because the light's node stands there.
    Site StopLine;
    float HalfWidth;

    // To the right of the road's middle, over the arriving lanes: a half width of 7 m gives 2.8 m.
    Vec3 Signal() const { return StopLine.At({HalfWidth * 0.4f, SignalHeight, 0}); }
};

/// Metres around a post and its arm that the camera sees.
constexpr float SignalReach = 0.15f;
constexpr Vec3 SignalHead{0.55f, 1.4f, 0.3f};

/// The camera sees the posts, arms and heads, and fades them, lamps and all, when they loom in its view.
void AddSignalShapes(Ref<Node> posts, const std::vector<Approach>& approaches) {
    posts->SetLayer(game::layers::CameraOnly);
    for (const Approach& approach : approaches) {
        // The post's foot is 0.7 m outside the road's edge. AddSignalPosts works out the same
        // point, so change both together.
        const Vec3 foot = approach.StopLine.At({approach.HalfWidth + 0.7f, 0, 0});
        const float height = SignalHeight + 0.2f;
        posts->Add<CapsuleCollider>(SignalReach, height, foot + axis::Up * (height / 2));
        // The collider's box is not turned, so the head's size is turned instead, and abs removes
        // the signs: facing east, 0.55 x 1.4 x 0.3 becomes 0.3 x 1.4 x 0.55. Including the post's
        // top then stretches the box along the arm.
        Bounds arm = Bounds::Around(approach.Signal(), glm::abs(approach.StopLine.Rotation() * SignalHead));
        arm.Include(Bounds::Around(foot + axis::Up * SignalHeight, Vec3(2 * SignalReach)));
        posts->Add<BoxCollider>(arm.Size(), arm.Center());
    }
    posts->Add<game::TransparentCollision>();
}

Ref<Node> AddSignalPosts(Ref<Node> light, const std::vector<Approach>& approaches) {
    MeshBuilder posts("Signal");
    for (const Approach& approach : approaches) {
        const Vec3 foot = approach.StopLine.At({approach.HalfWidth + 0.7f, 0, 0});
        posts.Paint(Charcoal)
            .Cylinder(foot, foot + axis::Up * (SignalHeight + 0.2f), 0.1f, 5)
            .Beam(foot + axis::Up * SignalHeight, approach.Signal(), Vec2(0.12f));
        // The head is drawn in the approach's own space, where arriving drivers are on the -z
        // side. The black panel at -0.16 lies just in front of the head's face at -0.15.
        posts.At(approach.Signal(), {0, approach.StopLine.Yaw, 0}, [&] {
            posts.Paint(Amber).Box({}, SignalHead).Paint(Black).Panel({0, 0, -0.16f}, axis::Back, {0.42f, 1.28f});
        });
    }
    const Ref<MeshRenderer> model = AddModel(light, "Posts", posts.Build());
    model->MaxDistance = SignalRange;
    AddSignalShapes(model->GetNode(), approaches);
    return model->GetNode();
}

/// The lights of one street at one crossing.
void AddSignal(Ref<Node> parent, Vec3 crossing, const std::vector<Approach>& approaches, bool redFirst) {
    using game::TrafficLightColor;
    const Ref<Node> node = parent->AddChild("TrafficLight", crossing);
    const Ref<Node> posts = AddSignalPosts(node, approaches);
    const Ref<Node> stop = node->AddChild("Stop");
    stop->SetLayer(game::layers::TrafficPseudoObstacles);
    for (const auto& [line, halfWidth] : approaches) {
        // The box covers the arriving half of the road alone, so traffic leaving the crossing is
        // not held: a half width of 7 m gives a box 5.5 m wide, from 0.75 to 6.25 m right of the
        // middle.
        stop->Add<BoxCollider>(glm::abs(line.Rotation() * Vec3(halfWidth - 1.5f, 3, 0.5f)),
                               line.At({halfWidth / 2, 1.5f, 0}))
            ->SetTrigger(true);
    }

    const auto light = node->Add<game::TrafficLight>();
    light->RedFirst = redFirst;
    for (const TrafficLightColor color :
         {TrafficLightColor::Red, TrafficLightColor::Yellow, TrafficLightColor::Green}) {
        // Both the lamp's paint and its height rely on red, yellow and green being 0, 1 and 2: red
        // sits 0.42 m above the head's middle, green as far below.
        const int index = static_cast<int>(color);
        MeshBuilder lamps("Lamps");
        lamps.Paint(std::array{TailLight, Amber, SignalGreen}[index]);
        for (const Approach& approach : approaches)
            lamps.Sphere(approach.Signal() + approach.StopLine.Rotation() * Vec3(0, 0.42f * float(1 - index), -0.14f),
                         0.19f, 6);
        const Ref<MeshRenderer> lit = AddModel(posts, "Lamps", lamps.Build(), materials::Glow());
        lit->MaxDistance = SignalRange;
        lit->CastsShadow = false;
        light->LightAndObjects.push_back({color, color == TrafficLightColor::Yellow ? 2.0f : 10.0f, {lit->GetNode()}});
        // The stop boxes belong to red and yellow but not to green. back() is the entry just
        // added, so this has to follow the push.
        if (color != TrafficLightColor::Green) light->LightAndObjects.back().Objects.push_back(stop);
    }
}

}  // namespace

void AddProp(Ref<Node> parent, const PlacedProp& prop) {
    const PropKind& kind = PropKinds[static_cast<std::size_t>(prop.Kind)];
    const MeshPtr mesh = SharedMesh(std::string("Prop") + kind.Name, [&] {
        MeshBuilder model(kind.Name);
        kind.Model(model);
        return model.Build();
    });
    const Ref<MeshRenderer> model = AddModel(parent, kind.Name, mesh, materials::Matte());
    model->MaxDistance = kind.SeenWithin;
    const Ref<Node> node = model->GetNode();
    node->SetPose(prop.Where.Position, prop.Where.Rotation());
    node->SetLayer(game::layers::SmallDynamic);
    if (prop.Kind == Prop::Barrel) {  // So that it rolls.
        // The collider is made from the drawn mesh, so a change to the barrel's model also changes
        // how it rolls.
        node->Add<MeshCollider>(std::make_shared<TriangleMesh>(mesh->ToTriangles()), true);
    } else {
        node->Add<BoxCollider>(kind.Size, axis::Up * (kind.Size.y / 2));
    }
    const auto loose = node->Add<game::PseudoDynamicObject>();
    if (prop.Kind == Prop::TurningSign) loose->animation = AddTurningBoard(node, kind.SeenWithin);
    // Props are too thin to push the camera about, so they fade where they stand in its way or it comes into them.
    node->Add<game::TransparentCollision>();
}

void AddTrafficLights(Ref<Node> parent) {
    constexpr int Lines = BlocksAcross + 1;
    for (int i = 0; i < Lines * Lines; ++i) {
        const Vec3 crossing = Crossing(i % Lines, i / Lines);
        // The first list holds the approaches along z, the second those along x.
        std::array<std::vector<Approach>, 2> byStreet;
        bool onAvenue = false;
        for (const Street& street : Streets()) {
            // An exact comparison, which needs the streets' ends to be the very values that
            // Crossing returns.
            if (street.From != crossing && street.To != crossing) continue;
            const bool arrives = street.To == crossing;
            // Streets run north or east, so the direction is reversed for one that starts here;
            // heading then points into the crossing either way.
            const Vec3 heading = Normalized(street.To - street.From) * (arrives ? 1.0f : -1.0f);
            const float back = (arrives ? street.ToClearance : street.FromClearance) + PavementWidth + 0.5f;
            byStreet[heading.x != 0].push_back({{-heading * back, Yaw(heading)}, street.HalfWidth()});
            // One street with more than one lane each way is enough to give the whole crossing
            // lights, its narrower streets included.
            onAvenue |= street.Lanes > 1;
        }
        if (!onAvenue) continue;
        AddSignal(parent, crossing, byStreet[0], false);
        // The two directions get opposite values of redFirst, so that they do not start on the
        // same colour.
        AddSignal(parent, crossing, byStreet[1], true);
    }
}

}  // namespace city

}  // namespace content
