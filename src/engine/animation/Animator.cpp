/*
 * Runs animation graphs on node hierarchies. What restarts together lives in a `Playback`, which
 * `Current` replaces when the node's deactivation count has moved, so callers fetch it anew.
 * `AdvanceAll` first lets workers run `PrepareUpdate`, which advances copies of the layer players
 * and sums their poses, then goes through the animators one by one with `Update`. That swaps the
 * prepared result in if `TakeNext` accepts it, or works it out on the spot, then calls behaviours,
 * sends events, moves the root, writes the pose and applies the goals. Callbacks can restart or
 * disable the animator, so `Update` checks between steps that it still runs the same playback.
 */
#include "engine/animation/Animator.h"

#include <bit>
#include <map>

#include "engine/animation/LayerPlayer.h"
#include "engine/animation/PoseGoals.h"
#include "engine/base/Log.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/ProcessState.h"
#include "engine/base/WorkerPool.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

struct Animators {
    std::vector<Ref<Animator>> Live;
    // Shared by all animators, which works because `WritePose` runs for one animator at a time.
    // The workers run side by side and so use the `Mix` in their own playback's `Ahead` instead.
    PoseMixer Mixer;
};

/// Animators whose updates are worked out ahead by one thread at a time.
constexpr std::size_t AnimatorsTogether = 4;

// Compares bits, not values: 0 and -0 differ, and a NaN equals itself. A result worked out ahead
// is thus taken only for the very same input.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

/// Takes transitions and moves time on, for the players that `playerOf` gives by layer.
template <class PlayerOf>
void AdvancePlayers(std::size_t layers, const PlayerOf& playerOf, std::vector<ParameterValue>& parameters,
                    float deltaTime, std::vector<std::string_view>& events) {
    // Transitions of all layers come first, in a pass of their own. If a layer advanced before the
    // next one had taken its transition, a trigger could be cleared too early for the layers
    // above.
    for (std::size_t layer = 0; layer < layers; ++layer) playerOf(layer).TakeTransition(parameters);
    // Only now, so that every layer has seen a trigger.
    for (ParameterValue& parameter : parameters) {
        // `Used` is cleared on whatever was read, but only triggers fall back to the default
        // value. With two layers waiting for one trigger, both can take it in this update, and it
        // is gone in the next.
        if (std::exchange(parameter.Used, false) && parameter.IsTrigger) parameter = {};
    }
    for (std::size_t layer = 0; layer < layers; ++layer) playerOf(layer).Advance(deltaTime, parameters, events);
}

// Walks from the bone itself up to the top. With a mask of "spine", the spine and all below it
// pass and a leg beside it does not. An empty mask lets everything pass, even a bone that was not
// found; a missing bone fails any other mask.
bool IsUnderMask(Ref<Node> bone, const std::vector<std::string>& mask) {
    for (; bone; bone = bone->Parent()) {
        if (Contains(mask, bone->Name())) return true;
    }
    return mask.empty();
}

}  // namespace

/// Everything that starts afresh when an animator restarts. An update holds on to it, as its callbacks may do that.
struct Animator::Playback {
    using Behaviours = std::vector<std::unique_ptr<StateBehaviour>>;

    // The `Announced` fields hold what the behaviours were last told, which can lag behind
    // `Player`: the player has already moved on when `RunBehaviours` compares the two.
    struct Layer {
        LayerPlayer Player;
        std::vector<bool> Allowed{};  ///< By target.
        std::map<int, Behaviours> BehavioursByState{};
        int AnnouncedEntries = 0;
        int AnnouncedState = CompiledGraph::None;
        StateInfo AnnouncedInfo{};
    };

    /// The next update, worked out on copies while no callback runs. It is taken as it stands if nothing has been
    /// set or played since, for it is then just what the update would work out.
    struct Ahead {
        bool Ready = false;
        unsigned Edits = 0;
        float DeltaTime = 0;
        std::vector<LayerPlayer> Players{};
        std::vector<ParameterValue> Parameters{};
        std::vector<std::string_view> Events{};
        PoseMixer Mix{};  ///< Of the sums worked out ahead, where they need no node's own pose.
        bool Mixed = false;
        std::vector<std::uint8_t> Hidden{};  ///< By target, the channels that a layer covers for those below it.
    };

    std::shared_ptr<const CompiledGraph> Graph;
    unsigned Activation;
    std::vector<ParameterValue> Parameters;
    std::vector<Layer> Layers;
    std::vector<LayerSums> Sums;  ///< By layer, of the latest pose.
    unsigned Edits = 0;           ///< Parameters set, states played and updates run from outside.
    unsigned Plays = 0;           ///< States played and updates run from outside, which change what plays.
    Ahead Next;
    std::vector<Ref<Node>> Targets;
    std::map<std::string, Ref<Node>, std::less<>> NamedBones;
    bool Bound = false;
    PoseGoals Goals;
    Vec3 Velocity{};
    Vec3 DeltaPosition{};
    Quat DeltaRotation{};

    // Without a graph there are no layers, and `Update` returns at once. Parameters are pushed in
    // the graph's order, so one index serves both `Parameters` and the graph's own list.
    Playback(const AnimationGraphPtr& graph, unsigned activation)
        : Graph(CompiledGraph::Of(graph)), Activation(activation) {
        if (!graph) return;
        for (const AnimationParameter& parameter : graph->Parameters) Parameters.push_back({parameter.Initial});
        // The size is read before the push, so the players are numbered 0, 1, 2 and so on,
        // matching their index in `Layers`.
        for (const auto& layer : Graph->Layers) Layers.push_back({LayerPlayer(layer, int(Layers.size()))});
        Sums.resize(Layers.size());
    }

    ParameterValue* Find(std::string_view name) {
        const int index = Graph->ParameterIndex(name);
        return index != CompiledGraph::None ? &Parameters[index] : nullptr;
    }

    // Null for a layer out of range, negative ones included. The getters turn that into an empty
    // result, `Play` into an error.
    const LayerPlayer* Player(int layer) const {
        return layer >= 0 && layer < std::ssize(Layers) ? &Layers[layer].Player : nullptr;
    }

    // Runs once for each playback; later calls return at once, so bones are looked up again only
    // after a restart. An empty name stands for the root. A bone that is not found still takes its
    // place in `Targets`, as `Allowed`, `Hidden` and the sums go by that index.
    void Bind(Ref<Node> root) {
        if (std::exchange(Bound, true)) return;
        for (const std::string_view name : Graph->Targets) {
            Targets.push_back(name.empty() ? root : root->FindDescendant(name));
        }
        for (std::size_t i = 0; i < Layers.size(); ++i) {
            const auto& mask = Graph->Layers[i].Source->Mask;
            for (const Ref<Node>& target : Targets) Layers[i].Allowed.push_back(IsUnderMask(target, mask));
        }
    }

    std::vector<std::string_view> AdvanceLayers(float deltaTime) {
        std::vector<std::string_view> events;
        AdvancePlayers(
            Layers.size(), [&](std::size_t layer) -> LayerPlayer& { return Layers[layer].Player; }, Parameters,
            deltaTime, events);
        return events;
    }

    /// Works out the next update and its pose on copies. It only reads the animator, and writes only what is its own.
    void PrepareNext(float deltaTime) {
        // The first call fills the list with copies of the first player, later ones find it at
        // full size. This needs at least one layer, which `PrepareUpdate` checks.
        Next.Players.resize(Layers.size(), Layers.front().Player);
        for (std::size_t layer = 0; layer < Layers.size(); ++layer) Next.Players[layer] = Layers[layer].Player;
        Next.Parameters = Parameters;
        Next.Events.clear();
        AdvancePlayers(
            Layers.size(), [&](std::size_t layer) -> LayerPlayer& { return Next.Players[layer]; }, Next.Parameters,
            deltaTime, Next.Events);
        // From the top down, so that what a layer covers at full weight is not worked out below it.
        Next.Hidden.assign(Targets.size(), 0);
        // Tests before it decrements: three layers give 2, 1, 0, and the unsigned index never goes
        // below zero inside the loop.
        for (std::size_t layer = Layers.size(); layer-- > 0;) {
            Next.Players[layer].AddPose(Sums[layer], Layers[layer].Allowed, Next.Hidden);
            // The bottom layer has nothing below it to cover, so it skips this.
            if (layer > 0) Sums[layer].Cover(Next.Hidden);
        }
        Next.Mixed = Next.Mix.MixAhead(Sums);
        Next.Edits = Edits;
        Next.DeltaTime = deltaTime;
        // Set last. If anything above throws, `Ready` stays false from `PrepareUpdate`, and the
        // half-finished copies are not taken.
        Next.Ready = true;
    }

    /// Takes the update worked out ahead if it still holds, with its events, and tells whether it did.
    bool TakeNext(float deltaTime, std::vector<std::string_view>& events) {
        // `Ready` is cleared whatever the other tests say, so a prepared update is used at most
        // once. The time also catches a change of `Speed`, which `Edits` does not count: prepared
        // with 0.02 at speed 1, it is refused when speed 2 now asks for 0.04.
        if (!std::exchange(Next.Ready, false) || Next.Edits != Edits || !Same(Next.DeltaTime, deltaTime)) return false;
        for (std::size_t layer = 0; layer < Layers.size(); ++layer)
            std::swap(Layers[layer].Player, Next.Players[layer]);
        // Swapped rather than copied, which leaves the old values in `Next`. `PrepareNext`
        // overwrites them before they are read again.
        std::swap(Parameters, Next.Parameters);
        std::swap(events, Next.Events);
        return true;
    }

    void Tell(Animator& animator, Layer& layer, void (StateBehaviour::*callback)(Animator&, const StateInfo&)) {
        // Nothing has been announced yet, so the first entry after a restart gets no exit before
        // it.
        if (layer.AnnouncedState == CompiledGraph::None) return;
        const auto& factories =
            Graph->Layers[layer.AnnouncedInfo.Layer].States[layer.AnnouncedState].Source->Behaviours;
        if (factories.empty()) return;
        // Made on the first visit to the state and kept for the playback, so a behaviour's own
        // fields outlast leaving the state but not a restart.
        Behaviours& behaviours = layer.BehavioursByState[layer.AnnouncedState];
        while (behaviours.size() < factories.size()) behaviours.push_back(factories[behaviours.size()]());
        // Asked again before each behaviour, since the one before may have switched the node off
        // or taken the graph away.
        for (const auto& behaviour : behaviours) {
            if (animator.IsInitialized())
                Notify(animator, [&] { (*behaviour.*callback)(animator, layer.AnnouncedInfo); });
        }
    }

    void RunBehaviours(Animator& animator, Layer& layer) {
        // Compares the count of entries, not the state, so a state entered again from itself is
        // told too. If the count went from 3 to 5 within one update, there is still one exit and
        // one enter, for the newest state.
        const bool entered = std::exchange(layer.AnnouncedEntries, layer.Player.Entries()) != layer.Player.Entries();
        // Must come before the two lines below, which overwrite the state and info that the exit
        // is told with.
        if (entered) Tell(animator, layer, &StateBehaviour::OnStateExit);
        layer.AnnouncedState = layer.Player.Newest().State;
        layer.AnnouncedInfo = layer.Player.Describe(layer.Player.Newest());
        Tell(animator, layer, entered ? &StateBehaviour::OnStateEnter : &StateBehaviour::OnStateUpdate);
    }

    void MoveRoot(Animator& animator, float deltaTime) {
        const Ref<Node> node = animator.GetNode();
        // Root motion comes from the bottom layer alone; the layers above add nothing to the
        // travel.
        const RootMotion motion = Layers.front().Player.Travel();
        // `Speed` is applied here, so `deltaTime` must come in unscaled, unlike the time given to
        // the players. Travel of 2 a second at speed 1.5 over 0.02 seconds gives a velocity of 3
        // and a step of 0.06; scaled time would count the speed twice.
        Velocity = node->DirectionToWorld(motion.Velocity * node->Scale()) * animator.Speed;
        DeltaPosition = Velocity * deltaTime;
        DeltaRotation = AngleAxis(motion.TurnRate * animator.Speed * deltaTime, axis::Up);
        // The getters already have their fresh values here. With no time passed there is nothing
        // to move and no hook to call.
        if (deltaTime == 0) return;

        const auto hasHook = [](const Component* component) { return component->Overrides(detail::Hook::RootMotion); };
        // A component with the hook takes over the movement entirely, even when
        // `AppliesRootMotion` is set.
        if (node->MayOverride(detail::Hook::RootMotion) && std::ranges::any_of(node->Components(), hasHook)) {
            TellSiblings(*node, detail::Hook::RootMotion, &Component::OnRootMotion);
        } else if (animator.AppliesRootMotion) {
            node->SetPose(node->Position() + DeltaPosition, animator.RootRotation());
        }
    }

    /// `summed` when the layers' sums already hold what plays now.
    void WritePose(bool summed) {
        // Takes back the goals' last corrections first, as the mix may draw on the nodes' own
        // poses and would otherwise build on them.
        Goals.Undo();
        // The sums can be good while `Mixed` is false, when the mix needs the nodes' own poses.
        // Then the loop below lays them without summing again.
        if (summed && Next.Mixed) return Next.Mix.Write(Targets);
        PoseMixer& mixer = ProcessState<Animators>().Mixer;
        mixer.Begin(Targets);
        for (std::size_t layer = 0; layer < Layers.size(); ++layer) {
            if (!summed) Layers[layer].Player.AddPose(Sums[layer], Layers[layer].Allowed);
            // From the bottom layer up, so that higher layers go over lower ones.
            mixer.Lay(Sums[layer]);
        }
        mixer.Write();
    }

    /// Those that have the callback of their own.
    static void TellSiblings(const Node& node, detail::Hook hook, void (Component::*callback)()) {
        if (!node.MayOverride(hook)) return;
        // By index, as a callback may add or destroy components.
        for (std::size_t i = 0; i < node.Components().size(); ++i) {
            Component& component = *node.Components()[i];
            if (component.Overrides(hook) && component.IsLive()) Notify(component, [&] { (component.*callback)(); });
        }
    }
};

Animator::Animator(AnimationGraphPtr graph) : graph(std::move(graph)) {}

// Copies the settings and shares the graph, but not the playback: the copy begins in the first
// states with the initial parameters and finds its own bones.
Animator::Animator(const Animator& original)
    : Component(original),
      Speed(original.Speed),
      AppliesRootMotion(original.AppliesRootMotion),
      UsesRealTime(original.UsesRealTime),
      graph(original.graph) {}

Animator::~Animator() = default;

Animator::Playback& Animator::Current() const {
    const unsigned activation = GetNode()->TimesDeactivated();
    // Restarting on reactivation happens here, on first use, with no callback needed. References
    // into the old playback may dangle afterwards unless a shared pointer keeps it, as in
    // `Update`.
    if (!playback || playback->Activation != activation) playback = std::make_shared<Playback>(graph, activation);
    return *playback;
}

void Animator::SetGraph(AnimationGraphPtr value) {
    graph = std::move(value);
    Rebind();
}

void Animator::Rebind() {
    // The old playback keeps the compiled graph cached until the new one has it.
    const auto previous = std::exchange(playback, nullptr);
    // Binds at once when it can, so the bones are those of this moment. Otherwise the first update
    // does it.
    if (IsInitialized()) Current().Bind(GetNode());
}

bool Animator::IsInitialized() const { return graph && GetNode() && GetNode()->ActiveInScene(); }

void Animator::SetFloat(std::string_view name, float value) {
    Playback& current = Current();
    const int index = current.Graph->ParameterIndex(name);
    if (index == CompiledGraph::None) return;
    // The kind comes from the graph, so a plain setter on a bool also removes the trigger mark
    // that `SetTrigger` may have left, and the value then holds.
    current.Parameters[index] = {value, graph->Parameters[index].Type == AnimationParameter::Kind::Trigger};
    ++current.Edits;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    // From 0 toward 10 with a damp time of 0.1 and a step of 0.1, the share is 0.1 / 0.2, giving
    // 5, then 7.5. The share stays below 1 for steps of zero or more, so it does not overshoot;
    // without a damp time the value is set directly.
    SetFloat(name, dampTime > 0 ? Lerp(GetFloat(name), value, deltaTime / (dampTime + deltaTime)) : value);
}

int Animator::IndexOf(const Playback& current, const ParameterKey& key) const {
    // One key used in turn by animators with different graphs stays correct, but looks the name up
    // at each switch.
    if (key.graph != graph) {
        key.index = current.Graph->ParameterIndex(key.name);
        key.graph = graph;
    }
    return key.index;
}

void Animator::SetFloat(const ParameterKey& key, float value) {
    Playback& current = Current();
    const int index = IndexOf(current, key);
    if (index == CompiledGraph::None) return;
    current.Parameters[index] = {value, graph->Parameters[index].Type == AnimationParameter::Kind::Trigger};
}

void Animator::SetFloat(const ParameterKey& key, float value, float dampTime, float deltaTime) {
    SetFloat(key, dampTime > 0 ? Lerp(GetFloat(key), value, deltaTime / (dampTime + deltaTime)) : value);
}

float Animator::GetFloat(const ParameterKey& key) const {
    const Playback& current = Current();
    const int index = IndexOf(current, key);
    return index != CompiledGraph::None ? current.Parameters[index].Value : 0;
}

void Animator::SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
void Animator::SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
void Animator::ResetTrigger(std::string_view name) { SetFloat(name, 0); }

void Animator::SetTrigger(std::string_view name) {
    Playback& current = Current();
    // Marks the parameter as a trigger whatever its kind, so that `AdvancePlayers` resets it once
    // a transition has used it.
    if (ParameterValue* parameter = current.Find(name)) {
        *parameter = {1, true};
        ++current.Edits;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* parameter = Current().Find(name);
    return parameter ? parameter->Value : 0;
}

int Animator::GetInt(std::string_view name) const { return RoundToInt(GetFloat(name)); }
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0; }

StateInfo Animator::CurrentState(int layer) const {
    const LayerPlayer* player = Current().Player(layer);
    return player ? player->Describe(player->Current()) : StateInfo{};
}

StateInfo Animator::NextState(int layer) const {
    const LayerPlayer* player = Current().Player(layer);
    return player ? player->Describe(player->Newest()) : StateInfo{};
}

bool Animator::IsFading(int layer) const {
    const LayerPlayer* player = Current().Player(layer);
    return player && player->IsFading();
}

AnimationClipPtr Animator::CurrentClip(int layer) const {
    const LayerPlayer* player = Current().Player(layer);
    return player ? player->MainClip(player->Current()) : nullptr;
}

void Animator::Play(std::string_view state, float fade, int layer, float normalizedTime) {
    Playback& current = Current();
    // Checked before anything changes, so a wrong layer leaves the playback as it was.
    if (!current.Player(layer)) throw Error(fmt::format("The animation graph has no layer {}", layer));
    current.Layers[layer].Player.GoTo(current.Graph->Layers[layer].StateIndex(state), fade, normalizedTime);
    ++current.Edits;
    // `Edits` makes `TakeNext` refuse an update prepared earlier; `Plays` tells an `Update`
    // already under way that its sums no longer fit.
    ++current.Plays;
}

Vec3 Animator::DeltaPosition() const { return Current().DeltaPosition; }
Vec3 Animator::Velocity() const { return Current().Velocity; }
Quat Animator::DeltaRotation() const { return Current().DeltaRotation; }
Quat Animator::RootRotation() const { return GetNode()->Rotation() * DeltaRotation(); }

Ref<Node> Animator::Bone(std::string_view name) {
    auto& bones = Current().NamedBones;
    const auto known = bones.find(name);
    // A name that found nothing is stored as an empty reference and searched for again at the next
    // call, so a bone added later is still found.
    if (known != bones.end() && known->second) return known->second;
    return bones[std::string(name)] = GetNode()->FindDescendant(name);
}

void Animator::LookAt(Vec3 point, LookWeights weights) {
    Current().Goals.LookPoint = point;
    Current().Goals.Look = weights;
}

// The reference points into the current playback, so it should not be kept past a restart.
HandGoal& Animator::Hand(Side side) { return Current().Goals.Hands[static_cast<std::size_t>(side)]; }

void Animator::Advance(float deltaTime) {
    // Also covers a call from within a callback: the outer `Update` sees the changed `Plays` and
    // sums the layers anew, as this one may have overwritten `Sums`. Without a playback nothing
    // has been prepared.
    if (playback) {
        ++playback->Edits;
        ++playback->Plays;
    }
    Update(deltaTime, false);
}

void Animator::Update(float deltaTime, bool takeAhead) {
    if (!graph || Current().Layers.empty()) return;
    // Keeps the playback alive to the end, even if a callback rebinds the animator and `playback`
    // lets go of it.
    const std::shared_ptr<Playback> update = playback;
    const Ref<Node> node = GetNode();
    const bool wasLive = IsLive();
    // Compares with the liveness at the start rather than asking for a live animator, so that
    // `Advance` also works on a disabled one.
    const auto goesOn = [&] { return node && IsLive() == wasLive && &Current() == update.get(); };

    update->Bind(node);
    std::vector<std::string_view> events;
    const float scaled = deltaTime * Speed;
    const bool tookAhead = takeAhead && update->TakeNext(scaled, events);
    if (!tookAhead) events = update->AdvanceLayers(scaled);
    const unsigned plays = update->Plays;
    for (Playback::Layer& layer : update->Layers) {
        if (goesOn()) update->RunBehaviours(*this, layer);
    }
    for (const std::string_view event : events) {
        if (goesOn()) node->SendMessage(event);
    }
    if (goesOn()) update->MoveRoot(*this, deltaTime);
    if (!goesOn()) return;
    // A `Play` from a behaviour or event changes what the players show, so the sums are made
    // again. A parameter set there does not matter: the pose is summed from the players without
    // it.
    update->WritePose(tookAhead && update->Plays == plays);
    // After the pose is written, so that components set their goals with the new bones in view,
    // and before `Apply` uses them.
    Playback::TellSiblings(*node, detail::Hook::PoseGoals, &Component::OnPoseGoals);
    if (goesOn()) update->Goals.Apply(*this);
}

void Animator::PrepareUpdate(float deltaTime) {
    // Reads the pointer rather than calling `Current`, which could replace the playback from a
    // worker thread. An animator without one is left to its update.
    Playback* current = playback.get();
    if (!current) return;
    // Cleared before the tests, so that an early return cannot leave an older result standing.
    current->Next.Ready = false;
    const Ref<Node> node = GetNode();
    if (!graph || !node || !IsLive() || current->Activation != node->TimesDeactivated() || !current->Bound ||
        current->Layers.empty())
        return;
    current->PrepareNext(deltaTime * Speed);
}

void Animator::AdvanceAll() {
    // A copy, as callbacks may enable or disable animators and so change the list. One enabled
    // meanwhile waits for the next call; one disabled is skipped below.
    const std::vector<Ref<Animator>> live = ProcessState<Animators>().Live;
    // Each one's state machines and the sums of its pose are worked out ahead, side by side. Whatever calls back,
    // writes to nodes or raises events happens here after, one animator after the other, as it always has.
    const float delta = Time::Delta();
    const float realDelta = Time::RealDelta();
    WorkerPool::For(
        live.size(),
        [&](std::size_t i) {
            if (Animator* animator = live[i].Get()) animator->PrepareUpdate(animator->UsesRealTime ? realDelta : delta);
        },
        // What failed there is not taken, and fails again in the update itself, which logs it as it always has.
        [](std::size_t) {}, AnimatorsTogether);
    for (const Ref<Animator>& animator : live) {
        if (!animator || !animator->IsLive()) continue;
        // The time is read again. Should a callback have changed it, the bit comparison in
        // `TakeNext` fails and the update is worked out afresh.
        Notify(*animator, [&] { animator->Update(animator->UsesRealTime ? Time::RealDelta() : Time::Delta(), true); });
    }
}

void Animator::OnEnable() { ProcessState<Animators>().Live.emplace_back(this); }
void Animator::OnDisable() { RemoveFirst(ProcessState<Animators>().Live, this); }

}  // namespace engine
