/*
 * Paints all canvases in drawing order through one FlatBatch. TreePainter walks each canvas's
 * nodes, parents before children, and hands down the alpha and the nearest control, while the clip
 * rectangle lives in the batch and is put back after each subtree. Each graphic gets its final
 * tint there, and then goes to the text or the image functions, which set or rely on the batch's
 * Transform. What is still collected is drawn when the batch is destroyed at the end of Draw.
 */
#include "engine/platform/Platform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/FlatBatch.h"
#include "engine/ui/InterfaceState.h"

namespace engine::ui {
namespace {

constexpr Rect2 WholePicture{{0, 0}, {1, 1}};
constexpr float HoverLift = 0.14f;
constexpr float PressedShade = 0.7f;

/// The part of a rectangle between two shares of it.
Rect2 Part(Rect2 whole, Vec2 from, Vec2 to) { return {whole.Min + whole.Size * from, whole.Size * (to - from)}; }
/// The same for a part of a picture, whose v runs downward.
Rect2 PicturePart(Rect2 uv, Vec2 from, Vec2 to) { return Part(uv, {from.x, 1 - to.y}, {to.x, 1 - from.y}); }

// Draws nine parts, so that corners keep their shape while edges and middle stretch. The picture
// must be set, as it is dereferenced at once.
void DrawSliced(FlatBatch& batch, const Image& image, Rect2 area, Color tint) {
    const Sprite& sprite = *image.Picture;
    const Vec2 low(sprite.Border.x, sprite.Border.y);
    const Vec2 high(sprite.Border.z, sprite.Border.w);
    // Borders that do not fit shrink, and keep their shape.
    const Vec2 fit = area.Size / glm::max(low + high, Vec2(1));
    // One scale serves both axes. Borders of 20 on the left and right in an area 20 wide fit at 20
    // / 40 = 0.5, so each is drawn 10 wide and the middle column vanishes.
    const float scale = std::min({image.BorderScale, fit.x, fit.y});
    // Cuts are shares of the area and use the scaled borders; the picture's own cuts below use the
    // unscaled ones, since shrinking a border must still show all of it.
    const std::array<Vec2, 4> cuts{Vec2(0), low * scale / area.Size, 1.0f - high * scale / area.Size, Vec2(1)};
    const std::array<Vec2, 4> uvCuts{Vec2(0), low / sprite.PixelSize(), 1.0f - high / sprite.PixelSize(), Vec2(1)};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Step 0 gives the part's lower left corner and step 1 its upper right.
            const auto corner = [&](const auto& list, int step) {
                return Vec2(list[column + step].x, list[row + step].y);
            };
            batch.AddQuad(Part(area, corner(cuts, 0), corner(cuts, 1)), sprite.Picture,
                          PicturePart(sprite.Uv, corner(uvCuts, 0), corner(uvCuts, 1)), tint);
        }
    }
}

void DrawFilled(FlatBatch& batch, const Image& image, Rect2 area, const TexturePtr& texture, Rect2 uv, Color tint) {
    // The clamp keeps the bands inside the area and ends the round fill after one full turn.
    const float amount = Clamp01(image.FillAmount);
    const auto band = [&](Vec2 from, Vec2 to) {
        batch.AddQuad(Part(area, from, to), texture, PicturePart(uv, from, to), tint);
    };
    switch (image.FillKind) {
        case Image::Fill::FromLeft: return band({0, 0}, {amount, 1});
        case Image::Fill::FromRight: return band({1 - amount, 0}, {1, 1});
        case Image::Fill::FromBottom: return band({0, 0}, {1, amount});
        case Image::Fill::FromTop: return band({0, 1 - amount}, {1, 1});
        default: break;
    }
    // Gives the point on the area's edge at a share of a full turn from the top middle. Dividing
    // by the greater component pushes the direction out to the square: at 1/8 clockwise, (0.71,
    // 0.71) becomes the corner (1, 1).
    const auto rim = [&](float turn) {
        const Vec2 way(std::sin(turn * 2 * Pi) * (image.FillKind == Image::Fill::Clockwise ? 1 : -1),
                       std::cos(turn * 2 * Pi));
        return 0.5f + way * 0.5f / std::max(std::abs(way.x), std::abs(way.y));
    };
    constexpr float Octant = 1.0f / 8;
    // The corners lie at odd eighths, so steps of one eighth never cut across one. An amount of
    // 0.3 gives triangles ending at 0.125, 0.25 and 0.3.
    for (float turn = 0; turn < amount; turn += Octant) {
        batch.AddTriangle({Vec2(0.5f), rim(turn), rim(std::min(amount, turn + Octant))}, area, texture, uv, tint);
    }
}

void DrawImage(FlatBatch& batch, const Image& image, Rect2 area, Color tint) {
    const SpritePtr& sprite = image.Picture;
    if (sprite && image.KeepsAspect) {
        const Vec2 fit = area.Size / sprite->PixelSize();
        // A picture of 100 by 50 in an area of 200 by 200 fits 2 and 4 times; the smaller wins,
        // and it is drawn 200 by 100 in the middle.
        const Vec2 size = sprite->PixelSize() * std::min(fit.x, fit.y);
        area = {area.Center() - size * 0.5f, size};
    }
    const TexturePtr texture = sprite ? sprite->Picture : nullptr;
    const Rect2 uv = sprite ? sprite->Uv : WholePicture;
    if (image.Type == Image::Style::Filled) return DrawFilled(batch, image, area, texture, uv, tint);
    // A sliced image without a picture goes on to the plain quad, as there are no borders to read.
    if (image.Type == Image::Style::Sliced && sprite) return DrawSliced(batch, image, area, tint);
    batch.AddQuad(area, texture, uv, tint);
}

/// Text is laid out in screen pixels, and starts on a whole one, to stay crisp.
void DrawText(FlatBatch& batch, const Text& text, Rect2 area, Color tint, float pixelsPerUnit) {
    const Node& node = *text.GetNode();
    // The scale is divided by the same factor that the area is multiplied by next, so the text
    // keeps its size on the screen while its layout counts in pixels.
    batch.Transform = Compose(glm::round(node.Position()), node.Rotation(), node.Scale() / pixelsPerUnit);
    area = {area.Min * pixelsPerUnit, area.Size * pixelsPerUnit};
    const TextBlock block = TextBlock::Fit(text, area.Size, RoundToInt(text.FontSize * pixelsPerUnit));
    // Start, Center and End count 0, 1 and 2, so half of that is the share of the free space left
    // before the text.
    const Vec2 alignment = Vec2(int(text.Horizontal), int(text.Vertical)) * 0.5f;
    const Vec2 slack = (area.Size - block.Size) * alignment;
    const Vec2 topLeft(area.Min.x + slack.x, area.Max().y - slack.y);
    if (text.Outline.A > 0) {
        // Letters of 40 pixels get an outline 2 pixels wide, and small ones no less than 1.
        const float width = std::max(1.0f, std::round(float(block.PixelSize) / 20));
        // The copies go in before the letters, which then cover their middles. They overlap one
        // another, so their alpha falls with the square of the tint's: at 0.5 the outline keeps a
        // quarter.
        for (const Vec2 way : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(0, -2)}) {
            batch.AddText(block, topLeft + way * width, alignment.x,
                          text.Outline.WithAlpha(text.Outline.A * tint.A * tint.A));
        }
    }
    batch.AddText(block, topLeft, alignment.x, tint);
}

/// How a control's state shows on its face.
Color Shaded(Color tint, const Control& control) {
    const InterfaceState& state = InterfaceState::Get();
    const Ref<Node> node = control.GetNode();
    // The order of the checks sets the rank: locked hides pressed, and pressed hides hovered.
    if (!control.IsUsable()) {
        // A locked slider serves as a gauge, so it keeps its full colour.
        return control.IsExactly<Slider>() ? tint : Lerp(tint, colors::Grey.WithAlpha(tint.A), 0.75f).Shaded(0.75f);
    }
    if (std::ranges::any_of(state.Pointers, [&](const auto& held) { return held.Data.Pressed == node; })) {
        // Darkening alone would hardly show on a faint face, so its alpha rises too: 0.5 becomes
        // about 0.71.
        return tint.Shaded(PressedShade).WithAlpha(std::min(1.0f, tint.A / PressedShade));
    }
    return state.Hovered == node ? Lerp(tint, colors::White.WithAlpha(tint.A), HoverLift) : tint;
}

class TreePainter {
public:
    TreePainter(FlatBatch& batch, const Canvas& canvas) : batch(batch), canvas(canvas) {}

    // `alpha` and `control` are copies, so what a node changes reaches its descendants but not its
    // siblings.
    void Paint(Node& node, float alpha, const Control* control) {
        if (!node.ActiveSelf()) return;
        // A canvas further down is painted from the list in Draw; going on here would draw it
        // twice.
        if (const auto inner = node.Get<Canvas>(); inner && inner != &canvas) return;
        if (const auto group = node.Get<Group>(); group && group->Enabled()) alpha *= Clamp01(group->Alpha);
        if (alpha <= 0) return;
        if (const auto own = node.Get<Control>(); own && own->Enabled()) control = own.Get();

        const Rect2 outerClip = batch.Clip();
        if (const Ref<Rect> rect = node.Get<Rect>()) {
            const Rect2 onScreen = rect->ScreenRect();
            for (const Ref<Graphic>& graphic : node.GetAll<Graphic>()) {
                // Only this graphic is skipped when it is out of the clip. The children are still
                // visited, since they may lie outside their parent's rect.
                if (graphic->Enabled() && onScreen.Overlaps(outerClip)) PaintGraphic(*graphic, *rect, alpha, control);
            }
            // The clip narrows only after the node's own graphics are drawn, so it holds for the
            // children alone.
            if (const auto clip = node.Get<ClipArea>(); clip && clip->Enabled())
                batch.SetClip(outerClip.Intersection(onScreen));
        }
        for (const Ref<Node>& child : node.Children()) Paint(*child, alpha, control);
        batch.SetClip(outerClip);
    }

private:
    void PaintGraphic(const Graphic& graphic, const Rect& rect, float alpha, const Control* control) {
        // A control without a Face shades the graphics on its own node; with one, just that
        // graphic, wherever it sits below.
        const bool isFace =
            control && (control->Face ? control->Face == &graphic : control->GetNode() == graphic.GetNode());
        Color tint = isFace ? Shaded(graphic.Tint, *control) : graphic.Tint;
        tint.A *= alpha;
        if (tint.A <= 0) return;
        // Every graphic comes here every frame, so its class is told by its record rather than by casts.
        if (graphic.IsExactly<Text>()) {
            DrawText(batch, static_cast<const Text&>(graphic), rect.LocalRect(), tint, canvas.ScaleFactor());
        } else if (graphic.IsExactly<Image>()) {
            batch.Transform = graphic.GetNode()->WorldMatrix();
            DrawImage(batch, static_cast<const Image&>(graphic), rect.LocalRect(), tint);
        }
    }

    FlatBatch& batch;
    const Canvas& canvas;
};

}  // namespace

void Interface::Draw() {
    // Sorting works on a copy and leaves the shared list in its order.
    std::vector<Ref<Canvas>> canvases = InterfaceState::Get().Canvases;
    std::ranges::sort(canvases, DrawsBefore, [](const Ref<Canvas>& canvas) { return canvas->GetNode(); });
    FlatBatch batch({{}, Platform::ScreenSize()});
    for (const Ref<Canvas>& canvas : canvases) TreePainter(batch, *canvas).Paint(*canvas->GetNode(), 1, nullptr);
}

}  // namespace engine::ui
