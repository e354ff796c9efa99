/*
 * Samples clips into a weighted average for each target and channel, then lays the layers'
 * averages over one another and writes the result to the nodes. `LayerSums::Begin` comes before
 * any `Add`; `PoseMixer::Begin` comes before `Lay`, which takes the layers from the bottom up, and
 * `Write` is last. `MixAhead` mixes without nodes where no node's own value is needed, and the
 * `Write` that takes targets finishes its work. The buffers grow but do not shrink, so `count`
 * says how many entries are in use.
 */
#include "engine/animation/PoseMixer.h"

namespace engine {
namespace {

/// A layer's weight at which it replaces all below.
constexpr float Full = 0.999f;
// One bit each, gathered in a byte per target. Numbers have none and so are summed even beneath a
// layer that covers the rest.
constexpr std::uint8_t HidesPosition = 1, HidesRotation = 2, HidesScale = 4;

/// The first key after the time. The tracks of a clip mostly share their key times, so the answer for the keys before
/// is tried first; it holds when the keys on either side of it still enclose the time.
template <class Value>
std::size_t KeyAfter(const std::vector<Keyframe<Value>>& keys, float time, std::size_t& hint) {
    const std::size_t at = hint;
    // The answer is the count of keys at or before the time, from 0 to the size. The hint may come
    // from a track with more keys, hence the first test.
    if (at <= keys.size() && (at == keys.size() || time < keys[at].Time) && (at == 0 || !(time < keys[at - 1].Time)))
        return at;
    hint = std::ranges::upper_bound(keys, time, {}, &Keyframe<Value>::Time) - keys.begin();
    return hint;
}

template <class Value>
Value Sample(const std::vector<Keyframe<Value>>& keys, float time, std::size_t& hint) {
    const std::size_t next = KeyAfter(keys, time, hint);
    if (next == 0) return keys.front().At;
    const Keyframe<Value>& previous = keys[next - 1];
    if (next == keys.size()) return previous.At;
    return Lerp(previous.At, keys[next].At, InverseLerp(previous.Time, keys[next].Time, time));
}

}  // namespace

// Values 2, 6 and 10 at weights 0.5, 0.25 and 0.25 run through 2 and 3.33 to 5, their weighted
// mean. `Weight` tells whether `Sum` holds anything, as `Begin` leaves the old sum standing.
template <class Value>
void LayerSums::Channel<Value>::Add(const std::vector<Keyframe<Value>>& keys, float time, float weight,
                                    std::size_t& hint) {
    const Value sample = Sample(keys, time, hint);
    // A running average, which also keeps rotations on their short way round.
    Sum = Weight == 0 ? sample : Lerp(Sum, sample, weight / (Weight + weight));
    Weight += weight;
}

void LayerSums::Begin(std::size_t targetCount) {
    if (targets.size() < targetCount) targets.resize(targetCount);
    count = targetCount;
    for (Channels& channels : std::span(targets).first(count)) {
        channels.Position.Weight = channels.Rotation.Weight = channels.Scale.Weight = channels.Number.Weight = 0;
        channels.HasNumber = false;
    }
}

void LayerSums::Add(const AnimationClip& clip, float time, float weight, std::span<const int> trackTargets,
                    const std::vector<bool>& allowed, std::span<const std::uint8_t> hidden) {
    std::size_t hint = 0;
    // Most tracks leave most channels empty.
    const auto add = [&](auto& channel, const auto& keys, bool covered) {
        if (!keys.empty() && !covered) channel.Add(keys, time, weight, hint);
    };
    for (std::size_t i = 0; i < clip.Tracks.size(); ++i) {
        const auto target = static_cast<std::size_t>(trackTargets[i]);
        if (!allowed[target]) continue;
        Channels& channels = targets[target];
        const AnimationTrack& track = clip.Tracks[i];
        const std::uint8_t covered = hidden.empty() ? 0 : hidden[target];
        add(channels.Position, track.Position, covered & HidesPosition);
        add(channels.Rotation, track.Rotation, covered & HidesRotation);
        add(channels.Scale, track.Scale, covered & HidesScale);
        add(channels.Number, track.Value, false);
        channels.HasNumber |= !track.Value.empty();
    }
}

// Adds to the bits already set, so it can gather the layers from the top down. A covered channel
// gets no samples in the layers below, keeps a weight of 0 there and is skipped by `Lay`.
void LayerSums::Cover(std::vector<std::uint8_t>& hidden) const {
    for (std::size_t i = 0; i < count; ++i) {
        const Channels& channels = targets[i];
        hidden[i] |= (channels.Position.Weight >= Full ? HidesPosition : 0) |
                     (channels.Rotation.Weight >= Full ? HidesRotation : 0) |
                     (channels.Scale.Weight >= Full ? HidesScale : 0);
    }
}

// Returns false when the result rests on the node's own value. A weight falls short of full when,
// say, some of the playing clips do not move the target, and what lies below then shows through: 4
// at weight 0.5 over an own value of 0 gives 2, and 10 at 0.25 over that gives 4.
template <class Value>
template <class Own>
bool PoseMixer::Channel<Value>::Lay(const LayerSums::Channel<Value>& layer, const Own& own) {
    if (!(layer.Weight > 0)) return true;
    const bool full = layer.Weight >= Full;
    const bool fromOwn = !full && !Set;
    Result = full ? layer.Sum : Lerp(Or(own), layer.Sum, layer.Weight);
    Set = true;
    return !fromOwn;
}

void PoseMixer::Begin(std::span<const Ref<Node>> targets) {
    if (pose.size() < targets.size()) pose.resize(targets.size());
    count = targets.size();
    for (std::size_t i = 0; i < count; ++i) {
        Channels& channels = pose[i];
        channels.Target = targets[i].Get();
        channels.NumberOwner = nullptr;
        channels.Position.Set = channels.Rotation.Set = channels.Scale.Set = channels.Number.Set = false;
    }
}

void PoseMixer::Lay(const LayerSums& layer) {
    for (std::size_t i = 0; i < count; ++i) {
        Channels& channels = pose[i];
        // A target that has gone takes nothing from any layer.
        if (!channels.Target) continue;
        const Node& node = *channels.Target;
        const LayerSums::Channels& sums = layer.targets[i];
        // The component is looked up only for targets with a number track, and once found it is
        // kept for the layers above.
        if (sums.HasNumber && !channels.NumberOwner) channels.NumberOwner = node.Get<AnimatedValue>().Get();
        channels.Position.Lay(sums.Position, [&] { return node.LocalPosition(); });
        channels.Rotation.Lay(sums.Rotation, [&] { return node.LocalRotation(); });
        channels.Scale.Lay(sums.Scale, [&] { return node.LocalScale(); });
        channels.Number.Lay(sums.Number,
                            [&] { return channels.NumberOwner ? channels.NumberOwner->GetAnimatedValue() : 0; });
    }
}

bool PoseMixer::MixAhead(std::span<const LayerSums> layers) {
    count = layers.empty() ? 0 : layers.front().count;
    if (pose.size() < count) pose.resize(count);
    for (Channels& channels : std::span(pose).first(count)) {
        channels.Target = nullptr;
        channels.NumberOwner = nullptr;
        channels.Position.Set = channels.Rotation.Set = channels.Scale.Set = channels.Number.Set = false;
    }
    const auto none = [] { return Vec3(); };
    for (const LayerSums& layer : layers) {
        for (std::size_t i = 0; i < count; ++i) {
            Channels& channels = pose[i];
            const LayerSums::Channels& sums = layer.targets[i];
            // The blank values given here never reach a finished pose: a channel that would mix
            // with one returns false and ends the attempt. A number track ends it too, as its
            // owner is found through the node.
            if (sums.HasNumber || !channels.Position.Lay(sums.Position, none) ||
                !channels.Rotation.Lay(sums.Rotation, [] { return Quat(); }) || !channels.Scale.Lay(sums.Scale, none))
                return false;
        }
    }
    return true;
}

void PoseMixer::Write(std::span<const Ref<Node>> targets) {
    // The targets must come in the order that the layers were summed in, with at least `count` of
    // them.
    for (std::size_t i = 0; i < count; ++i) pose[i].Target = targets[i].Get();
    Write();
}

void PoseMixer::Write() const {
    for (const Channels& channels : std::span(pose).first(count)) {
        Node* node = channels.Target;
        if (!node) continue;
        // A node that no layer has set keeps its own pose, and so is left alone.
        if (channels.Position.Set || channels.Rotation.Set) {
            // Position and rotation are written together, so the one that no layer has set is
            // filled in from the node.
            node->SetLocalPose(channels.Position.Or([&] { return node->LocalPosition(); }),
                               channels.Rotation.Or([&] { return node->LocalRotation(); }));
        }
        if (channels.Scale.Set) node->SetLocalScale(channels.Scale.Result);
        if (channels.NumberOwner) {
            channels.NumberOwner->SetAnimatedValue(
                channels.Number.Or([&] { return channels.NumberOwner->GetAnimatedValue(); }));
        }
    }
}

}  // namespace engine
