/*
 * Renders small scenes at 320 by 180 pixels and checks the colours that come out at chosen points
 * of the world. The fixture holds the main camera; its helpers put meshes in front of it, and Seen
 * draws a frame, projects a world point to a pixel with that camera and reads the pixel back for
 * Shows to compare. As a look draws a frame, the order of looks matters where the renderer keeps
 * something from the frame before, as with far shapes. Several tests repeat their checks for
 * static and moving pieces or at several quality levels.
 */
#include "engine/physics/Collider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lines.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Compares red, green and blue as a distance and leaves alpha out. The limit of 0.05 is about 13
// steps of 255, enough for rounding and filtering.
MATCHER_P(Shows, expected, "") {
    const Color off = arg - expected;
    *result_listener << fmt::format("({}, {}, {})", arg.R, arg.G, arg.B);
    return Length(Vec3(off.R, off.G, off.B)) < 0.05f;
}

MaterialPtr Unlit(Color tint) { return Share(Material{.Tint = tint, .Lit = false}); }

/// A camera at the origin that looks along z into blackness.
class Drawing : public EngineTest {
public:
    Drawing() {
        Platform::Device().ScreenSize = {320, 180};
        Eye->IsMain = true;
        Eye->Clears = Camera::Backdrop::Solid;
    }

    // A null shape gives a node with nothing to draw, which some tests use as a carrier for a
    // collider, a light or a sprite.
    Ref<MeshRenderer> Place(MeshPtr shape, Vec3 position, MaterialPtr material = {}, Vec3 scale = Vec3(1)) {
        const Ref<Node> node = Node::Create("Thing");
        node->SetPosition(position);
        node->SetLocalScale(scale);
        return node->Add<MeshRenderer>(shape, material);
    }

    /// Draws a frame and gives its colour where the point appears.
    Color Seen(Vec3 point) {
        const Texture frame = DrawFrame();
        const Vec3 pixel = Eye->WorldToScreen(point);
        // WorldToScreen counts y from the bottom and the frame counts rows from the top: y = 90.5
        // is read from row 180 - 1 - 90 = 89. The point must be on the screen, as the range is not
        // checked here.
        return frame.At(int(pixel.x), frame.Height - 1 - int(pixel.y));
    }

    /// A grey floor under a sun slanting along x, seen from above at 45 degrees: the stage for the shadow tests.
    void LookDownOnASunlitFloor() {
        Eye->GetNode()->SetPose({0, 8, -8}, FromEuler(45, 0, 0));
        const auto sun = Node::Create("Sun")->Add<Light>();
        sun->Type = Light::Kind::Sun;
        // The light moves as far along x as it falls, so casters at (-3, 3, 0) and at (-10, 10, 0)
        // both throw their shadow on the origin.
        sun->GetNode()->SetForward({1, -1, 0});
        Place(primitives::Plane(), {}, Share(Material{.Tint = colors::Grey}), Vec3(4))->Static = true;
    }

    Ref<Camera> Eye = Node::Create("Eye")->Add<Camera>();
};

TEST_F(Drawing, ScreenPointsRaysAndTheFrustumAgree) {
    Eye->GetNode()->SetPose({300, 20, -400}, FromEuler(20, 130, 0));
    // The right half of the screen has its middle at (240, 90). A point to the right of the axis
    // and above it must land beyond both numbers.
    Eye->Viewport = {{0.5f, 0}, {0.5f, 1}};
    Eye->NearClip = 0.01f;
    Eye->FarClip = 650;
    for (const bool orthographic : {false, true}) {
        Eye->Orthographic = orthographic;
        const Vec3 point = Eye->GetNode()->PointToWorld({1, 2, 10});
        const Vec3 pixel = Eye->WorldToScreen(point);
        EXPECT_GT(pixel.x, 240);
        EXPECT_GT(pixel.y, 90);
        // The way back needs the depth in the pixel's z; x and y alone would fit a whole ray of
        // points.
        EXPECT_THAT(Eye->ScreenToWorld(pixel), IsNear(point, 0.01));
        const Ray ray = Eye->ScreenPointToRay(pixel);
        // Going the plain distance along the ray reaches the point only if the direction has unit
        // length.
        EXPECT_THAT(ray.PointAt(Distance(ray.Origin, point)), IsNear(point, 0.01));
        for (const float ahead : {-1, 1, 649, 651}) {
            EXPECT_EQ(Eye->ViewFrustum().Contains(Eye->GetNode()->PointToWorld({0, 0, ahead})),
                      ahead > 0 && ahead < 650);
        }
    }
}

TEST_F(Drawing, MaterialsBlendOverWhatIsBehindAndFadeIntoFog) {
    Place(primitives::Quad(), {0, 0, 20}, Unlit(colors::Blue), Vec3(10));
    const auto front = Place(primitives::Quad(), {0, 0, 10});
    // A quarter of red over blue leaves 0.25 red and 0.75 blue, half of red added leaves the blue
    // whole, and a cutout at 0.4 is dropped, so that the quad behind shows.
    const std::pair<Material, Color> cases[] = {
        {{.Tint = colors::Red}, colors::Red},
        {{.Tint = colors::Red.WithAlpha(0.25f)}, {0.25f, 0, 0.75f}},
        {{.Tint = colors::Red.WithAlpha(0.5f), .Blending = Blend::Additive}, {0.5f, 0, 1}},
        {{.Tint = colors::Red.WithAlpha(0.4f), .Blending = Blend::Cutout}, colors::Blue},
        {{.Tint = colors::Red, .Emission = colors::Green}, {1, 1, 0}},
    };
    for (auto [material, expected] : cases) {
        material.Lit = false;
        front->OwnMaterial() = material;
        EXPECT_THAT(Seen({0, 0, 10}), Shows(expected));
    }

    // The front quad goes behind the blue one, which lies at 20, halfway between the fog's start
    // and end, and so is mixed half and half with white.
    front->GetNode()->SetPosition({0, 0, 30});
    Graphics::Air() = {.Fog = true, .FogColor = colors::White, .FogStart = 10, .FogEnd = 30};
    EXPECT_THAT(Seen({0, 0, 20}), Shows(Color{0.5f, 0.5f, 1}));
    // At 30 the fog is complete and the blue quad is in the way, so red needs both Fogged off and
    // OnTop on.
    front->OwnMaterial() = {.Tint = colors::Red, .Lit = false, .Fogged = false, .OnTop = true};
    EXPECT_THAT(Seen({0, 0, 30}), Shows(colors::Red));
}

// The planes are one centimetre apart, seen from 150 up, and the far clip is 65,000 times the near
// one, which strains the precision of the depth buffer. The pixels are compared exactly, so a
// single spot of black road showing through fails the test.
TEST_F(Drawing, PaintStaysOverTheRoadFromHighAbove) {
    Eye->NearClip = 0.01f;
    Eye->FarClip = 650;
    Eye->GetNode()->SetPose({13, 150, 7}, FromEuler(70, 20, 0));
    Place(primitives::Plane(), {}, Unlit(colors::Black), Vec3(100));
    Place(primitives::Plane(), {0, 0.01f, 0}, Unlit(colors::White), Vec3(90));
    EXPECT_THAT(DrawFrame().Pixels, testing::Each(colors::White.Packed()));
}

TEST_F(Drawing, WithoutFogTheGroundEndsAtTheReachWhetherMergedOrNot) {
    // The red ground runs on past the far clip and is cut within the piece, while the green patch
    // lies wholly before it. The looks at 30 and 70 fall on either side of the reach.
    Eye->FarClip = 50;
    Eye->GetNode()->SetRotation(FromEuler(5, 0, 0));
    for (const bool isStatic : {true, false}) {
        SCOPED_TRACE(isStatic);
        const auto crossing = Place(primitives::Plane(), {0, -2, 0}, Unlit(colors::Red), Vec3(20));
        const auto within = Place(primitives::Plane(), {8, -1.9f, 30}, Unlit(colors::Green), Vec3(0.4f));
        crossing->Static = within->Static = isStatic;
        EXPECT_THAT(Seen({0, -2, 30}), Shows(colors::Red));
        EXPECT_THAT(Seen({0, -2, 70}), Shows(colors::Black));
        EXPECT_THAT(Seen({8, -1.9f, 30}), Shows(colors::Green));
        Destroy(crossing->GetNode());
        Destroy(within->GetNode());
        DrawFrame();
    }
}

TEST_F(Drawing, StaticsAreMergedAndCopiesInstancedYetEachPieceCanBeSwitched) {
    // Sharing one material and one mesh is what lets the four quads go out in a single draw call.
    const MaterialPtr red = Unlit(colors::Red);
    for (const bool isStatic : {true, false}) {
        SCOPED_TRACE(isStatic);
        std::vector<Ref<MeshRenderer>> pieces;
        for (const float x : {1, 3, 5, 7}) {
            pieces.push_back(Place(primitives::Quad(), {x, 0, 10}, red));
            pieces.back()->Static = isStatic;
        }
        DrawFrame();
        EXPECT_EQ(Graphics::LastFrameStats().DrawCalls, 1);

        pieces[0]->GetNode()->SetActive(false);
        pieces[1]->MaxDistance = 5;
        pieces[2]->OwnMaterial().Tint = colors::Green;
        EXPECT_THAT(Seen({1, 0, 10}), Shows(colors::Black));
        EXPECT_THAT(Seen({3, 0, 10}), Shows(colors::Black));
        EXPECT_THAT(Seen({5, 0, 10}), Shows(colors::Green));
        EXPECT_THAT(Seen({7, 0, 10}), Shows(colors::Red));
        pieces[2]->SetMaterial(0, red);
        pieces[3]->SetMaterial(0, Unlit(colors::Blue));
        EXPECT_THAT(Seen({5, 0, 10}), Shows(colors::Red));
        EXPECT_THAT(Seen({7, 0, 10}), Shows(colors::Blue));

        // A negative scale on one axis reverses the winding of the triangles, so culling must
        // allow for it or the piece vanishes.
        pieces[0]->GetNode()->SetLocalScale({-1, 1, 1});
        pieces[0]->GetNode()->SetActive(true);
        pieces[3]->GetNode()->SetLayer(5);
        // The mask stays on for the second round, whose pieces are new nodes and are seen until
        // they too change layer.
        Eye->Layers = ~LayerMask{5};
        EXPECT_THAT(Seen({1, 0, 10}), Shows(colors::Red)) << "A mirrored piece keeps its front";
        EXPECT_THAT(Seen({7, 0, 10}), Shows(colors::Black));
        for (const auto& piece : pieces) DestroyNow(piece->GetNode());
    }
}

TEST_F(Drawing, MergedPiecesShowEveryFaceThatTheEyeComesRoundTo) {
    const auto box = Place(primitives::Cube(), {0, 0, 0}, Unlit(colors::Red), Vec3(2));
    const auto mirrored = Place(primitives::Cube(), {6, 0, 0}, Unlit(colors::Green), {-2, 2, 2});
    const auto sheet = Place(primitives::Quad(), {-6, 0, 0},
                             Share(Material{.Tint = colors::Blue, .Lit = false, .TwoSided = true}), Vec3(2));
    for (const auto& piece : {box, mirrored, sheet}) piece->Static = true;
    const Vec3 sides[] = {axis::Right, -axis::Right, axis::Up, -axis::Up, axis::Forward, -axis::Forward};
    for (const auto& [piece, color] : {std::pair(box, colors::Red), {mirrored, colors::Green}, {sheet, colors::Blue}}) {
        for (const Vec3 side : sides) {
            // The sheet lies flat across z, so from the other four sides it is edge on and has
            // nothing to show.
            if (piece == sheet && side.z == 0) continue;
            SCOPED_TRACE(fmt::format("{} from {} {} {}", piece->GetNode()->Position().x, side.x, side.y, side.z));
            const Vec3 middle = piece->GetNode()->Position();
            // Near the face, where the other pieces are out of sight, and then from further along the same side.
            for (const float away : {1.5f, 4.0f}) {
                Eye->GetNode()->SetPosition(middle + side * away);
                // The up direction must not run along the view, so looks straight up or down take
                // Forward instead.
                Eye->GetNode()->SetForward(-side, side.y == 0 ? axis::Up : axis::Forward);
                EXPECT_THAT(Seen(middle), Shows(color));
            }
        }
    }
}

/// A long strip of ground from z = 0 to 60, made of many small quads.
MeshPtr Strip() {
    Mesh strip{.Name = "Strip"};
    for (float z = 0; z < 60; z += 4) {
        const auto first = std::uint32_t(strip.Vertices.size());
        for (const Vec2 corner : {Vec2(-10, z), Vec2(-10, z + 4), Vec2(10, z), Vec2(10, z + 4)})
            strip.Vertices.push_back({.Position = {corner.x, 0, corner.y}});
        // Both triangles turn the same way, clockwise seen from above with x to the right and z
        // away, so the ground faces up.
        for (const std::uint32_t corner : {0, 1, 2, 2, 1, 3}) strip.Indices.push_back(first + corner);
    }
    return Share(std::move(strip));
}

TEST_F(Drawing, AMergedPieceShowsWholeWhileItsNearestPartIsInRange) {
    const auto ground = Place(Strip(), {0, -2, 0}, Unlit(colors::Red));
    ground->Static = true;
    // The strip begins right under the eye, 2 below it, so its nearest part is within 5. The point
    // at z = 40 is far outside and must show all the same.
    ground->MaxDistance = 5;
    EXPECT_THAT(Seen({0, -2, 40}), Shows(colors::Red));
    ground->GetNode()->SetActive(false);
    // Now the nearest part, at 2, is too close, and the whole strip goes, even the point at z =
    // 40.
    ground->MinDistance = 3;
    ground->GetNode()->SetActive(true);
    EXPECT_THAT(Seen({0, -2, 40}), Shows(colors::Black));
}

TEST_F(Drawing, SkinFollowsItsBonesWhereverTheyAreMoved) {
    Mesh mesh = *primitives::Cube();
    mesh.Bones = {{"Hips"}, {"Head"}};
    // The vertices hang half on bone 0 and half on bone 1, so the cube is drawn midway between
    // them: Hips at (3, 0, 10) and Head 4 above put it at (3, 2, 10).
    mesh.Skin.assign(mesh.Vertices.size(), {{0, 1}, 0.5f});
    const Ref<Node> original = Template("Figure", [&](Ref<Node> root) {
        root->AddChild("Hips")->AddChild("Head", {0, 4, 0});
        root->Add<SkinnedRenderer>(Share(mesh), Unlit(colors::Red))->Skeleton = root;
    });
    const Ref<Node> figure = Spawn(original, {0, 0, -50}, {});
    const Ref<Node> hips = figure->Find("Hips");
    // The hips leave the figure, which stays behind the eye at z = -50, so the cube comes into
    // view only if the skin follows the bones and not the figure.
    hips->SetParent({});
    hips->SetPosition({3, 0, 10});
    figure->Get<SkinnedRenderer>()->Shape = Share(mesh);
    EXPECT_THAT(Seen({3, 2, 10}), Shows(colors::Red));

    // The offset must carry on to the Head below; on the Hips alone it would put the cube's middle
    // at x = 1.5 and not at 0.
    hips->SetDrawOffset({-3, 0, 0});
    EXPECT_THAT(Seen({0, 2, 10}), Shows(colors::Red));
}

TEST_F(Drawing, AtTheLowestLevelTheReachGrowsWithTheHeightOverTheGroundUpToALimit) {
    Graphics::SetQuality(Graphics::LowestQuality);
    Eye->FarClip = 50;
    Place(nullptr, {0, -0.5f, 0})->GetNode()->Add<BoxCollider>(Vec3(2000, 1, 2000));
    // A block so far along, seen from so high.
    const std::tuple<float, float, bool> cases[] = {{2, 80, false}, {150, 200, true}, {150, 350, false}};
    // From 150 up, a block 200 along is 250 away, five times FarClip, and still seen; one 350
    // along is about 381 away and past the limit. From 2 up, 80 is already too far.
    for (const auto& [height, along, seen] : cases) {
        const auto block = Place(primitives::Cube(), {0, 0, along}, Unlit(colors::Red), Vec3(20));
        Eye->GetNode()->SetPosition({0, height, 0});
        Eye->GetNode()->SetForward(Vec3(0, 0, along) - Vec3(0, height, 0));
        EXPECT_EQ(testing::Value(Seen({0, 0, along}), Shows(colors::Red)), seen)
            << height << " m up, " << along << " m along";
        DestroyNow(block->GetNode());
    }
}

TEST_F(Drawing, AFigureTakesItsFarShapeFarAwayAndMayCastWithItAndOnlyNear) {
    Mesh mesh = *primitives::Cube();
    mesh.Bones = {{"Hips"}};
    mesh.Skin.assign(mesh.Vertices.size(), {});
    // The far shape's bones are matched by name: its second is the hips.
    Mesh far = mesh;
    far.Bones = {{"Head"}, {"Hips"}};
    far.Skin.assign(far.Vertices.size(), {{1, 1}});
    // The green sits in the vertices, so under one white material the colour tells which of the
    // two shapes was drawn.
    for (Vertex& vertex : far.Vertices) vertex.Tint = colors::Green.Packed();
    const Ref<Node> figure = Node::Create("Figure");
    figure->AddChild("Hips", {2, 0, 0});
    const auto skin = figure->Add<SkinnedRenderer>(Share(mesh), Unlit(colors::White));
    skin->FarShape = Share(far);
    skin->FarFrom = 30;
    Graphics::SetQuality(8);
    // Just inside the distance it keeps the shape it had, so that it does not flicker there.
    for (const auto& [z, seen] : {std::pair(20.0f, colors::White),
                                  {40.0f, colors::Green},
                                  {29.0f, colors::Green},
                                  {20.0f, colors::White},
                                  {29.0f, colors::White},
                                  {31.0f, colors::Green}}) {
        figure->SetPosition({-2, 0, z});
        EXPECT_THAT(Seen({0, 0, z}), Shows(seen)) << z;
    }

    // As in the test of shadows below, the caster's shadow falls on the middle of the floor; that of its far shape,
    // which is stretched along z here, falls further along z too.
    for (Vertex& vertex : far.Vertices) vertex.Position.z *= 3;
    skin->FarShape = Share(far);
    figure->Find("Hips")->SetLocalPosition({});
    // The stage's eye is about 9.9 from here, well under FarFrom, so the near shape is drawn even
    // while the far one casts the shadow.
    figure->SetPosition({-3, 3, 0});
    LookDownOnASunlitFloor();
    Graphics::SetQuality(8);
    const Color sunny = Seen({3, 0, 0});
    const auto shaded = [&](Vec3 point) { return Seen(point).R < sunny.R - 0.1f; };
    for (const bool farCasts : {false, true}) {
        skin->FarShapeCasts = farCasts;
        EXPECT_TRUE(shaded({})) << farCasts;
        // Only the far shape, three times as long along z, reaches this spot with its shadow.
        EXPECT_EQ(shaded({0, 0, 1.2f}), farCasts) << farCasts;
    }
    // The figure is 9.9 from the eye, past this distance, so neither shape casts.
    skin->ShadowWithin = 5;
    EXPECT_FALSE(shaded({}));
    EXPECT_FALSE(shaded({0, 0, 1.2f}));
}

TEST_F(Drawing, ShadowsAndLampsChangeTheGround) {
    LookDownOnASunlitFloor();
    const Color sunny = Seen({});

    // The second caster is out of sight above the eye, and only its shadow is seen.
    for (const Vec3 place : {Vec3(-3, 3, 0), Vec3(-10, 10, 0)}) {
        // Level 6 is expected to show no cast shadow and levels 8 and 9 to show one, with static
        // and moving casters alike.
        for (const int quality : {6, 8, 9}) {
            for (const bool isStatic : {true, false}) {
                Graphics::SetQuality(quality);
                const auto caster = Place(primitives::Cube(), place);
                caster->Static = isStatic;
                EXPECT_EQ(Seen({}).R < sunny.R - 0.1f, quality >= 8) << quality << " " << place.x;
                EXPECT_THAT(Seen({3, 0, 0}), Shows(sunny));
                DestroyNow(caster->GetNode());
                EXPECT_THAT(Seen({}), Shows(sunny));
            }
        }
    }

    Graphics::SetQuality(Graphics::LowestQuality);
    Place(nullptr, {0, -0.5f, 0})->GetNode()->Add<BoxCollider>();
    const Ref<Node> hovering = Place(nullptr, {0, 1.5f, 0})->GetNode();
    hovering->Add<BlobShadow>(Vec2(2), LayerMask::All());
    EXPECT_LT(Seen({}).R, sunny.R - 0.1f);
    hovering->Add<Light>()->Tint = colors::Red;
    EXPECT_THAT(Seen({2, 0, 0}), Shows(sunny)) << "the lowest level leaves lamps out";
    Graphics::SetQuality(Graphics::LowestQuality + 1);
    EXPECT_GT(Seen({2, 0, 0}).R, sunny.R + 0.1f);
}

TEST_F(Drawing, AMovingCastersShadowLeavesWithItAndTheOthersStay) {
    LookDownOnASunlitFloor();
    Graphics::SetQuality(8);
    const Color sunny = Seen({});
    const Vec3 left(0, 0, -1.2f), right(0, 0, 1.2f);
    const auto first = Place(primitives::Cube(), left + Vec3(-3, 3, 0));
    const auto second = Place(primitives::Cube(), right + Vec3(-3, 3, 0));
    first->Static = second->Static = false;
    ASSERT_LT(Seen(left).R, sunny.R - 0.1f);
    ASSERT_LT(Seen(right).R, sunny.R - 0.1f);
    for (const Vec3 away : {Vec3(-3, 3, 6), Vec3(-1, 3, 3)}) {
        second->GetNode()->SetPosition(right + away);
        EXPECT_THAT(Seen(right), Shows(sunny)) << away.z;
        EXPECT_LT(Seen(left).R, sunny.R - 0.1f) << away.z;
        // This is a further frame in which nothing has moved, so a shadow that came back late
        // would be found.
        EXPECT_THAT(Seen(right), Shows(sunny)) << away.z;
    }
    first->GetNode()->SetPosition(left + Vec3(-3, 3, 6));
    EXPECT_THAT(Seen(left), Shows(sunny));
}

TEST_F(Drawing, ASolidThingKeepsItsShadowWhileItFadesAndWhatLetsLightThroughCastsNone) {
    LookDownOnASunlitFloor();
    Graphics::SetQuality(8);
    const Color sunny = Seen({});
    // The default blending lets a thing fade by its alpha and still cast, while Alpha casts
    // nothing even when nearly solid at 0.9.
    const struct {
        Material Look;
        bool Casts;
    } cases[] = {
        {{.Tint = colors::White.WithAlpha(0.25f)}, true},
        {{.Tint = colors::White.WithAlpha(0.9f), .Blending = Blend::Alpha}, false},
        {{.Blending = Blend::Cutout}, false},
    };
    for (const auto& [look, casts] : cases) {
        const auto caster = Place(primitives::Cube(), {-10, 10, 0}, Share(Material{}));
        caster->Static = true;
        // The shadow must be there with the plain material first, or its absence later would prove
        // nothing.
        ASSERT_LT(Seen({}).R, sunny.R - 0.1f);
        caster->SetMaterial(0, Share(look));
        EXPECT_EQ(Seen({}).R < sunny.R - 0.1f, casts) << int(look.Blending) << " " << look.Tint.A;
        DestroyNow(caster->GetNode());
    }
}

TEST_F(Drawing, ACameraTargetShowsTheRightWayUp) {
    constexpr int MapLayer = 7;
    const auto mapCamera = Node::Create("Map")->Add<Camera>();
    mapCamera->Orthographic = true;
    mapCamera->Clears = Camera::Backdrop::Solid;
    mapCamera->Background = colors::Blue;
    // The map camera sees its own layer alone, so the quad that shows its target is not in its
    // picture. The Eye leaves that layer out and can see the red quad only through the target.
    mapCamera->Layers = {MapLayer};
    mapCamera->Order = 5;
    mapCamera->Target = std::make_shared<Texture>(Texture{"Map", 64, 64});
    // The red lies above and to the right of the map camera's axis. A target shown upside down
    // would swap the colours of the two looks below.
    Place(primitives::Quad(), {2.5f, 2.5f, 5}, Unlit(colors::Red), Vec3(5))->GetNode()->SetLayer(MapLayer);
    Eye->Layers = ~LayerMask{MapLayer};
    Place(primitives::Quad(), {0, 0, 10}, Share(Material{.Picture = mapCamera->Target, .Lit = false}), Vec3(4));
    EXPECT_THAT(Seen({1, 1, 10}), Shows(colors::Red));
    EXPECT_THAT(Seen({1, -1, 10}), Shows(colors::Blue));
}

TEST_F(Drawing, AScreenEffectGetsItsValuesAndAFaultyOneChangesNothing) {
    Eye->Background = colors::Red;
    // Values are given as four numbers even where the shader takes one, as for Share. Half of the
    // red backdrop and half of blue make (0.5, 0, 0.5).
    Eye->ScreenEffect = Share(Material{.Name = "Mix", .Values = {{"Share", Vec4(0.5f)}, {"Other", {0, 0, 1, 1}}}});
    Graphics::RegisterScreenShader("Mix", R"(uniform float Share; uniform vec4 Other;
        vec4 Shade(vec2 uv) { return mix(texture(Source, uv), Other, Share); })");
    for (const int quality : {6, 9}) {
        Graphics::SetQuality(quality);
        EXPECT_THAT(Seen(axis::Forward), Shows(Color{0.5f, 0, 0.5f}));
    }
    Graphics::RegisterScreenShader("Mix", "nonsense");
    EXPECT_THAT(Seen(axis::Forward), Shows(colors::Red));
}

TEST_F(Drawing, APortraitOfATemplateIsFittedAndPaintedOnlyWhenShown) {
    const Ref<Node> model = Template("Ball", [](Ref<Node> root) {
        // The ball stands well away from the template's root, so the portrait has to be aimed at
        // what is drawn and not at the root.
        root->AddChild("Ball", {40, 3, 0})->Add<MeshRenderer>(primitives::Sphere(), Unlit(colors::Green));
    });
    const auto sprite = Place(nullptr, {0, 0, 2})->GetNode()->Add<SpriteRenderer>();
    sprite->Picture = MakeSprite(Graphics::Portrait("Ball", model, 64, {1, -1, 1}));
    Eye->Background = colors::Blue;
    RunFrames();
    EXPECT_THAT(Seen({0.42f, 0, 2}), Shows(colors::Green));
    // The ball reaches 0.42 along an axis, but the corner is about 0.59 from the middle, outside
    // the round, and lets the backdrop through.
    EXPECT_THAT(Seen({0.42f, 0.42f, 2}), Shows(colors::Blue));
}

TEST_F(Drawing, ALineIsDrawnUpToItsProgress) {
    const auto line = Node::Create("Rope")->Add<LineRenderer>();
    // The line is 8 long in pieces of 1 and 7, so half of it ends at x = 0. Half counted by points
    // would end at -3.
    line->Points = {{-4, 0, 10}, {-3, 0, 10}, {4, 0, 10}};
    line->StartWidth = line->EndWidth = 0.5f;
    line->OwnMaterial().SetFloat("_Progress", 0.5f);
    EXPECT_THAT(Seen({-0.3f, 0, 10}), Shows(colors::White));
    EXPECT_THAT(Seen({0.3f, 0, 10}), Shows(colors::Black));
}

TEST_F(Drawing, AThinLineFarAwayIsDrawnAtLeastItsLeastWidthInPixels) {
    const auto line = Node::Create("Rope")->Add<LineRenderer>();
    constexpr float Far = 100;
    line->Points = {{-20, 0, Far}, {20, 0, Far}};
    line->StartWidth = line->EndWidth = 0.01f;
    const float metresPerPixel = 2 * std::tan(Eye->FieldOfView * DegToRad / 2) * Far / 180;
    const Vec3 beside{0, 1.2f * metresPerPixel, Far};
    EXPECT_THAT(Seen(beside), Shows(colors::Black));
    // Four pixels reach two to either side of the middle, so 1.2 pixels beside it is covered and 3
    // is not.
    line->MinPixels = 4;
    EXPECT_THAT(Seen(beside), Shows(colors::White));
    EXPECT_THAT(Seen({0, 3 * metresPerPixel, Far}), Shows(colors::Black));
}

TEST_F(Drawing, FlatTrianglesAreClippedAndShowARefreshedPicture) {
    DrawFrame();
    const auto picture = std::make_shared<Texture>(Texture{"Dot", 1, 1, {0}});
    const FlatVertex triangle[] = {{{0, 0}}, {{900, 0}}, {{0, 900}}};
    for (const Color color : {colors::Red, colors::Green}) {
        picture->Pixels[0] = color.WithAlpha(0.5f).Packed();
        Graphics::Refresh(picture);
        // The clip spans x from -10 to 100 and y from -10 to 50, counted from the bottom. Its last
        // pixel is therefore column 99, row 180 - 1 - 49 = 130, and one further right or up is
        // outside.
        Graphics::DrawFrame([&] { Graphics::DrawFlat(triangle, picture, {{-10, -10}, {110, 60}}); });
        const Texture frame = Graphics::ReadFrame();
        EXPECT_THAT(frame.At(99, 130), Shows(color.Shaded(0.5f)));
        EXPECT_THAT(frame.At(100, 130), Shows(colors::Black));
        EXPECT_THAT(frame.At(99, 129), Shows(colors::Black));
    }
}

TEST_F(Drawing, TheLowestLevelReadsPicturesInTheWorldBlockyAndTheInterfaceStillSmooth) {
    const auto picture =
        std::make_shared<Texture>(Texture{"Halves", 2, 1, {colors::Black.Packed(), colors::White.Packed()}});
    const auto halves =
        Place(primitives::Quad(), {0, 0, 10}, Share(Material{.Picture = picture, .Lit = false}), Vec3(4));
    // Just off the border of the two texels, where blending gives a grey.
    const auto isGrey = [](Color color) { return color.R > 0.3f && color.R < 0.8f; };
    // The triangle covers the lower left half of the screen, so the look at it is taken near the
    // bottom, at row 170.
    const FlatVertex cover[] = {{{0, 0}, {0, 0}}, {{320, 0}, {1, 0}}, {{0, 180}, {0, 1}}};
    for (const int quality : {Graphics::LowestQuality, Graphics::LowestQuality + 1}) {
        Graphics::SetQuality(quality);
        // On a quad 4 wide, x = 0.1 is at 0.525 of the picture, where blending gives about 0.55 of
        // white and the nearest texel gives plain white.
        EXPECT_EQ(isGrey(Seen({0.1f, 0, 10})), quality > Graphics::LowestQuality) << quality;
        Graphics::DrawFrame([&] { Graphics::DrawFlat(cover, picture, {{0, 0}, {320, 180}}); });
        EXPECT_TRUE(isGrey(Graphics::ReadFrame().At(165, 170))) << quality;
    }

    // A lazy picture only says that it repeats once it is painted. Twice across the quad, its halves alternate.
    DestroyNow(halves->GetNode());
    picture->Repeats = true;
    const TexturePtr lazy = LazyTexture("Tiles", 2, 1, [=] { return *picture; });
    Place(primitives::Quad(), {0, 0, 10}, Share(Material{.Picture = lazy, .PictureScale = {2, 1}, .Lit = false}),
          Vec3(4));
    Graphics::SetQuality(Graphics::LowestQuality);
    // Two repeats of two halves over a width of 4 make stripes 1 wide, so points 2 apart match and
    // neighbours differ. Without repeating, the right half would show the last texel throughout.
    EXPECT_THAT(Seen({-1.5f, 0, 10}), Shows(Seen({0.5f, 0, 10})));
    EXPECT_THAT(Seen({-0.5f, 0, 10}), Shows(Seen({1.5f, 0, 10})));
    EXPECT_THAT(Seen({-1.5f, 0, 10}), testing::Not(Shows(Seen({-0.5f, 0, 10}))));
}

TEST_F(Drawing, AScreenshotIsSavedAndAFailureToSaveIsReported) {
    Graphics::SaveScreenshot(Options.DataFolder / "shot.png", 2);
    Graphics::SaveScreenshot(Options.DataFolder / "missing" / "shot.png");
    // Both pictures are asked for before this frame and looked for after it. The second goes to a
    // folder that is not there, which must end in a reported error and leave the frame whole.
    EXPECT_EQ(DrawFrame().Width, 320);
    EXPECT_TRUE(exists(Options.DataFolder / "shot.png"));
    ExpectError("Cannot write");
}

}  // namespace
