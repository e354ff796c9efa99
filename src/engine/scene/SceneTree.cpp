/*
 * Links nodes into the tree and decides when new ones may become active. Inside Construct,
 * Introduce holds new trees back, and the outermost Release hands them to Lifecycle together.
 * Build, Spawn and templates all go through Construct, so callbacks wait until a tree is complete
 * and placed.
 */
#include "engine/scene/SceneTree.h"

#include "engine/base/OrderedMap.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/TreeCopy.h"

namespace engine {
namespace {

Ref<Node> SpawnPlaced(Ref<Node> original, Ref<Node> parent, const std::function<void(Node&)>& place) {
    Ref<Node> copy;
    SceneTree& tree = SceneTree::Get();
    tree.Construct([&] {
        copy = TreeCopy::Of(*original);
        copy->SetName(original->Name() + "(Clone)");
        // Linked before it is placed, since SetPose needs the parent to turn world values into
        // local ones.
        tree.Introduce(*copy, parent.Get());
        place(*copy);
    });
    return copy;
}

}  // namespace

SceneTree& SceneTree::Get() { return ProcessState<SceneTree>(); }

void SceneTree::Link(Node& node, Node* parent) {
    ++revision;
    node.parent = parent;
    if (parent || !node.isTemplate) SiblingsOf(node).push_back(&node);
}

void SceneTree::Unlink(Node& node) {
    ++revision;
    // From the back: the nodes that come and go are the latest, however many stay.
    auto& siblings = SiblingsOf(node);
    const auto found = std::find(siblings.rbegin(), siblings.rend(), &node);
    // A reverse iterator's base() is one past its element, so the step comes first: for the last
    // of A, B, C it turns end() into C.
    if (found != siblings.rend()) siblings.erase(std::next(found).base());
    node.parent = nullptr;
}

void SceneTree::Introduce(Node& node, Node* parent) {
    Link(node, parent);
    // Nothing starts below an inactive parent, and a held-back node is one, so just the top of
    // each new tree is listed.
    if (constructionDepth > 0 && (!parent || parent->activeInScene)) {
        node.underConstruction = true;
        heldBack.emplace_back(&node);
    } else {
        Lifecycle::Get().RefreshActivity(&node);
    }
}

void SceneTree::Construct(const std::function<void()>& action) {
    ++constructionDepth;
    try {
        action();
    } catch (...) {
        // Needed on failure too, or the depth would stay raised and later nodes would remain held
        // back.
        Release();
        throw;
    }
    Release();
}

void SceneTree::Release() {
    if (--constructionDepth > 0) return;
    std::vector<Node*> finished;
    // The list is emptied first, as callbacks may construct more. Nodes destroyed meanwhile read
    // as empty, and all flags are cleared before the first callback runs.
    for (const Ref<Node>& node : std::exchange(heldBack, {})) {
        if (!node) continue;
        node->underConstruction = false;
        finished.push_back(node.Get());
    }
    Lifecycle::Get().RefreshActivity(finished);
}

Ref<Node> SceneTree::FindOrBuildTemplate(const std::string& name, const NodeBuilder& build) {
    Ref<Node>& known = templates[name];
    if (known) return known;
    // It is known before it is built, so that templates may refer to each other.
    known = new Node();
    known->name = name;
    known->isTemplate = true;
    Construct([&] { build(known); });
    return known;
}

void SceneTree::DestroyScene() { DestroyRoots(false); }

void SceneTree::DestroyEverything() {
    DestroyRoots(true);
    // Templates are never linked among the roots, so DestroyRoots does not reach them.
    for (const auto& [name, root] : std::exchange(templates, {})) DestroyNow(root);
}

void SceneTree::DestroyRoots(bool keptToo) {
    // What goes may make new roots with its last breath.
    constexpr int MaxRounds = 8;
    // The cap ends a chain of roots that keep making new ones; what is left after eight rounds
    // stays.
    for (int round = 0; round < MaxRounds; ++round) {
        std::vector<Node*> going = roots;
        std::erase_if(going, [&](const Node* root) { return root->keptAcrossLoads && !keptToo; });
        if (going.empty()) return;
        Lifecycle::Get().DestroyTrees(going);
    }
}

Ref<Node> Template(const std::string& name, const NodeBuilder& build) {
    return SceneTree::Get().FindOrBuildTemplate(name, build);
}

Ref<Node> Build(std::string name, const NodeBuilder& build, Ref<Node> parent) {
    Ref<Node> root;
    SceneTree::Get().Construct([&] {
        root = parent ? parent->AddChild(std::move(name)) : Node::Create(std::move(name));
        build(root);
    });
    return root;
}

Ref<Node> Spawn(Ref<Node> original, Ref<Node> parent) {
    return SpawnPlaced(original, parent, [](Node&) {});
}

Ref<Node> Spawn(Ref<Node> original, Vec3 position, Quat rotation, Ref<Node> parent) {
    return SpawnPlaced(original, parent, [&](Node& copy) { copy.SetPose(position, rotation); });
}

}  // namespace engine
