#include "engine/animation/PoseMixer.h"

namespace engine {
namespace {

template <class Value>
Value Sample(const std::vector<Keyframe<Value>>& keys, float time) {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe<Value>::Time);
    if (next == keys.begin()) return next->At;
    const Keyframe<Value>& previous = *std::prev(next);
    if (next == keys.end()) return previous.At;
    return Lerp(previous.At, next->At, InverseLerp(previous.Time, next->Time, time));
}

}  // namespace

template <class Value>
void PoseMixer::Channel<Value>::Add(const std::vector<Keyframe<Value>>& keys, float time, float weight) {
    if (keys.empty()) return;
    const Value sample = Sample(keys, time);
    // A running average, which also keeps rotations on their short way round.
    Sum = Weight == 0 ? sample : Lerp(Sum, sample, weight / (Weight + weight));
    Weight += weight;
}

template <class Value>
void PoseMixer::Channel<Value>::EndLayer() {
    constexpr float Full = 0.999f;
    if (Weight > 0) Result = Weight >= Full ? Sum : Lerp(Result, Sum, Weight);
    Weight = 0;
}

void PoseMixer::Begin(std::span<const Ref<Node>> targets) {
    pose.assign(targets.size(), {});
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Node* node = targets[i].Get();
        if (!node) continue;
        pose[i].Target = node;
        pose[i].Position.Result = node->LocalPosition();
        pose[i].Rotation.Result = node->LocalRotation();
        pose[i].Scale.Result = node->LocalScale();
    }
}

void PoseMixer::Add(const AnimationClip& clip, float time, float weight, std::span<const int> trackTargets,
                    const std::vector<bool>& allowed) {
    for (std::size_t i = 0; i < clip.Tracks.size(); ++i) {
        Channels& channels = pose[trackTargets[i]];
        if (!channels.Target || !allowed[trackTargets[i]]) continue;
        const AnimationTrack& track = clip.Tracks[i];
        channels.Position.Add(track.Position, time, weight);
        channels.Rotation.Add(track.Rotation, time, weight);
        channels.Scale.Add(track.Scale, time, weight);
        channels.Number.Add(track.Value, time, weight);
        if (!track.Value.empty() && !channels.NumberOwner) {
            channels.NumberOwner = channels.Target->Get<AnimatedValue>().Get();
            if (channels.NumberOwner) channels.Number.Result = channels.NumberOwner->GetAnimatedValue();
        }
    }
}

void PoseMixer::EndLayer() {
    for (Channels& channels : pose) {
        channels.Position.EndLayer();
        channels.Rotation.EndLayer();
        channels.Scale.EndLayer();
        channels.Number.EndLayer();
    }
}

void PoseMixer::Write() const {
    for (const Channels& channels : pose) {
        if (!channels.Target) continue;
        channels.Target->SetLocalPose(channels.Position.Result, channels.Rotation.Result);
        channels.Target->SetLocalScale(channels.Scale.Result);
        if (channels.NumberOwner) channels.NumberOwner->SetAnimatedValue(channels.Number.Result);
    }
}

}  // namespace engine
