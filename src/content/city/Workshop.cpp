/*
 * Paints the facade and sign atlases and adds ground, walls, signs and trees to the meshes of a
 * `Workshop`. Facades and signs find their picture by column or index, so the painting code and
 * the texture coordinates in `Storeys` and `Sign` share the same layout constants and have to
 * change together. Besides drawing, `Slab`, `Solid`, `Storeys` and `Plant` record plain boxes in
 * `Ground`, `Walls` and `Posts`. Random sizes, turns and leaf colours come from the one `Dice`
 * stream, so the order of the planting calls decides how each tree looks.
 */
#include "content/city/Workshop.h"

#include "content/kit/Painter.h"
#include "engine/render/Material.h"

using namespace engine;

namespace content {

namespace city {
namespace {

// A facade's enum value is its column, so values have to stay below this. The centre of column 0,
// pixel (64, 64), is what plainly coloured models sample, so it has to stay white for their
// colours to come through unchanged.
constexpr int FacadeColumns = 8;
constexpr float BayPixels = 128;
// Metres aimed for, not exact: `Storeys` stretches its bays so that a whole number fills the wall.
constexpr float BayWidth = 3.6f;
constexpr float KerbRamp = 0.7f;
/// Where in the atlas the models that are coloured by their corners alone look.
constexpr Vec2 PlainFacade{0.5f / FacadeColumns, 0.5f};
constexpr Vec2 SignPixels{256, 64};
constexpr int SignColumns = 2;
constexpr int SignRows = 8;

/// Walls are white here, and take their colour from the mesh.
void PaintFacades(Painter& atlas) {
    const Color wall = colors::White;
    const Color trim = wall.Shaded(0.8f);
    // Takes pixels within one column and shifts them by 128 for each column before it; y grows
    // downward, toward the foot of the storey.
    const auto area = [](Facade facade, float x, float y, float width, float height) {
        return Rect2{{float(facade) * BayPixels + x, y}, {width, height}};
    };
    const auto glass = [&](Rect2 pane, Color top = Color::Hex(0x8fc4ee), Color bottom = Color::Hex(0x2b4f7c)) {
        atlas.Rectangle(pane, Brush::Linear(pane.Min, top, pane.Min + pane.Size * Vec2(0.25f, 1), bottom));
    };
    // Later rectangles cover earlier ones, so the order matters: trim, glass, the shadow under the
    // lintel, crossbar, sill. For the first window below, the trim covers y 24 to 98 and the sill
    // follows directly from 98 to 102.
    const auto window = [&](Facade facade, float x, float y, float width, float height) {
        atlas.Rectangle(area(facade, x - 4, y - 4, width + 8, height + 8), trim);
        glass(area(facade, x, y, width, height));
        atlas.Rectangle(area(facade, x, y, width, 5), colors::Black.WithAlpha(0.3f));
        atlas.Rectangle(area(facade, x, y + height * 0.36f, width, 3), wall);
        atlas.Rectangle(area(facade, x - 7, y + height + 4, width + 14, 4), wall.Shaded(0.62f));
    };
    atlas.Repeating().Fill(wall);
    window(Facade::Windows, 34, 28, 60, 66);
    atlas.Rectangle(area(Facade::Windows, 62, 28, 3, 66), wall);
    window(Facade::Pairs, 22, 20, 32, 80);
    window(Facade::Pairs, 74, 20, 32, 80);
    window(Facade::Shutters, 44, 34, 40, 54);
    for (const float x : {22, 90}) atlas.Rectangle(area(Facade::Shutters, x, 30, 16, 62), wall.Shaded(0.55f));

    atlas.Rectangle(area(Facade::Curtain, 0, 104, 128, 24), wall.Shaded(0.62f));
    for (const float x : {3, 66})
        glass(area(Facade::Curtain, x, 3, 59, 98), Color::Hex(0xcfe9ff), Color::Hex(0x6f9fce));
    // The glass fills the whole column, so that neighbouring bays join into one strip. The 3-pixel
    // posts at both edges meet those of the next bay and make one of 6.
    glass(area(Facade::Ribbon, 0, 30, 128, 62));
    for (const float x : {0, 62, 125}) atlas.Rectangle(area(Facade::Ribbon, x, 30, 3, 62), trim);

    atlas.Rectangle(area(Facade::Shopfront, 8, 34, 112, 94), wall.Shaded(0.4f));
    glass(area(Facade::Shopfront, 12, 38, 104, 74), Color::Hex(0x4d7fae), Color::Hex(0xffe9b8));
    atlas.Rectangle(area(Facade::Shopfront, 76, 38, 3, 74), wall.Shaded(0.4f));
    // Ribs start at 4, 20 and so on to 116. As 16 divides 128, the next bay's first rib continues
    // the same spacing without a seam.
    for (float x = 4; x < BayPixels; x += 16) atlas.Rectangle(area(Facade::Sheet, x, 0, 6, 128), wall.Shaded(0.84f));
}

// Draws one value from the dice for every kind but blossom, which draws none. The near and far
// trees match only if both calls start from the same dice state.
Color RoundLeaves(Tree kind, RandomStream& dice) {
    return kind == Tree::Blossom ? palette::Blossom : Lerp(palette::Foliage, palette::LightFoliage, dice.Value());
}

// Counts along the rows: index 5 is column 1, row 2, which starts at pixel (256, 128).
Rect2 SignArea(int index) { return {Vec2(index % SignColumns, index / SignColumns) * SignPixels, SignPixels}; }

void PaintSigns(Painter& atlas) {
    using namespace palette;
    struct Lettering {
        const char* Text;
        const char* Icon;
        Color Board;
    };
    // The position in this list is the index that `Sign` takes, so inserting a board shifts all
    // those after it. Sixteen boards fill the 2 by 8 grid; another one needs a further row.
    constexpr Lettering Boards[] = {
        {"PIZZA", "pizza", Red},
        {"COFFEE", "coffee", Brown},
        {"BOOKS", "book-open-variant", Forest},
        {"MARKET", "cart", Green},
        {"RECORDS", "music-note", Purple},
        {"FLOWERS", "flower", Magenta},
        {"CINEMA", "movie", Navy},
        {"BARBER", "content-cut", Teal},
        {"FISH", "fish", Blue},
        {"BAKERY", "cake", Orange},
        {"ARCADE", "gamepad-variant", Crimson},
        {"HOTEL", "hotel", Charcoal},
        {"CYCLES", "bike", Denim},
        {"GARAGE", "wrench", Orange},
        {"POLICE", "shield", Navy},
        {"KEEP OUT", "alert", Crimson},
    };
    for (int index = 0; const auto& [text, icon, board] : Boards) {
        const Rect2 area = SignArea(index++);
        atlas.Rectangle(area, board).Frame({area.Min + 3.0f, area.Size - 6.0f}, 6, 2, White);
        atlas.Icon(icon, area.Min + Vec2(36, 32), 40, White).Text(text, area.Min + Vec2(152, 32), 36, White);
    }
}

}  // namespace

Bounds BoxOver(Rect2 area, float bottom, float top) { return {At(area.Min, bottom), At(area.Max(), top)}; }
// A negative margin widens the area instead, which `Slab` uses for its ramps.
Rect2 Shrunk(Rect2 area, float margin) { return {area.Min + margin, area.Size - 2 * margin}; }

// Returns pieces that don't overlap and together cover the area without the stairwells; none if a
// stairwell covers it all. Each opening is cut from what the ones before it left.
std::vector<Rect2> Unopened(Rect2 area) {
    std::vector<Rect2> pieces{area};
    for (const Rect2& opening : Stairwells()) {
        std::vector<Rect2> left;
        for (const Rect2& piece : pieces) {
            const Rect2 hole = piece.Intersection(opening);
            // An opening that misses the piece or only touches its edge leaves it whole.
            if (hole.Size.x <= 0 || hole.Size.y <= 0) {
                left.push_back(piece);
                continue;
            }
            // Strips west and east of the hole, and south and north of it in between.
            const Rect2 strips[] = {{piece.Min, {hole.Min.x - piece.Min.x, piece.Size.y}},
                                    {{hole.Max().x, piece.Min.y}, {piece.Max().x - hole.Max().x, piece.Size.y}},
                                    {{hole.Min.x, piece.Min.y}, {hole.Size.x, hole.Min.y - piece.Min.y}},
                                    {{hole.Min.x, hole.Max().y}, {hole.Size.x, piece.Max().y - hole.Max().y}}};
            for (const Rect2& strip : strips) {
                if (strip.Size.x > 0 && strip.Size.y > 0) left.push_back(strip);
            }
        }
        pieces = std::move(left);
    }
    return pieces;
}

// Gives the middle of the wall's foot, turned outward, and the wall's width. A wall facing along x
// spans the box's z: a box 10 by 20 has an east wall 20 wide.
std::pair<Site, float> WallOf(Bounds box, Compass side) {
    const Vec3 out = Direction(side);
    return {{WithY(box.Center() + out * box.HalfSize(), box.Min.y), Yaw(out)},
            out.x != 0 ? box.Size().z : box.Size().x};
}

MaterialPtr FacadeMaterial() {
    // Painted at the first call and shared by all later ones.
    static const MaterialPtr material = Share(Material{
        .Name = "Facades", .Picture = PaintedTexture("Facades", FacadeColumns * BayPixels, BayPixels, PaintFacades)});
    return material;
}

MaterialPtr SignMaterial() {
    static const MaterialPtr material = Share(
        Material{.Name = "Signs",
                 .Picture = PaintedTexture("Signs", SignColumns * SignPixels.x, SignRows * SignPixels.y, PaintSigns),
                 .Lit = false});
    return material;
}

// The same seed gives the same trees only as long as the planting calls keep their order.
Workshop::Workshop(int seed) : Dice(seed) {
    for (MeshBuilder* mesh : {&Far, &Middle, &Near, &FarTrees}) mesh->PlainUv(PlainFacade);
}

void Workshop::Sheet(MeshBuilder& mesh, Rect2 area, float height, Color color) {
    mesh.Paint(color).Panel(At(area.Center(), height), axis::Up, area.Size);
}

void Workshop::Slab(Rect2 area, Color color) {
    constexpr float KerbWidth = 0.3f;
    const auto outline = [&](float margin, float height) {
        const Rect2 ring = Shrunk(area, margin);
        return Ring{{At(ring.Min, height), At({ring.Max().x, ring.Min.y}, height), At(ring.Max(), height),
                     At({ring.Min.x, ring.Max().y}, height)}};
    };
    // The kerb's face leans in by 0.08 as it rises, then runs level to 0.3, where the paving
    // begins.
    Far.Paint(palette::Kerb)
        .Loft({outline(0, 0), outline(0.08f, KerbHeight), outline(KerbWidth, KerbHeight)}, MeshBuilder::Ends::Open);
    // A slope in place of the step, from 0.4 outside the area up to the paving's edge 0.3 inside
    // it.
    Ramps.Loft({outline(KerbWidth - KerbRamp, 0), outline(KerbWidth, KerbHeight)}, MeshBuilder::Ends::Open);
    for (const Rect2& piece : Unopened(Shrunk(area, KerbWidth))) {
        Sheet(Far, piece, KerbHeight, color);
        // Made from the same pieces as the paving, so that stairwells are open in both.
        Ground.push_back(BoxOver(piece, -0.5f, KerbHeight));
    }
}

void Workshop::Solid(MeshBuilder& mesh, Bounds box, Color color) {
    mesh.Paint(color).Box(box.Center(), box.Size());
    Walls.push_back(box);
}

void Workshop::Storeys(Bounds box, Facade facade, Color color, float storeyHeight) {
    Storeys(box, {facade, facade, facade, facade}, color, storeyHeight);
}

// Draws the four sides only, no roof; `facades` follows the order of `Sides`.
void Workshop::Storeys(Bounds box, const std::array<Facade, 4>& facades, Color color, float storeyHeight) {
    // One pixel of the atlas, kept off both edges of a column so that filtering doesn't pick up
    // the neighbouring facade.
    constexpr float Inset = 1 / (BayPixels * FacadeColumns);
    const float height = box.Size().y;
    Far.Paint(color);
    for (std::size_t i = 0; i < std::size(Sides); ++i) {
        const Compass side = Sides[i];
        // The picture repeats upward once a storey, in whole storeys: a height of 10 with storeys
        // of 3.2 gives 3 repeats, each stretched to 3.33.
        const Rect2 uv{{float(facades[i]) / FacadeColumns + Inset, 0},
                       {1.0f / FacadeColumns - 2 * Inset, std::max(1.0f, std::round(height / storeyHeight))}};
        const auto [wall, width] = WallOf(box, side);
        const float bays = std::max(1.0f, std::round(width / BayWidth));
        // One panel for each bay, since repeating sideways would run into the next column. A wall
        // 20 wide gets 6 bays of 3.33, with middles from -8.33 to 8.33.
        for (float bay = 0.5f; bay < bays; ++bay)
            Far.Panel(wall.At({(bay / bays - 0.5f) * width, height / 2, 0}), Direction(side), {width / bays, height},
                      uv);
    }
    Walls.push_back(box);
}

// The index has to be from 0 to 15, as nothing checks it here. The height is a quarter of the
// width, like the painted board.
void Workshop::Sign(int index, Vec3 center, Vec3 facing, float width) {
    const Vec2 atlas = SignPixels * Vec2(SignColumns, SignRows);
    Signs.Panel(center, facing, {width, width * SignPixels.y / SignPixels.x},
                Rect2{SignArea(index).Min / atlas, SignPixels / atlas});
}

MeshBuilder Workshop::ModelBuilder(std::string name) {
    MeshBuilder model(std::move(name));
    model.PlainUv(PlainFacade);
    return model;
}

void Workshop::Plant(Tree kind, Vec3 foot) {
    using namespace palette;
    const float size = Dice.Float(0.85f, 1.25f);
    const float turn = Dice.Float(0, 360);
    // Has to come before the leaves are drawn below, because the far copy starts from the dice as
    // they stand here.
    PlantFarCopy(kind, foot, size, turn);
    Posts.push_back(Bounds::Around(foot + axis::Up * 1.5f, {0.4f, 3, 0.4f}));
    MeshBuilder model("Tree");
    // The model is turned and scaled but stays at the origin; `foot` is handed over beside it. The
    // far copy instead goes into one mesh for all trees, already in place.
    model.PlainUv(PlainFacade).Push({}, {0, turn, 0}, Vec3(size)).Paint(Bark);
    // Spheres as middle and radius, in the model's own unscaled measures until the loop at the
    // end.
    std::vector<std::pair<Vec3, float>> canopy;
    // Stays 0 for a fir.
    float trunk = 0;
    if (kind == Tree::Palm) {
        trunk = 7.5f;
        const Vec3 crown(0.7f, 7.5f, 0);
        model.Paint(Tan).Cone({}, {0.1f, 4, 0}, 0.27f, 0.2f, 5).Cone({0.1f, 4, 0}, crown, 0.2f, 0.14f, 5);
        for (int frond = 0; frond < 7; ++frond) {
            model.Paint(frond % 2 ? Foliage : LightFoliage).At(crown, {0, float(frond) * 51.5f, 0}, [&] {
                model.Loft(
                    {Ring::Oval({}, Vec2(0.05f), 3, Along::Z), Ring::Oval({0, 0.55f, 1.6f}, {0.65f, 0.1f}, 3, Along::Z),
                     Ring::Oval({0, -0.7f, 3.3f}, Vec2(0.03f), 3, Along::Z)},
                    MeshBuilder::Ends::Open);
            });
        }
        canopy = {{crown - Vec3(0, 0.1f, 0), 2.6f}};
    } else if (kind == Tree::Fir) {
        model.Cone({}, {0, 1.8f, 0}, 0.28f, 0.2f, 4).Paint(DarkFoliage);
        // Tiers start at 1.6, 3.3 and 5 and end at 4.6, 6.2 and 7.8, so each begins inside the one
        // below.
        for (const float tier : {0, 1, 2})
            model.Cone({0, 1.6f + tier * 1.7f, 0}, {0, 4.6f + tier * 1.6f, 0}, 2.2f - tier * 0.55f, 0, 6);
        canopy = {{{0, 2.7f, 0}, 2}, {{0, 4.5f, 0}, 1.6f}, {{0, 6.3f, 0}, 1.1f}};
    } else {
        const Color leaves = RoundLeaves(kind, Dice);
        trunk = 3.6f;
        model.Cone({}, {0, 3.6f, 0}, 0.24f, 0.14f, 4).Paint(leaves).Ellipsoid({0, 4.9f, 0}, {2.1f, 1.9f, 2.1f}, 6);
        model.Paint(leaves.Shaded(0.88f)).Sphere({1.2f, 4, 0.6f}, 1.25f, 5);
        canopy = {{{0, 4.9f, 0}, 2.1f}, {{1.2f, 4, 0.6f}, 1.25f}};
    }
    model.Pop();
    const Quat turned = FromEuler({0, turn, 0});
    // Repeats by hand the turn and scale that `Push` gave the mesh, so that the spheres stay on
    // the leaves. At size 1.2, the side sphere's radius of 1.25 becomes 1.5.
    for (auto& [middle, radius] : canopy) {
        middle = turned * middle * size;
        radius *= size;
    }
    Trees.push_back({foot, model.Build(), std::move(canopy), trunk * size});
}

/// A trunk and one crown of the same size and colour, for where a tree is only a few pixels high.
void Workshop::PlantFarCopy(Tree kind, Vec3 foot, float size, float turn) {
    using namespace palette;
    constexpr auto Open = MeshBuilder::Ends::Open;
    // Each trunk ends a little above its crown's bottom, as 3.2 against 3 for round trees, so that
    // no gap shows.
    const auto trunk = [&](float height) { FarTrees.Lathe({}, axis::Up, {{0.26f, 0}, {0.16f, height}}, 3, Open); };
    const auto crown = [&](Color leaves, float bottom, float middle, float top, float radius) {
        FarTrees.Paint(leaves).Lathe({}, axis::Up, {{radius * 0.5f, bottom}, {radius, middle}, {0, top}}, 4, Open);
    };
    FarTrees.Push(foot, {0, turn, 0}, Vec3(size)).Paint(Bark);
    if (kind == Tree::Palm) {
        trunk(7.5f);
        crown(Foliage, 6.9f, 7.6f, 8.1f, 2.8f);
    } else if (kind == Tree::Fir) {
        trunk(1.8f);
        crown(DarkFoliage, 1.6f, 1.7f, 7.8f, 2.2f);
    } else {
        // The same draw of the dice as the near tree, so that both are the same colour.
        RandomStream copy = Dice;
        trunk(3.2f);
        crown(RoundLeaves(kind, copy), 3, 4.6f, 6.9f, 2.3f);
    }
    // Without this, the next tree would be placed relative to this one.
    FarTrees.Pop();
}

}  // namespace city

}  // namespace content
