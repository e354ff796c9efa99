/*
 * Queues requests for scenes and carries them out together in ApplyLoads, so asking for a scene
 * never destroys or builds anything on the spot. A due load first takes down the old scenes unless
 * it comes alongside them, then runs the registered builder inside SceneTree's construction and
 * raises Loaded. All of it shares one SceneState for the process.
 */
#include "engine/scene/Scenes.h"

#include "engine/base/ProcessState.h"
#include "engine/scene/Clock.h"
#include "engine/scene/SceneTree.h"

namespace engine {
namespace {

/// Building a scene takes one go, so a background load only lets this many frames draw first.
constexpr int BackgroundFrames = 4;

// FramesLeft counts calls of ApplyLoads, so 1 means due at the next one. Copies of a load share
// one Progress with the caller who asked.
struct PendingLoad {
    std::string Name;
    bool Alongside = false;
    int FramesLeft = 1;
    std::shared_ptr<LoadProgress> Progress = std::make_shared<LoadProgress>();
};

struct SceneState {
    std::map<std::string, std::function<void()>> Builders;
    std::vector<std::string> LoadedNames;
    std::string Current;
    std::vector<PendingLoad> Pending;
    Event<const std::string&> Unloaded;
    Event<const std::string&> Loaded;
};

SceneState& State() { return ProcessState<SceneState>(); }

// An unknown name still yields a progress object, but one that stays at 0 and is never done.
std::shared_ptr<const LoadProgress> Request(PendingLoad load) {
    if (State().Builders.contains(load.Name)) {
        State().Pending.push_back(load);
    } else {
        Log::Error("There is no scene named \"{}\"", load.Name);
    }
    return load.Progress;
}

void UnloadAll() {
    SceneTree::Get().DestroyScene();
    // Whatever the old scene had asked for goes with it.
    State().Pending.clear();
    // The list is emptied before the first event, so names that are added from now on belong to
    // the new scene.
    for (const std::string& name : std::exchange(State().LoadedNames, {})) {
        Guarded("unloading " + name, [&] { State().Unloaded.Raise(name); });
    }
}

void Apply(const PendingLoad& load) {
    SceneState& state = State();
    if (!load.Alongside) {
        UnloadAll();
        state.Current = load.Name;
        // Only a replacing load restarts the scene's time; a scene loaded alongside joins the
        // clock that is running.
        Clock::Get().BeginScene();
    }
    state.LoadedNames.push_back(load.Name);
    Guarded("building " + load.Name, [&] { SceneTree::Get().Construct(state.Builders.at(load.Name)); });
    *load.Progress = {1, true};
    Guarded("loading " + load.Name, [&] { state.Loaded.Raise(load.Name); });
}

/// Visits the active nodes depth first, until the visitor says true.
bool AnyActiveNode(const std::vector<Ref<Node>>& nodes, const std::function<bool(Ref<Node>)>& visit) {
    return std::ranges::any_of(nodes, [&](const Ref<Node>& node) {
        return node->ActiveSelf() && (visit(node) || AnyActiveNode(node->Children(), visit));
    });
}

}  // namespace

// Registering a name again replaces its builder, even for loads already pending, since Apply looks
// it up by name.
void Scenes::Register(std::string name, std::function<void()> build) {
    State().Builders[std::move(name)] = std::move(build);
}

void Scenes::Load(const std::string& name) { Request({.Name = name}); }

std::shared_ptr<const LoadProgress> Scenes::LoadInBackground(const std::string& name) {
    return Request({.Name = name, .FramesLeft = BackgroundFrames});
}

std::shared_ptr<const LoadProgress> Scenes::LoadAlongside(const std::string& name) {
    return Request({.Name = name, .Alongside = true});
}

void Scenes::ApplyLoads() {
    std::vector<PendingLoad> due;
    for (PendingLoad& load : State().Pending) {
        // A background load starts at 4 and so shows 0.25, 0.5, 0.75 and 1 over four calls; an
        // ordinary one starts at 1 and is due at once. Done stays false until the scene is built.
        load.Progress->Fraction = 1 - float(--load.FramesLeft) / BackgroundFrames;
        if (load.FramesLeft > 0) continue;
        // A scene that would be replaced in this same frame is not worth building.
        if (!load.Alongside) due.clear();
        // Order matters: with A alongside, then B replacing, then C alongside, only B and C are
        // built, B first.
        due.push_back(load);
    }
    // Done before applying, since unloading clears the queue and builders may add to it. What they
    // add waits for the next call.
    std::erase_if(State().Pending, [](const PendingLoad& load) { return load.FramesLeft == 0; });
    for (const PendingLoad& load : due) Apply(load);
}

const std::string& Scenes::CurrentName() { return State().Current; }
void Scenes::KeepAcrossLoads(Ref<Node> node) { SceneTree::Keep(*node->Root()); }
Event<const std::string&>& Scenes::Unloaded() { return State().Unloaded; }
Event<const std::string&>& Scenes::Loaded() { return State().Loaded; }

std::vector<Ref<Node>> Scenes::Roots() {
    const auto& roots = SceneTree::Get().Roots();
    return {roots.begin(), roots.end()};
}

// For "UI/Canvas" each active node named "UI" is asked for "Canvas" below it. One that lacks it
// does not end the search, which goes on through its children and the nodes after it.
Ref<Node> Scenes::FindNode(std::string_view path) {
    const std::size_t slash = path.find('/');
    Ref<Node> found;
    AnyActiveNode(Roots(), [&](Ref<Node> node) {
        if (node->Name() != path.substr(0, slash)) return false;
        found = slash == std::string_view::npos ? node : node->Find(path.substr(slash + 1));
        return bool(found);
    });
    return found;
}

}  // namespace engine
