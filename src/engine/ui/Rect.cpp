/*
 * Lays interface rectangles out from the parent down and keeps each node's local position and
 * anchored position in agreement. Setters store a value and call Refresh, which hands the parent's
 * rectangle to Place; that sizes this one, moves the node and goes on to the children when the
 * result differs. `placedAt` holds the position layout saw last, so a move from outside is noticed
 * and adopted before layout would overwrite it.
 */
#include "engine/ui/Rect.h"

#include <algorithm>

#include "engine/base/OrderedMap.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/ui/InterfaceState.h"

namespace engine::ui {

Vec2 Rect::AnchorMin() const { return anchorMin; }
Vec2 Rect::AnchorMax() const { return anchorMax; }
Vec2 Rect::Pivot() const { return pivot; }
Vec2 Rect::SizeOffset() const { return sizeOffset; }
Vec2 Rect::OffsetMin() const { return AnchoredPosition() - sizeOffset * pivot; }
Vec2 Rect::OffsetMax() const { return OffsetMin() + sizeOffset; }
Vec2 Rect::Size() const { return LocalRect().Size; }

Vec2 Rect::AnchoredPosition() const {
    if (Vec2(GetNode()->LocalPosition()) != placedAt) AdoptNodePosition(ParentRect());
    return anchoredPosition;
}

void Rect::SetAnchors(Vec2 min, Vec2 max) {
    // Called for its effect: an outside move is adopted while the old anchors still hold, since
    // the anchored position is measured from them.
    AnchoredPosition();
    anchorMin = min;
    anchorMax = max;
    Refresh();
}

void Rect::SetPivot(Vec2 value) {
    AnchoredPosition();
    pivot = value;
    Refresh();
}

void Rect::SetAnchoredPosition(Vec2 value) {
    // Counts any outside move as seen, or Refresh would adopt it and lose the value set here.
    placedAt = GetNode()->LocalPosition();
    anchoredPosition = value;
    Refresh();
}

void Rect::SetSizeOffset(Vec2 value) {
    sizeOffset = value;
    Refresh();
}

void Rect::SetOffsets(Vec2 min, Vec2 max) {
    sizeOffset = max - min;
    SetAnchoredPosition(min + sizeOffset * pivot);
}

Rect2 Rect::LocalRect() const {
    // A live rectangle is told of every change; an inactive one may have missed some.
    if (!IsLive()) Refresh();
    return local;
}

Rect2 Rect::ScreenRect() const {
    const Rect2 own = LocalRect();
    const Bounds box = Bounds{{own.Min, 0}, {own.Max(), 0}}.Transformed(GetNode()->WorldMatrix());
    return {box.Min, box.Size()};
}

bool Rect::ContainsScreenPoint(Vec2 point) const {
    const Rect2 own = LocalRect();
    const Node& node = *GetNode();
    // At zero scale there is no way back into the node's units, so it contains nothing.
    return node.Scale().x * node.Scale().y != 0 && own.Contains(node.PointToLocal({point, 0}));
}

Rect2 Rect::ParentRect() const {
    const Ref<Node> parent = GetNode()->Parent();
    const Ref<Rect> rect = parent ? parent->Get<Rect>() : nullptr;
    return rect ? rect->LocalRect() : Rect2{};
}

Vec2 Rect::AnchorPoint(Rect2 parent) const { return parent.Min + parent.Size * glm::mix(anchorMin, anchorMax, pivot); }

void Rect::AdoptNodePosition(Rect2 parent) const {
    const Vec2 position = GetNode()->LocalPosition();
    if (std::exchange(placedAt, position) != position) anchoredPosition = position - AnchorPoint(parent);
}

void Rect::Refresh() const { Place(ParentRect()); }

void Rect::Place(Rect2 parent) const {
    Node& node = *GetNode();
    Vec2 size = parent.Size * (anchorMax - anchorMin) + sizeOffset;
    // Only a canvas without a sized parent takes the screen: 960 by 540 pixels at the default
    // reference give a factor of 0.5 and a size of 1920 by 1080 units.
    if (const Ref<Canvas> canvas = parent.Size == Vec2(0) ? node.Get<Canvas>() : nullptr) {
        size = Platform::ScreenSize() / canvas->ScaleFactor();
        node.SetLocalScale(Vec3(canvas->ScaleFactor()));
        node.SetPosition({Platform::ScreenSize() * pivot, 0});
    } else {
        AdoptNodePosition(parent);
        node.SetLocalPosition({AnchorPoint(parent) + anchoredPosition, node.LocalPosition().z});
    }
    placedAt = node.LocalPosition();

    const Rect2 placed{-size * pivot, size};
    // The rectangle is relative to the pivot, so a mere move leaves it equal, and the children,
    // carried along by their node, need no new layout.
    if (std::exchange(local, placed) == placed) return;
    for (const Ref<Node>& child : node.Children()) {
        if (const Ref<Rect> rect = child->Get<Rect>()) rect->Place(local);
    }
}

float Canvas::ScaleFactor() const {
    const Vec2 fit = Platform::ScreenSize() / ReferenceSize;
    return std::min(fit.x, fit.y);
}

void Canvas::OnEnable() {
    GetNode()->GetOrAdd<Rect>()->Refresh();
    InterfaceState::Get().Canvases.emplace_back(this);
}

void Canvas::OnDisable() { RemoveFirst(InterfaceState::Get().Canvases, this); }

void LegibleSize::OnFrame() {
    const Ref<Node> parent = GetNode()->Parent();
    const float unit = parent ? parent->Scale().y : 1;
    if (unit == placedFor) return;
    placedFor = unit;
    // At 0.5 pixels per unit a height of 28 stands 14 pixels; to reach 17 it grows by 17 / 14,
    // about 1.21.
    const float grow = unit > 0 && Height > 0 ? std::max(1.0f, MinPixels / (Height * unit)) : 1.0f;
    GetNode()->SetLocalScale(Vec3(grow, grow, 1));
}

Ref<Node> AddCanvas(Ref<Node> parent, std::string name, int order) {
    const Ref<Node> node = parent->AddChild(std::move(name));
    node->Add<Rect>();
    node->Add<Canvas>()->Order = order;
    return node;
}

}  // namespace engine::ui
