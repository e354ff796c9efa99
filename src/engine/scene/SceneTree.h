#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Template.h"

namespace engine {

/// The roots of everything that exists, and the building of new trees. For the engine's own use.
class SceneTree {
public:
    static SceneTree& Get();

    const std::vector<Node*>& Roots() const { return roots; }
    /// The templates built so far, by name.
    const std::map<std::string, Ref<Node>>& Templates() const { return templates; }
    std::vector<Node*>& SiblingsOf(const Node& node) { return node.parent ? node.parent->children : roots; }
    /// Makes the node the last child of the parent, or the last root.
    void Link(Node& node, Node* parent);
    void Unlink(Node& node);
    /// Rises whenever a node is linked or unlinked, or a component comes or goes, so that what was found by a search
    /// over the tree may be kept while it stays the same.
    std::uint64_t Revision() const { return revision; }
    void NoteRevision() { ++revision; }

    /// Brings a new tree into the scene: at once, or together with the construction that is under way.
    void Introduce(Node& node, Node* parent);
    /// Holds back the trees that the action makes, and activates them together when the outermost construction ends.
    void Construct(const std::function<void()>& action);

    Ref<Node> FindOrBuildTemplate(const std::string& name, const NodeBuilder& build);
    static void Keep(Node& root) { root.keptAcrossLoads = true; }
    /// Destroys all roots but those that are kept across loads.
    void DestroyScene();
    void DestroyEverything();

private:
    void Release();
    void DestroyRoots(bool keptToo);

    std::vector<Node*> roots;
    std::map<std::string, Ref<Node>> templates;
    std::vector<Ref<Node>> heldBack;
    int constructionDepth = 0;
    std::uint64_t revision = 1;
};

}  // namespace engine
