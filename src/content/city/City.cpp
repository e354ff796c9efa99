/*
 * Assembles the city in a scene, mostly from one shared list of finished pieces: one for each cell
 * and each shore stretch. The list is made at the first call that needs it and only read after
 * that, so what is seen, what is solid, the map picture and the rooftops agree with each other. A
 * scene loads its two navigation meshes as ready-baked resources. The same function that gives the
 * scene its solids also feeds the two bake descriptions at the end, each of which pairs a bake
 * with a fingerprint of its input.
 */
#include "content/city/City.h"

#include "content/city/Fixtures.h"
#include "content/kit/Models.h"
#include "content/kit/Painter.h"
#include "content/vehicles/Metro.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "game/camera/CameraEvent.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/core/Layers.h"
#include "game/core/StashManager.h"

using namespace engine;

namespace content {

using namespace city;
namespace layers = game::layers;

namespace {

constexpr char NavigationPath[] = "city/navigation.bin";
constexpr char RoadNavigationPath[] = "city/road-navigation.bin";
constexpr float CarClearance = 3;  // Metres from a chasing car's middle to the kerb: room to turn, and for cars parked.
constexpr float MiddleRange = 230;
constexpr float NearRange = 110;
constexpr float TreeRange = 130;     ///< Where a tree turns into its far copy,
constexpr float FarTreeRange = 270;  ///< which is seen out to here.
constexpr float SeaBed = -18;
constexpr float WallFooting = -3;  // Metres: how far below the street a building's solid reaches.
// The reach of the drawn sea only: the triggers in AddSea and the sheets in NavigationSources each
// pass their own to Waters.
constexpr float SeaReach = 1160;

/// What a workshop has made.
struct Piece {
    // Null where the workshop put nothing into that builder, so test each before use, as `show`
    // does.
    MeshPtr Far, Middle, Near, FarTrees, Signs;
    std::vector<PlantedTree> Trees;
    std::vector<PlacedAwning> Awnings;
    // Also null when empty. Ramps become part of the ground and pitches part of the roofs, each as
    // one collider for the piece.
    std::shared_ptr<const TriangleMesh> Ramps, Pitches;
    std::vector<Bounds> Ground, Walls, Posts;
    std::vector<PlacedProp> Props;
    std::vector<Vec3> Roofs;
};

Piece Finish(Workshop& shop) {
    const auto mesh = [](const MeshBuilder& builder) { return builder.IsEmpty() ? nullptr : builder.Build(); };
    const auto triangles = [](const MeshBuilder& builder) {
        return builder.IsEmpty() ? nullptr : std::make_shared<TriangleMesh>(builder.Build()->ToTriangles());
    };
    return {mesh(shop.Far),
            mesh(shop.Middle),
            mesh(shop.Near),
            mesh(shop.FarTrees),
            mesh(shop.Signs),
            shop.Trees,
            shop.Awnings,
            triangles(shop.Ramps),
            triangles(shop.Pitches),
            shop.Ground,
            shop.Walls,
            shop.Posts,
            shop.Props,
            shop.Roofs};
}

/// Made once, and the same in every run.
const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> pieces = [] {
        std::vector<Piece> all;
        const auto make = [&](const auto& work) {
            // The number depends only on how many pieces came before: 11, then 7930, then 15849.
            // Adding or moving a call of `make` therefore changes the number of each piece after
            // it.
            Workshop shop(static_cast<int>(all.size()) * 7919 + 11);
            work(shop);
            all.push_back(Finish(shop));
        };
        for (int row = 0; row < BlocksAcross; ++row) {
            for (int column = 0; column < BlocksAcross; ++column) {
                make([&](Workshop& shop) {
                    BuildCell(shop, column, row);
                    // A wide block covers several cells, and BlockAt finds it from each of them.
                    // Only the cell that the block is filed under builds it, or it would be built
                    // once per cell.
                    if (const Block& block = BlockAt(column, row); block.Column == column && block.Row == row)
                        BuildBlock(shop, block);
                });
            }
            for (const Compass side : Sides) make([&](Workshop& shop) { BuildShore(shop, side, row); });
        }
        return all;
    }();
    return pieces;
}

/// The sea on four sides, out to a distance, and the river.
std::vector<Rect2> Waters(float reach) {
    const float near = ShoreDistance;
    // Each entry is a low corner and a size. The north and south strips run the full width and
    // take the corners, the west and east ones fill the gap between them, and the river runs from
    // shore to shore, so that no water is laid twice.
    return {{{-reach, near}, {2 * reach, reach - near}},
            {{-reach, -reach}, {2 * reach, reach - near}},
            {{-reach, -near}, {reach - near, 2 * near}},
            {{near, -near}, {reach - near, 2 * near}},
            {{RiverMiddle() - RiverHalfWidth, -near}, {2 * RiverHalfWidth, 2 * near}}};
}

/// In tiles, which are paler toward the land.
MeshPtr WaterSurface(Rect2 area) {
    MeshBuilder water("Water");
    // Rounded up, so a tile is at most 70 metres long: a strip of 2320 metres gets 34 tiles of
    // about 68.
    const glm::ivec2 tiles = glm::ceil(area.Size / 70.0f);
    const auto corner = [&](int x, int z) {
        const Vec2 point = area.Min + area.Size * Vec2(x, z) / Vec2(tiles);
        // Counts from the shore line along the farther axis, so the corners of the sea don't come
        // out deeper than its sides. Zero gives the shallow colour and 45 an even mix. River
        // points lie well below zero and take a fixed 0.6; the slack of one metre keeps points on
        // the shore line itself out of that case.
        const float offshore = std::max(std::abs(point.x), std::abs(point.y)) - ShoreDistance;
        const Color color = Lerp(palette::Shallows, palette::Sea, offshore < -1 ? 0.6f : offshore / 90);
        return MeshBuilder::Corner{At(point, WaterLevel), {}, color.Shaded((x + z) % 2 ? 1 : 0.94f)};
    };
    for (int z = 0; z < tiles.y; ++z) {
        for (int x = 0; x < tiles.x; ++x)
            water.Face({corner(x, z), corner(x, z + 1), corner(x + 1, z + 1), corner(x + 1, z)});
    }
    return water.Build();
}

Ref<Node> AddLayer(Ref<Node> parent, std::string name, int layer) {
    const Ref<Node> node = parent->AddChild(std::move(name));
    node->SetLayer(layer);
    return node;
}

void AddBoxes(Ref<Node> parent, const std::vector<Bounds>& boxes) {
    // Gives each box a node of its own, centred on it, so that a caller can go on to mark the
    // boxes one by one, as AddSolids does with the posts.
    for (const Bounds& box : boxes) parent->AddChild(parent->Name(), box.Center())->Add<BoxCollider>(box.Size());
}

// The play scene and both navigation sources are built by this function. A solid added or moved
// here can therefore change both fingerprints as well as what the hero bumps into.
void AddSolids(Ref<Node> parent) {
    const Ref<Node> ground = AddLayer(parent, "Ground", layers::Terrain);
    const Ref<Node> walls = AddLayer(parent, "Building", layers::SimpleStaticObject);
    const Ref<Node> roofs = AddLayer(parent, "Roof", layers::ComplexStaticObject);
    const Ref<Node> posts = AddLayer(parent, "Post", layers::ComplexStaticObject);
    for (const Piece& piece : Pieces()) {
        AddBoxes(ground, piece.Ground);
        // What stands on the street reaches well below it, so a car rammed deep into a wall is pushed back out
        // the way it came rather than down under the paving.
        std::vector<Bounds> footed = piece.Walls;
        for (Bounds& box : footed) {
            // Changes the copy, as the pieces are shared. A box from 0 to 12 now starts at -3; one
            // that starts above the kerb keeps its underside, so the space below it stays open,
            // and one that already reaches deeper is left alone.
            if (box.Min.y <= KerbHeight) box.Min.y = std::min(box.Min.y, WallFooting);
        }
        AddBoxes(walls, footed);
        AddBoxes(posts, piece.Posts);
        if (piece.Ramps) ground->AddChild("Slope")->Add<MeshCollider>(piece.Ramps);
        if (piece.Pitches) roofs->AddChild("Roof")->Add<MeshCollider>(piece.Pitches);
    }
    // Has to follow the loop: inside it, the posts of earlier pieces would get the marker again
    // with each further piece.
    for (const Ref<Node>& post : posts->Children()) post->Add<game::IgnoreCollision>();
}

/// The water, its bed, and the walls that keep everybody within the sector grid.
void AddSea(Ref<Node> parent) {
    for (const Rect2& area : Waters(WorldEdge + 20)) {
        const Ref<Node> water = AddLayer(parent, "Water", layers::Water);
        water->SetPosition(At(area.Center(), WaterLevel));
        // The node lies on the surface, so the box is 18 metres deep and centred 9 below it, which
        // puts its top level with the water. As a trigger it lets things sink through to the bed.
        water->Add<BoxCollider>(At(area.Size, -SeaBed), axis::Up * (SeaBed / 2))->SetTrigger(true);
    }
    // One slab from -28 to -18 under the whole map, the land included.
    AddBoxes(AddLayer(parent, "SeaBed", layers::Terrain),
             {BoxOver({Vec2(-MapSide / 2), Vec2(MapSide)}, SeaBed - 10, SeaBed)});
    const Ref<Node> edge = AddLayer(parent, "WorldEdge", layers::Uncast);
    for (const Compass side : Sides) {
        const Vec3 out = Direction(side);
        // The mix picks a size for each axis: 40 metres along the way out, and the full side or
        // height along the others. A wall that faces along x is thus 40 by 3000 by MapSide.
        AddBoxes(edge, {Bounds::Around(out * (WorldEdge + 20),
                                       glm::mix(Vec3(MapSide, 3000, MapSide), Vec3(40), glm::abs(out)))});
    }
}

/// Metres, a little more than the thickest trunk.
constexpr float TrunkRadius = 0.3f;

/// Its leaves and trunk meet nothing, but the camera sees them, and fades them while they are in its way.
void AddTree(Ref<Node> parent, const PlantedTree& tree) {
    const Ref<MeshRenderer> model = AddModel(parent, "Tree", tree.Model, FacadeMaterial());
    model->Static = true;
    // The far copy in AddCityScenery starts at this same distance. Change one alone and trees
    // vanish or show twice in between.
    model->MaxDistance = TreeRange;
    const Ref<Node> node = model->GetNode();
    node->SetPosition(tree.Foot);
    node->SetLayer(layers::CameraOnly);
    for (const auto& [middle, radius] : tree.Canopy) node->Add<SphereCollider>(radius, middle);
    // A capsule is placed by its middle, so a trunk of 4 metres is centred 2 above the foot. A
    // tree without a trunk height has only its canopy.
    if (tree.Trunk > 0) node->Add<CapsuleCollider>(TrunkRadius, tree.Trunk, axis::Up * (tree.Trunk / 2));
    node->Add<game::TransparentCollision>()->FadesOutClose = true;
}

/// Nothing bumps into it, but the camera sees it, and fades it while it stands in the way or in the view close by.
void AddAwning(Ref<Node> parent, const PlacedAwning& awning) {
    const Ref<MeshRenderer> model = AddModel(parent, "Awning", awning.Model, FacadeMaterial());
    model->Static = true;
    model->MaxDistance = NearRange;
    const Ref<Node> node = model->GetNode();
    node->SetPose(awning.Wall.Position, awning.Wall.Rotation());
    node->SetLayer(layers::CameraOnly);
    // Size and centre are in the wall's own frame, which the node took on above.
    node->Add<BoxCollider>(awning.Box.Size(), awning.Box.Center());
    node->Add<game::TransparentCollision>();
}

/// The plaza's own tree, which fades when it hides the hero.
void AddPlazaTree(Ref<Node> parent) {
    // A workshop of its own keeps this tree out of the pieces, and planting at the origin leaves
    // the placing to the node. Unlike the trees of AddTree it stands on a solid layer, and
    // NavigationSources counts it as an obstacle.
    Workshop nursery(1);
    nursery.Plant(Tree::Blossom, {});
    const Ref<Node> tree =
        AddModel(parent, "PlazaTree", nursery.Trees.front().Model, Share(Material{.Name = "PlazaTree"}))->GetNode();
    tree->SetPosition(HeroStart().At({-9, 0, 0}));
    tree->SetLayer(layers::ComplexStaticObject);
    tree->Add<game::TransparentCollision>()->FadesOutClose = true;
    tree->Add<CapsuleCollider>(0.3f, 4, Vec3(0, 2, 0));
    tree->Add<SphereCollider>(1.8f, Vec3(0, 4.9f, 0));
}

/// The plaza's tree, and under the bandstand's roof the camera draws in.
void AddCameraTouches(Ref<Node> parent) {
    AddPlazaTree(parent);
    const Ref<Node> volume = parent->AddChild("BandstandCamera", Bandstand().At({0, 2, 0}));
    volume->SetLayer(layers::AmbiantSound);
    volume->Add<SphereCollider>(4.5f)->SetTrigger(true);
    const auto event = volume->Add<game::CameraEvent>();
    event->Type = game::CameraEvent::EventType::ConfigParam;
    event->StringParam0 = "Distance";
    event->ConfigParamValueType = game::Config::ConfigValue::Range;
    event->ConfigParamFloat = 2.8f;
    event->SmoothFloatParams = event->RestoreOnExit = true;
    event->SmoothTimeout = 0.8f;
}

std::vector<NavSource> NavigationSources() {
    MeshBuilder water;
    // AddSolids holds no water, so flat sheets at the surface stand in for it here, tagged with
    // their own area. They end 60 metres off the shore, and the navigation over water with them.
    for (const Rect2& area : Waters(ShoreDistance + 60)) Workshop::Sheet(water, area, WaterLevel, {});
    return {StaticSolids(Template("CitySolids", AddSolids)),
            StaticSolids(Template("MetroStairwells", AddStairwells)),
            StaticSolids(Template("PlazaTree", AddPlazaTree)),
            {water.Build()->ToTriangles(), NavArea::Water}};
}

/// Only the level ground at the height of the roads can be driven on; all else solid is an edge or an obstacle.
std::vector<NavSource> RoadNavigationSources() {
    constexpr float RoadTolerance = 0.05f;  // Metres off the roads' height; pavements stand a kerb higher.
    NavSource solids = StaticSolids(Template("CitySolids", AddSolids), NavArea::Blocked);
    // These refer into `solids`, so they must not be read once it has been moved into the result.
    const auto& [points, indices] = solids.Triangles;
    TriangleMesh roads;
    // All points are copied, the unused ones too, so that the indices picked below fit without
    // renumbering.
    roads.Points = points;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::array corners{points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]};
        // The winding gives the normal, so undersides come out at -1 and fail. The limit lets
        // through a tilt of about 8 degrees; the height test then rejects ramps and whatever else
        // leaves the road's level.
        const bool level = Normalized(Cross(corners[1] - corners[0], corners[2] - corners[0])).y > 0.99f;
        const bool atRoadHeight =
            std::ranges::all_of(corners, [](Vec3 corner) { return std::abs(corner.y) < RoadTolerance; });
        if (level && atRoadHeight) roads.Indices.insert(roads.Indices.end(), &indices[i], &indices[i + 3]);
    }
    return {{std::move(roads)}, std::move(solids)};
}

/// Of all that a bake reads from its sources.
std::uint64_t Fingerprint(const std::vector<NavSource>& sources, std::uint64_t sum = 0) {
    sum = sum * 31 + NavBakeRevision;
    const auto add = [&](const auto& values) {
        // Takes the raw bytes, so the elements must have no padding, and 0 and -0 count as
        // different. Since std::hash may vary between standard libraries, compare only sums made
        // with the same one.
        const auto bytes = std::as_bytes(std::span(values));
        sum = sum * 31 + std::hash<std::string_view>()({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    };
    for (const NavSource& source : sources) {
        add(source.Triangles.Points);
        add(source.Triangles.Indices);
        add(source.SolidEnds);
        sum = sum * 31 + static_cast<std::uint64_t>(source.Area);
    }
    return sum;
}

void PaintMap(Painter& map) {
    using namespace palette;
    const float scale = map.Size().x / MapSide;
    const auto fill = [&](Rect2 area, Color color) {
        // The picture's y runs down while north is up, so the northern edge, negated, becomes the
        // top of the rectangle.
        map.Rectangle({map.Center() + Vec2(area.Min.x, -area.Max().y) * scale, area.Size * scale}, color);
    };
    const Rect2 land{Vec2(-ShoreDistance), Vec2(2 * ShoreDistance)};
    // From here on the order matters, as later shapes cover earlier ones: sea, shallows, beach,
    // land, river, blocks, streets, buildings.
    map.Fill(Sea);
    fill(Shrunk(land, -14), Shallows);
    fill({land.Min - Vec2(0, 32), {land.Size.x, 32}}, Sand);
    fill(land, Ash);
    fill({{RiverMiddle() - RiverHalfWidth, -ShoreDistance - 32}, {2 * RiverHalfWidth, 2 * ShoreDistance + 32}},
         Shallows);
    for (const Block& block : Blocks()) {
        // Indexed by District, so the order must follow that enum. The river comes last and stays
        // clear to keep the water painted above in view.
        constexpr Color Tints[] = {Ash, Sandstone, DryGrass, DarkConcrete, Grass, Khaki, colors::Clear};
        fill(block.Kerb, Tints[static_cast<int>(block.Kind)]);
    }
    for (const Street& street : Streets()) {
        // A street starts as a line without width and grows by its half-width on all sides, the
        // ends included, which fills the crossings. A single-lane one becomes 11 metres wide and
        // 5.5 longer at each end. This needs From to be the lower end, as Streets() has it.
        fill(Shrunk({{street.From.x, street.From.z}, {street.To.x - street.From.x, street.To.z - street.From.z}},
                    -street.HalfWidth()),
             street.Lanes > 1 ? Cream : White);
    }
    for (const Piece& piece : Pieces()) {
        for (const Bounds& wall : piece.Walls) {
            // Keeps what starts near the ground and rises above 2.5 metres; low walls and parts
            // high up stay off the map.
            if (wall.Min.y < 1 && wall.Max.y > 2.5f)
                fill({{wall.Min.x, wall.Min.z}, {wall.Size().x, wall.Size().z}}, Slate);
        }
    }
}

}  // namespace

std::vector<Vec3> city::Rooftops() {
    std::vector<Vec3> roofs;
    for (const Piece& piece : Pieces()) roofs.insert(roofs.end(), piece.Roofs.begin(), piece.Roofs.end());
    // Highest first. Roofs of equal height keep the order of the pieces, so the list comes out the
    // same in each run.
    std::ranges::stable_sort(roofs, std::greater(), [](const Vec3& roof) { return roof.y; });
    return roofs;
}

void AddCityScenery(Ref<Node> parent) {
    AddDaylight(parent);
    const Ref<Node> scenery = parent->AddChild("Scenery");
    const auto show = [&](const MeshPtr& mesh, const MaterialPtr& material, float range, float from = 0) {
        if (!mesh) return;
        const Ref<MeshRenderer> model = AddModel(scenery, mesh->Name, mesh, material);
        model->Static = true;
        model->MinDistance = from;
        model->MaxDistance = range;
        // The sun's shadows are only drawn near the eye, and so far away they would fall outside them.
        model->CastsShadow = from == 0;
    };
    for (const Piece& piece : Pieces()) {
        // Drawn at any distance, so the middle and near meshes add detail to it and don't replace
        // it. Only the far trees have a distance to start from.
        show(piece.Far, FacadeMaterial(), Infinity);
        show(piece.Middle, FacadeMaterial(), MiddleRange);
        show(piece.Near, FacadeMaterial(), NearRange);
        for (const PlantedTree& tree : piece.Trees) AddTree(scenery, tree);
        for (const PlacedAwning& awning : piece.Awnings) AddAwning(scenery, awning);
        show(piece.FarTrees, FacadeMaterial(), FarTreeRange, TreeRange);
        show(piece.Signs, SignMaterial(), NearRange);
    }
    const MaterialPtr water = Share(Material{.Name = "Water", .Gloss = 0.5f, .TwoSided = true});
    // Each area gets a name of its own, Water0 to Water4, because SharedMesh is asked for it by
    // name.
    for (int index = 0; const Rect2& area : Waters(SeaReach)) {
        AddModel(scenery, "Water", SharedMesh(fmt::format("Water{}", index++), [&] { return WaterSurface(area); }),
                 water)
            ->CastsShadow = false;
    }
}

void AddCity(PlayScene& scene) {
    const Ref<Node> root = scene.World->AddChild("City");
    AddCityScenery(root);
    AddSolids(root);
    AddSea(root);
    AddCameraTouches(root);
    AddTrafficLights(root->AddChild("Traffic Lights"));
    const Ref<Node> props = root->AddChild("Props");
    for (const Piece& piece : Pieces()) {
        for (const PlacedProp& prop : piece.Props) AddProp(props, prop);
    }
    // A resource that can't be found is passed on as empty bytes and raises no error here.
    root->Add<NavMesh>(
        std::make_shared<BakedFile::Bytes>(Resources::Bytes(NavigationPath).value_or(BakedFile::Bytes())));
    // The second mesh on the same node, told apart by its agent type.
    root->Add<NavMesh>(
        std::make_shared<BakedFile::Bytes>(Resources::Bytes(RoadNavigationPath).value_or(BakedFile::Bytes())),
        CarAgentType);
    scene.HeroStart = HeroStart().Position;
    scene.HeroStartYaw = HeroStart().Yaw;
}

void StashFixtures(PlayScene& scene) {
    const auto stash = scene.AddManager<game::StashManager>("StashManager");
    // The root is the whole world and not the City node, so fixtures that a scene has put
    // elsewhere are covered too.
    stash->RootCity = scene.World;
    stash->UpdateObjects();
}

TexturePtr CityMapPicture() {
    static const TexturePtr picture = PaintedTexture("CityMap", 1536, 1536, PaintMap);
    return picture;
}

BakedFile BakedCityNavigation() {
    // Builds the sources from templates without AddCity, so a bake never depends on the file that
    // it is to produce.
    const auto fingerprint = [] { return Fingerprint(NavigationSources()); };
    return {NavigationPath, [] { return BakeNavMesh(NavigationSources(), {.CellSize = 0.3f}); }, fingerprint};
}

BakedFile BakedRoadNavigation() {
    // The clearance shapes the bake but appears in no source, so it is mixed in as the starting
    // sum: changing it changes the fingerprint.
    const auto fingerprint = [] { return Fingerprint(RoadNavigationSources(), std::hash<float>()(CarClearance)); };
    const auto bake = [] {
        return BakeNavMesh(RoadNavigationSources(), {.AgentRadius = CarClearance, .CellSize = 0.3f});
    };
    return {RoadNavigationPath, bake, fingerprint};
}

}  // namespace content
