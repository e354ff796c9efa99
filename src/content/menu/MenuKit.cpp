/*
 * Paints the logo's emblem, the dusk skyline and the loading bar's textures in code, and builds
 * the widgets that the scenes before play share. The emblem and the skyline are static sprites,
 * painted on the first call and reused after it, while the loading bar paints its textures on each
 * call. The loader that AddLoadingBar returns can be passed to AddSceneChange, which stores it
 * with the target scene.
 */
#include "content/menu/MenuKit.h"

#include "content/kit/Painter.h"
#include "engine/math/Random.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

constexpr Color Night = Color::Hex(0x10162e);
constexpr Color Dusk = Color::Hex(0x7a3f74);

/// A cape that streams from a headland, before the sun.
void PaintEmblem(Painter& paint) {
    // Later shapes cover earlier ones. The second disc is 11 units smaller in radius, which leaves
    // a white rim.
    paint.Disc({128, 128}, 126, palette::White);
    paint.Disc({128, 128}, 115, Brush::Linear({0, 20}, palette::Yellow, {0, 236}, palette::Orange));
    paint.Polygon({{74, 66},
                   {112, 60},
                   {160, 84},
                   {222, 92},
                   {196, 116},
                   {208, 148},
                   {168, 150},
                   {160, 190},
                   {124, 170},
                   {88, 204},
                   {84, 130}},
                  palette::Crimson);
    // Shares the corners (74, 66), (168, 150), (160, 190) and (124, 170) with the cape below it.
    // Move such a corner in both, or the edges part.
    paint.Polygon({{74, 66}, {96, 62}, {168, 150}, {160, 190}, {124, 170}}, palette::Red);
    paint.Disc({78, 68}, 15, palette::Navy).Disc({78, 68}, 7, palette::White);
}

// Fills the width with towers from left to right, each 34 to 76 wide and 35 to 100 percent of the
// tallest height. Starting at -10 cuts the first one off at the edge.
void PaintTowers(Painter& paint, RandomStream& chance, float tallest, Color wall, float litShare) {
    const Vec2 size = paint.Size();
    for (float left = -10; left < size.x;) {
        const Vec2 tower{chance.Float(34, 76), chance.Float(0.35f, 1) * tallest};
        const float top = size.y - tower.y;
        // One unit wider than its step, so neighbours overlap without a seam, and two units
        // taller, so the foot runs past the bottom edge.
        paint.Rectangle({{left, top}, tower + Vec2(1, 2)}, wall);
        for (float y = top + 10; y < size.y; y += 14) {
            // The limit keeps each 4-unit window inside its wall: a tower 34 wide gets columns at
            // 7 and 18.
            for (float x = left + 7; x < left + tower.x - 9; x += 11) {
                if (chance.Chance(litShare)) paint.Rectangle({{x, y}, {4, 6}}, palette::LitWindow.WithAlpha(0.6f));
            }
        }
        left += tower.x;
    }
}

// The far row is painted first, taller and with no lit share, then the near one over it with about
// one window in six lit. Both draw on one random stream, so the second goes on where the first
// stopped.
void PaintDusk(Painter& paint) {
    RandomStream chance;
    paint.Fill(Brush::Linear({0, 0}, Night, {0, paint.Size().y}, Dusk));
    PaintTowers(paint, chance, 270, Color::Hex(0x352a58), 0);
    PaintTowers(paint, chance, 170, Night, 0.16f);
}

TexturePtr PlainTexture(std::string name, Color color) {
    return PaintedTexture(std::move(name), 4, 4, [color](Painter& paint) { paint.Fill(color); });
}

}  // namespace

Ref<Node> AddLogo(Ref<Node> parent, Vec2 anchorPoint, Vec2 offset) {
    static const SpritePtr emblem = PaintedSprite("Emblem", 256, 256, PaintEmblem);
    const Ref<Node> logo = AddArea(parent, "Logo", At(anchorPoint, offset, {760, 170}));
    AddPicture(logo, "Emblem", At(anchor::Left, {}, {160, 160}), emblem);
    AddLabel(logo, "Name", Inset(180, 0, 0, 0), "CAPESIDE", {.Size = 122, .Bold = true})->Outline = Night;
    return logo;
}

Ref<Node> AddDuskSheet(Ref<Node> parent) {
    static const SpritePtr dusk = PaintedSprite("Dusk", 1280, 720, PaintDusk);
    const Ref<ui::Image> sheet = AddSheet(parent, "Dusk", colors::White);
    sheet->Picture = dusk;
    return sheet->GetNode();
}

Ref<Node> AddTitledCard(Ref<Node> parent, std::string title, Vec2 size) {
    const Ref<Node> card = AddCard(parent, "Card", At(anchor::Center, {}, size));
    // The title ends 30 + 90 = 120 units down, so content starts below that.
    AddLabel(card, "Title", TopRow(30, 90, 40), std::move(title), {.Size = 64, .Bold = true});
    return card;
}

Ref<AsyncSceneLoader> AddLoadingBar(Ref<Node> parent) {
    const auto loader = parent->AddChild("AsyncSceneLoader")->Add<AsyncSceneLoader>();
    loader->Back = PlainTexture("LoadingBack", theme::Plain);
    loader->Bar = PlainTexture("LoadingBar", theme::Highlight);
    loader->Spinner = PaintedTexture("Spinner", 192, 192, [](Painter& paint) {
        // Three arcs of 80 degrees, 120 apart, leave gaps of 40 between them.
        for (const float from : {0.0f, 120.0f, 240.0f}) {
            paint.Arc(paint.Center(), 80, 16, from, from + 80, theme::Highlight);
        }
    });
    return loader;
}

Ref<LoadSceneController> AddSceneChange(Ref<Node> parent, std::string name, Constants::Scenes to,
                                        Ref<AsyncSceneLoader> bar) {
    const auto change = parent->AddChild(std::move(name))->Add<LoadSceneController>();
    change->SceneToLoad = to;
    change->Loader = bar;
    return change;
}

}  // namespace content
