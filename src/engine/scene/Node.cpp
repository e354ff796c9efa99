/*
 * Edits the tree, poses, searches and notifies nodes. Tree changes go through SceneTree, which
 * keeps the sibling lists, and activity changes are passed to Lifecycle. Pose setters store local
 * values and mark the subtree stale; World() works the world pose out again from the parent when
 * it is next read. Component lookups share one walk, Search, and differ in the visitor that they
 * hand it.
 */
#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneTree.h"

namespace engine {
namespace {

/// A flattened axis gives zero.
Vec3 Unscaled(Vec3 v, Vec3 scale) {
    for (int i = 0; i < 3; ++i) v[i] = scale[i] != 0 ? v[i] / scale[i] : 0;
    return v;
}

}  // namespace

Ref<Node> Node::Create(std::string name) {
    Node* node = new Node();
    node->name = std::move(name);
    SceneTree::Get().Introduce(*node, nullptr);
    return node;
}

Ref<Node> Node::AddChild(std::string childName, Vec3 childPosition) {
    Node* child = new Node();
    child->name = std::move(childName);
    child->localPosition = childPosition;
    child->layer = layer;
    SceneTree::Get().Introduce(*child, this);
    return child;
}

std::string Node::Path() const { return parent ? parent->Path() + '/' + name : name; }

void Node::SetLayer(int value) {
    if (value < 0 || value >= LayerCount) throw Error(fmt::format("There is no layer {}", value));
    if (std::exchange(layer, value) != value) NotifyTreeChanged(false);
}

void Node::SetLayerOfTree(int value) {
    SetLayer(value);
    for (Node* child : children) child->SetLayerOfTree(value);
}

void Node::SetActive(bool value) {
    if (std::exchange(activeSelf, value) != value) Lifecycle::Get().RefreshActivity(this);
}

Ref<Node> Node::Root() const { return parent ? parent->Root() : const_cast<Node*>(this); }

void Node::SetParent(Ref<Node> newParent, Keep keep) {
    if (newParent.Get() == parent) return;
    // A cycle would make Path, Root and IsWithin run without end.
    if (newParent && newParent->IsWithin(this)) throw Error("Cannot put " + name + " inside itself");
    // A copy, taken while the old parent still counts: World() returns the cache, which the steps
    // below make stale.
    const WorldPose before = World();
    SceneTree::Get().Unlink(*this);
    SceneTree::Get().Link(*this, newParent.Get());
    MarkMoved();
    if (keep == Keep::WorldPose) {
        SetPose(before.Position, before.Rotation);
        const Vec3 inherited = parent ? parent->Scale() : Vec3(1);
        // The local scale is what remains after the parent's: 2 under a parent of 4 becomes 0.5. A
        // flattened axis above cannot be divided out, so the local scale then stays.
        if (inherited.x * inherited.y * inherited.z != 0) SetLocalScale(before.Scale / inherited);
    }
    // Read before the refresh, which can switch the node on or off. OnTreeChanged is for nodes
    // active before and after the move; NotifyTreeChanged checks the second half.
    const bool wasActive = activeInScene;
    Lifecycle::Get().RefreshActivity(this);
    if (wasActive) NotifyTreeChanged(true);
}

Ref<Node> Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw Error(fmt::format("{} has no child {}", Path(), index));
    return children[index];
}

int Node::SiblingIndex() const {
    const auto& siblings = SceneTree::Get().SiblingsOf(*this);
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    auto& siblings = SceneTree::Get().SiblingsOf(*this);
    if (std::erase(siblings, this) == 0) return;
    // The limit is the size after the removal: of A, B, C, sending A to 5 puts it at 2, which
    // gives B, C, A.
    siblings.insert(siblings.begin() + ClampInt(index, 0, static_cast<int>(siblings.size())), this);
}

Ref<Node> Node::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (Node* child : children) {
        // Siblings may share a name. For "Viewport/Content" each child called Viewport is tried
        // until one has a Content below it.
        if (child->name != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child;
        if (Ref<Node> found = child->Find(path.substr(slash + 1))) return found;
    }
    return {};
}

Ref<Node> Node::FindDescendant(std::string_view descendantName) const {
    for (Node* child : children) {
        if (child->name == descendantName) return child;
        if (Ref<Node> found = child->FindDescendant(descendantName)) return found;
    }
    return {};
}

bool Node::IsWithin(Ref<Node> ancestor) const {
    const Node* wanted = ancestor.Get();
    for (const Node* node = this; node; node = node->parent) {
        if (node == wanted) return true;
    }
    return false;
}

void Node::Attach(Component* component, const detail::ComponentClass& type) {
    component->node = this;
    component->type = &type;
    components.push_back(component);
    SceneTree::Get().NoteRevision();
    // This and the next only gain bits: a spare one costs a needless loop, a missing one would
    // silence a hook.
    watchedForMoves |= component->Overrides(detail::Hook::Moved);
    hooksHeld |= type.Hooks;
    // Last, since creation callbacks may run in here and look the component up on this node.
    Lifecycle::Get().Sync(*component);
}

/// Stops, and gives true, when the visitor does.
template <class Visitor>
bool Node::Search(Reach reach, Inactive inactive, const Visitor& visit) const {
    // The lists are walked as they are, so a visitor must not change the tree. Going down, a child
    // that is switched off hides its whole subtree unless Inactive::Include is given.
    if (std::ranges::any_of(components, visit)) return true;
    if (reach == Reach::Up) return parent && parent->Search(reach, inactive, visit);
    return reach == Reach::Down && std::ranges::any_of(children, [&](const Node* child) {
               return (child->activeSelf || inactive == Inactive::Include) && child->Search(reach, inactive, visit);
           });
}

Ref<Component> Node::First(Reach reach, Inactive inactive, Filter filter) const {
    Component* last = nullptr;
    // The walk stops at a match, which `last` then holds. Without one it holds the last component
    // refused, hence the test of `found`.
    const bool found = Search(reach, inactive, [&](Component* component) { return filter(last = component); });
    return found ? last : nullptr;
}

std::vector<Ref<Component>> Node::All(Reach reach, Inactive inactive, Filter filter) const {
    std::vector<Ref<Component>> found;
    Search(reach, inactive, [&](Component* component) {
        if (filter(component)) found.emplace_back(component);
        return false;
    });
    return found;
}

void Node::SendMessage(std::string_view message) {
    // Walks a copy, since OnMessage may add or remove components. Both conditions are asked again
    // each time, as an earlier message can switch the node off.
    for (Component* component : std::vector(components)) {
        if (activeInScene && !component->dying) Notify(*component, [&] { component->OnMessage(message); });
    }
}

void Node::SetLocalPosition(Vec3 value) { SetLocalPose(value, localRotation); }
void Node::SetLocalRotation(Quat value) { SetLocalPose(localPosition, value); }

void Node::SetLocalScale(Vec3 value) {
    if (std::exchange(localScale, value) != value) MarkMoved();
}

void Node::SetLocalPose(Vec3 position, Quat rotation) {
    if (position == localPosition && rotation == localRotation) return;
    const float norm = glm::dot(rotation, rotation);
    if (!IsFinite(position) || !std::isfinite(norm)) {
        Log::Error("Ignored a pose that is not a number for {}", Path());
        return;
    }
    constexpr float Drift = 1e-5f;
    localPosition = position;
    // The norm is the squared length: a rotation at 1.000004 is kept as it is, one at 1.0004 is
    // normalized.
    localRotation = std::abs(norm - 1) < Drift ? rotation : glm::normalize(rotation);
    MarkMoved();
}

void Node::SetPosition(Vec3 value) { SetLocalPosition(parent ? parent->PointToLocal(value) : value); }
void Node::SetRotation(Quat value) { SetLocalRotation(parent ? Inverse(parent->Rotation()) * value : value); }

void Node::SetPose(Vec3 position, Quat rotation) {
    // Both are found from the parent alone, so they are set at once, unless one is not a number and is refused alone.
    if (parent) {
        const Vec3 local = parent->PointToLocal(position);
        const Quat turned = Inverse(parent->Rotation()) * rotation;
        if (IsFinite(local) && std::isfinite(glm::dot(turned, turned))) {
            SetLocalPose(local, turned);
            return;
        }
    }
    SetPosition(position);
    SetRotation(rotation);
}

void Node::SetForward(Vec3 direction, Vec3 up) {
    if (Normalized(direction) != Vec3(0)) SetRotation(LookRotation(direction, up));
}

void Node::RotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees) {
    const Quat turn = AngleAxis(degrees, worldAxis);
    // The turn goes on the left to act about a world axis. A half turn about (1, 0, 0), its axis
    // at right angles to x, takes (3, 0, 0) to (-1, 0, 0).
    SetPose(worldPoint + turn * (Position() - worldPoint), turn * Rotation());
}

Vec3 Node::PointToLocal(Vec3 point) const { return Unscaled(DirectionToLocal(point - Position()), Scale()); }

// Zero stands for unset, so a node cannot cancel an ancestor's offset with it. Offsets are not
// added up.
Vec3 Node::DrawOffset() const { return drawOffset == Vec3(0) && parent ? parent->DrawOffset() : drawOffset; }

void Node::RefreshWorld() const {
    if (parent) {
        // Refreshes stale ancestors first, so that a node does not become fresh below a stale one.
        // MarkMoved relies on this when it stops early.
        const WorldPose& above = parent->World();
        world = {above.Position + above.Rotation * (above.Scale * localPosition), above.Rotation * localRotation,
                 above.Scale * localScale};
    } else {
        world = {localPosition, localRotation, localScale};
    }
    worldStale = false;
}

void Node::MarkMoved() {
    // Below a stale node all are stale, and have been told.
    if (std::exchange(worldStale, true)) return;
    if (watchedForMoves) {
        // No copy is made here, so OnMoved must not add or remove components on this node.
        for (Component* component : components) {
            if (component->running) component->OnMoved();
        }
    }
    for (Node* child : children) child->MarkMoved();
}

void Node::NotifyTreeChanged(bool withDescendants) {
    if (!activeInScene) return;
    for (Component* component : std::vector(components)) {
        if (component->running) Notify(*component, [&] { component->OnTreeChanged(); });
    }
    if (!withDescendants) return;
    for (Node* child : std::vector(children)) child->NotifyTreeChanged(true);
}

}  // namespace engine
