#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

namespace engine {

namespace detail {
/// What lookups for a T have learnt of the classes they met, as an open hash table of single words: the class record's
/// address with the answer in its lowest bit. A record stands for one most-derived class, so its answer never changes.
template <class T>
inline std::atomic<std::uintptr_t> classAnswers[128];
static_assert(alignof(ComponentClass) > 1);
}  // namespace detail

/// Whether a search also looks at nodes that are switched off. The node that it starts from always counts.
enum class Inactive { Skip, Include };

/// Which pose a node keeps when it gets a new parent.
enum class Keep { WorldPose, LocalPose };

/// A named place in the scene's tree, with a pose, ordered children and ordered components.
class Node final : public Tracked {
public:
    /// A new, active root of the current scene.
    static Ref<Node> Create(std::string name);
    /// A new, active last child at this node's origin and on its layer.
    Ref<Node> AddChild(std::string name, Vec3 localPosition = {});

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The names from the root down, joined by slashes.
    std::string Path() const;
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool HasTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value);
    void SetLayerOfTree(int value);

    /// The node's own switch.
    bool ActiveSelf() const { return activeSelf; }
    /// Switched on, as are all its ancestors, and not part of a template.
    bool ActiveInScene() const { return activeInScene; }
    /// Runs the subtree's creation, enable or disable callbacks before it returns.
    void SetActive(bool value);
    /// How often it has stopped being active in the scene. It tells a disabled component that it missed one.
    unsigned TimesDeactivated() const { return timesDeactivated; }

    // The tree

    Ref<Node> Parent() const { return parent; }
    Ref<Node> Root() const;
    /// Makes it the last child; an empty parent makes it a root.
    void SetParent(Ref<Node> newParent, Keep keep = Keep::WorldPose);
    int ChildCount() const { return static_cast<int>(children.size()); }
    /// Throws for an index out of range.
    Ref<Node> Child(int index) const;
    /// A snapshot, safe to walk while the tree changes.
    std::vector<Ref<Node>> Children() const { return {children.begin(), children.end()}; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// The child with this name, or the descendant at a path such as "Viewport/Content". Inactive ones count.
    Ref<Node> Find(std::string_view path) const;
    /// The first node of this name anywhere below, depth first. Inactive ones count.
    Ref<Node> FindDescendant(std::string_view descendantName) const;
    /// True for the ancestor itself too.
    bool IsWithin(Ref<Node> ancestor) const;

    // Components. T may be a base class or an interface; what is not found is empty.

    /// On an active node the component is created and enabled at once.
    template <class T, class... Args>
    Ref<T> Add(Args&&... args) {
        T* component = new T(std::forward<Args>(args)...);
        const Ref<T> added = component;
        Attach(component, detail::ClassOf<T>);
        return added;
    }
    template <class T>
    Ref<T> Get() const {
        return Found<T>(First(Reach::Self, Inactive::Include, &IsA<T>));
    }
    template <class T>
    Ref<T> GetOrAdd() {
        const Ref<T> found = Get<T>();
        return found ? found : Add<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetAll() const {
        return Cast<T>(All(Reach::Self, Inactive::Include, &IsA<T>));
    }
    /// This node first, then depth first.
    template <class T>
    Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
        return Found<T>(First(Reach::Down, inactive, &IsA<T>));
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        return Cast<T>(All(Reach::Down, inactive, &IsA<T>));
    }
    /// This node first, then upward, active or not.
    template <class T>
    Ref<T> GetInParents() const {
        return Found<T>(First(Reach::Up, Inactive::Include, &IsA<T>));
    }
    /// For the engine's own loops. Adding or destroying a component invalidates it.
    const std::vector<Component*>& Components() const { return components; }
    /// False when no component that it has had overrides the hook, which spares loops over the components.
    bool MayOverride(detail::Hook hook) const { return hooksHeld >> static_cast<int>(hook) & 1; }

    /// Calls `OnMessage` of each component on this node, if the node is active.
    void SendMessage(std::string_view message);

    // The pose relative to the parent

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalEuler() const { return ToEuler(localRotation); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 value);
    void SetLocalRotation(Quat value);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 value);
    void SetLocalPose(Vec3 position, Quat rotation);

    // The pose in the world

    Vec3 Position() const { return World().Position; }
    Quat Rotation() const { return World().Rotation; }
    Vec3 Euler() const { return ToEuler(Rotation()); }
    /// The product of the scales down to here. There is no shear.
    Vec3 Scale() const { return World().Scale; }
    Vec3 Forward() const { return Rotation() * axis::Forward; }
    Vec3 Right() const { return Rotation() * axis::Right; }
    Vec3 Up() const { return Rotation() * axis::Up; }
    Mat4 WorldMatrix() const { return Compose(Position(), Rotation(), Scale()); }
    void SetPosition(Vec3 value);
    void SetRotation(Quat value);
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    void SetPose(Vec3 position, Quat rotation);
    /// Without roll. A zero direction changes nothing.
    void SetForward(Vec3 direction, Vec3 up = axis::Up);
    void LookAt(Vec3 point, Vec3 up = axis::Up) { SetForward(point - Position(), up); }
    void Move(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    /// Turns about the node's own axes.
    void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation * FromEuler(eulerDegrees)); }
    void RotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees);

    Vec3 PointToWorld(Vec3 local) const { return Position() + Rotation() * (Scale() * local); }
    Vec3 PointToLocal(Vec3 world) const;
    /// Directions ignore scale.
    Vec3 DirectionToWorld(Vec3 local) const { return Rotation() * local; }
    Vec3 DirectionToLocal(Vec3 world) const { return Inverse(Rotation()) * world; }

    /// A world-space shift of this subtree that only drawing sees. It hides the beat between physics steps and frames:
    /// rigid bodies set theirs, and a camera takes that of what it follows. The nearest one set up the tree holds.
    Vec3 DrawOffset() const;
    void SetDrawOffset(Vec3 offset) { drawOffset = offset; }
    /// Where drawing sees the node.
    Vec3 DrawnPosition() const { return Position() + DrawOffset(); }

private:
    friend class Lifecycle;
    friend class SceneTree;
    friend class TreeCopy;

    enum class Reach { Self, Down, Up };
    using Filter = bool (*)(const Component*);

    struct WorldPose {
        Vec3 Position{};
        Quat Rotation{};
        Vec3 Scale{1};
    };

    Node() = default;
    Node(const Node& original) : Tracked(original) {}

    /// Searches ask this of every component that they pass, so the answer is kept for each class.
    template <class T>
    static bool IsA(const Component* component) {
        const auto key = reinterpret_cast<std::uintptr_t>(component->type);
        if (key) {
            std::atomic<std::uintptr_t>* const answers = detail::classAnswers<T>;
            std::size_t at = (key >> 4) * 0x9E3779B97F4A7C15u >> 57;
            for (int probe = 0; probe < 8; ++probe, at = (at + 1) % 128) {
                const std::uintptr_t known = answers[at].load(std::memory_order_relaxed);
                if ((known & ~std::uintptr_t{1}) == key) return known & 1;
                if (!known) {
                    const bool answer = dynamic_cast<const T*>(component) != nullptr;
                    answers[at].store(key | std::uintptr_t{answer}, std::memory_order_relaxed);
                    return answer;
                }
            }
        }
        return dynamic_cast<const T*>(component) != nullptr;
    }
    /// A search's find passed `IsA<T>` already: only a class beside Component needs the cast again to reach it.
    template <class T>
    static Ref<T> Found(const Ref<Component>& found) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return Ref<T>(static_cast<T*>(found.Get()));
        } else {
            return found.template As<T>();
        }
    }
    template <class T>
    static std::vector<Ref<T>> Cast(const std::vector<Ref<Component>>& found) {
        std::vector<Ref<T>> result;
        result.reserve(found.size());
        for (const auto& component : found) result.push_back(Found<T>(component));
        return result;
    }

    void Attach(Component* component, const detail::ComponentClass& type);
    Ref<Component> First(Reach reach, Inactive inactive, Filter filter) const;
    std::vector<Ref<Component>> All(Reach reach, Inactive inactive, Filter filter) const;
    const WorldPose& World() const {
        if (worldStale) RefreshWorld();
        return world;
    }
    template <class Visitor>
    bool Search(Reach reach, Inactive inactive, const Visitor& visit) const;
    void RefreshWorld() const;
    void MarkMoved();
    void NotifyTreeChanged(bool withDescendants);

    std::string name;
    std::string tag;
    Node* parent = nullptr;
    std::vector<Node*> children;
    std::vector<Component*> components;
    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1};
    Vec3 drawOffset{};
    mutable WorldPose world;
    int layer = DefaultLayer;
    unsigned timesDeactivated = 0;
    mutable bool worldStale = true;
    bool activeSelf = true;
    bool activeInScene = false;
    bool watchedForMoves = false;
    unsigned hooksHeld = 0;  ///< Those of every component that it has had, as bits.
    bool dying = false;
    bool isTemplate = false;       ///< Of a root only.
    bool keptAcrossLoads = false;  ///< Of a root only.
    bool underConstruction = false;
};

/// Destroys a node with its subtree, or one component, at the end of the frame in which the delay in game time is over.
/// An empty handle is ignored.
void Destroy(Ref<Node> node, float delay = 0);
void Destroy(Ref<Component> component, float delay = 0);

/// Runs the callbacks and empties the handles at once. The memory lasts to the frame's end, so `this` stays valid.
void DestroyNow(Ref<Node> node);
void DestroyNow(Ref<Component> component);

}  // namespace engine
