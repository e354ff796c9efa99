#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Event.h"
#include "engine/scene/Node.h"

namespace engine {

/// How far a background load has come.
struct LoadProgress {
    float Fraction = 0;
    bool Done = false;
};

/// The scenes of the game and what is loaded now.
class Scenes {
public:
    /// A scene is a function that makes root nodes. They are activated together when it returns.
    static void Register(std::string name, std::function<void()> build);

    /// Replaces all loaded scenes at the end of the frame. An unknown name is logged as an error and changes nothing.
    static void Load(const std::string& name);
    /// The same, spread over a few frames in which a loading screen can draw.
    static std::shared_ptr<const LoadProgress> LoadInBackground(const std::string& name);
    /// Adds a scene to the current one, with which it then goes away.
    static std::shared_ptr<const LoadProgress> LoadAlongside(const std::string& name);

    /// The name of the scene loaded last, other than alongside. It changes before that scene is built.
    static const std::string& CurrentName();
    /// Lets the node's whole tree survive loads.
    static void KeepAcrossLoads(Ref<Node> node);

    /// With the scene's name: after its nodes were destroyed, and before the next scene is built.
    static Event<const std::string&>& Unloaded();
    /// With the scene's name: after its creation and enable callbacks, and before its start callbacks.
    static Event<const std::string&>& Loaded();

    /// In order of creation, without templates.
    static std::vector<Ref<Node>> Roots();
    /// The first active node with this name, or at a path such as "UI/Canvas" that starts at any depth.
    static Ref<Node> FindNode(std::string_view path);

    /// Searches the whole tree, so keep the result. It also finds components whose `OnCreate` is still to come.
    template <class T>
    static Ref<T> Find(Inactive inactive = Inactive::Skip) {
        for (const Ref<Node>& root : Roots()) {
            if (inactive == Inactive::Skip && !root->ActiveSelf()) continue;
            if (Ref<T> found = root->GetInChildren<T>(inactive)) return found;
        }
        return {};
    }
    template <class T>
    static std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) {
        std::vector<Ref<T>> all;
        for (const Ref<Node>& root : Roots()) {
            if (inactive == Inactive::Skip && !root->ActiveSelf()) continue;
            for (Ref<T>& found : root->GetAllInChildren<T>(inactive)) all.push_back(std::move(found));
        }
        return all;
    }

    /// The nodes and components that exist, templates included.
    static int ObjectCount();

    /// For the `Engine`: carries out the loads that are due at this frame's end.
    static void ApplyLoads();
};

/// The one T of the scene. It reads as absent once that object is gone.
template <class T>
class SceneInstance {
public:
    static void Set(Ref<T> object) { instance = object; }
    static Ref<T> Get() { return instance; }

    /// Throws "<name> is not initialized" when absent.
    static Ref<T> Require(std::string_view name) {
        if (!instance) throw Error(std::string(name) + " is not initialized");
        return instance;
    }

    /// Falls back on a search of the scene, and remembers what it finds.
    static Ref<T> GetOrFind(Inactive inactive = Inactive::Skip) {
        if (!instance) instance = Scenes::Find<T>(inactive);
        return instance;
    }

private:
    static inline Ref<T> instance;
};

}  // namespace engine
