/*
 * Keeps a list of the live layouts and has each one arrange its node when the interface updates.
 * The list and grid read their active children's rectangles, work out a corner for each with y
 * counted down from the top, and hand it to one helper that turns it into anchors, size and
 * position. A layout that changes its own size does so through a second helper. Both helpers write
 * only what differs, so a settled layout sets nothing.
 */
#include "engine/ui/Layout.h"

#include "engine/base/OrderedMap.h"
#include "engine/scene/Lifecycle.h"
#include "engine/ui/InterfaceState.h"

namespace engine::ui {
namespace {

float ShareOf(Align align) { return static_cast<float>(align) / 2; }

std::vector<Ref<Rect>> ActiveChildRects(const Node& node) {
    std::vector<Ref<Rect>> rects;
    for (const Ref<Node>& child : node.Children()) {
        if (const Ref<Rect> rect = child->ActiveSelf() ? child->Get<Rect>() : nullptr) rects.push_back(rect);
    }
    return rects;
}

/// Places a child by its top left corner, with y counted down from the parent's top.
void PlaceAt(Rect& child, Vec2 corner, Vec2 size) {
    // Positions count up from the anchor and refer to the pivot: corner (10, 20), size (100, 40)
    // and a central pivot give (10, -60) + (50, 20) = (60, -40).
    const Vec2 topLeft{0, 1};
    const Vec2 position = Vec2(corner.x, -corner.y - size.y) + size * child.Pivot();
    if (child.AnchorMin() != topLeft || child.AnchorMax() != topLeft) child.SetAnchors(topLeft, topLeft);
    if (child.SizeOffset() != size) child.SetSizeOffset(size);
    if (child.AnchoredPosition() != position) child.SetAnchoredPosition(position);
}

void SetLength(Rect& rect, int along, float length) {
    Vec2 offset = rect.SizeOffset();
    // Adds the shortfall rather than setting the length, because with stretched anchors the size
    // also holds a share of the parent: size 300 with offset -20, wanted 350, gives offset 30.
    const float missing = length - rect.Size()[along];
    if (std::abs(missing) < 0.01f) return;
    offset[along] += missing;
    rect.SetSizeOffset(offset);
}

}  // namespace

void Layout::OnEnable() { InterfaceState::Get().Layouts.emplace_back(this); }
void Layout::OnDisable() { RemoveFirst(InterfaceState::Get().Layouts, this); }

void Interface::UpdateLayout() {
    for (const Ref<Layout>& layout : InterfaceState::Get().Layouts) Notify(*layout, [&] { layout->Arrange(); });
}

void ListLayout::Arrange() {
    Rect& own = *GetNode()->Get<Rect>();
    const std::vector<Ref<Rect>> children = ActiveChildRects(*GetNode());
    const int along = Horizontal ? 0 : 1;
    const int across = 1 - along;

    // Starts one spacing short to cancel the one after the last child: three of 50 with spacing 10
    // make -10 + 180 = 170.
    float length = children.empty() ? 0 : -Spacing;
    for (const Ref<Rect>& child : children) length += child->Size()[along] + Spacing;
    if (FitsContent) SetLength(own, along, length + 2 * Padding[along]);

    const Vec2 room = own.Size() - 2.0f * Padding;
    Vec2 corner = Padding;
    corner[along] += (room[along] - length) * ShareOf(Along);
    for (const Ref<Rect>& child : children) {
        Vec2 size = child->Size();
        if (StretchesAcross) size[across] = room[across];
        corner[across] = Padding[across] + (room[across] - size[across]) * ShareOf(Across);
        PlaceAt(*child, corner, size);
        corner[along] += size[along] + Spacing;
    }
}

void GridLayout::Arrange() {
    Rect& own = *GetNode()->Get<Rect>();
    const std::vector<Ref<Rect>> children = ActiveChildRects(*GetNode());
    const int count = static_cast<int>(children.size());
    const Vec2 pitch = CellSize + Spacing;
    // One extra spacing makes each column cost a whole pitch: width 320 with cells of 100 and
    // spacing 10 gives 330 / 110 = 3. The small addend below keeps rounding from losing a column
    // that fits exactly.
    const float room = own.Size().x - 2 * Padding.x + Spacing.x;
    const int columns = Columns > 0 ? Columns : std::max(1, FloorToInt(room / pitch.x + 0.001f));
    const int rows = (count + columns - 1) / columns;
    if (FitsContent) SetLength(own, 1, float(rows) * pitch.y - (rows > 0 ? Spacing.y : 0) + 2 * Padding.y);

    // With fewer children than columns, only the cells in use are aligned. A partly filled last
    // row still starts at the first column.
    const Vec2 first = Padding + Vec2((room - float(std::min(columns, count)) * pitch.x) * ShareOf(Horizontal), 0);
    for (int i = 0; i < count; ++i) PlaceAt(*children[i], first + Vec2(i % columns, i / columns) * pitch, CellSize);
}

void AspectFitter::Arrange() {
    Rect& own = *GetNode()->Get<Rect>();
    if (Fits == Mode::WidthFromHeight) {
        SetLength(own, 0, own.Size().y * Ratio);
    } else if (Ratio > 0) {
        SetLength(own, 1, own.Size().x / Ratio);
    }
}

}  // namespace engine::ui
