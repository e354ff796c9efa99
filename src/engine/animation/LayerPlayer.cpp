/*
 * Keeps the playing states as voices, oldest first and newest last, whose weights add up to 1.
 * `GoTo` adds a voice, `TakeTransition` follows at most one edge a call, and `Advance` weighs the
 * clips, moves time and fade on and gathers events. Only `Advance` fills a voice's clip weights,
 * so until it has run a new voice adds nothing to `AddPose` or `Travel`. Time counts passes
 * through the state, not seconds, and runs on past 1.
 */
#include "engine/animation/LayerPlayer.h"

#include <bit>
#include <cstdint>

namespace engine {
namespace {

constexpr std::size_t MaxVoices = 4;
constexpr float Inaudible = 0.001f;

bool Passes(const CompiledGraph::Test& test, float value) {
    switch (test.Is) {
        case Condition::Test::Set: return value != 0;
        case Condition::Test::Clear: return value == 0;
        case Condition::Test::Above: return value > test.Value;
        case Condition::Test::Below: return value < test.Value;
        case Condition::Test::Equal: return value == test.Value;
        case Condition::Test::Unequal: return value != test.Value;
    }
    return false;
}

}  // namespace

void LayerPlayer::GoTo(int state, float fade, float time) {
    if (fade <= 0) voices.clear();
    if (voices.size() == MaxVoices) {
        // The oldest voice hands its weight to the next, so the total stays 1: 0.1, 0.2, 0.3 and
        // 0.4 become 0.3, 0.3 and 0.4.
        voices[1].Weight += voices[0].Weight;
        voices.erase(voices.begin());
    }
    voices.push_back({.State = state, .Time = time, .Weight = voices.empty() ? 1.0f : 0.0f});
    fadeTime = fade;
    justEntered = true;
    ++entries;
}

bool LayerPlayer::Holds(const CompiledGraph::Edge& edge, const std::vector<ParameterValue>& parameters) const {
    if (edge.ExitTime && Newest().Time < *edge.ExitTime) return false;
    // A condition on no parameter reads it as zero, as an unknown name does.
    return std::ranges::all_of(edge.Tests, [&](const CompiledGraph::Test& test) {
        return Passes(test, test.Parameter == CompiledGraph::None ? 0 : parameters[test.Parameter].Value);
    });
}

void LayerPlayer::TakeTransition(std::vector<ParameterValue>& parameters) {
    const int state = Newest().State;
    const auto take = [&](const CompiledGraph::Edge& edge) {
        for (const CompiledGraph::Test& test : edge.Tests) {
            if (test.Parameter != CompiledGraph::None) parameters[test.Parameter].Used = true;
        }
        GoTo(edge.To, edge.Source->Fade, 0);
    };
    for (const auto& edge : layer->FromAnyState) {
        // Unless `ToSelf` is set, the current state is passed over, or a condition that stays true
        // would enter it anew at each call.
        if ((edge.To != state || edge.Source->ToSelf) && Holds(edge, parameters)) return take(edge);
    }
    for (const auto& edge : layer->States[state].Edges) {
        if (Holds(edge, parameters)) return take(edge);
    }
}

void LayerPlayer::ReadParameters(Voice& voice, const std::vector<ParameterValue>& parameters) const {
    const CompiledGraph::State& state = layer->States[voice.State];
    const auto read = [&](int parameter, float absent) {
        const float value = parameter == CompiledGraph::None ? absent : parameters[parameter].Value;
        return std::isfinite(value) ? value : absent;
    };
    const auto& clips = state.Source->Clips;
    // The weights only follow the blend point, which often stays where it was.
    const Vec2 at{read(state.BlendX, 0), read(state.BlendY, 0)};
    const auto same = [](Vec2 a, Vec2 b) {
        return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
               std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
    };
    if (!voice.WeighedAt || !same(*voice.WeighedAt, at)) {
        BlendWeights(*state.Source, at, voice.ClipWeights);
        voice.WeighedAt = at;
    }
    float passesPerSecond = clips.empty() ? 1 : 0;
    // The clips share one normalised time, so their rates are averaged rather than their lengths:
    // 1 s and 2 s at half each give 0.5 + 0.25 = 0.75 passes a second.
    for (std::size_t i = 0; i < clips.size(); ++i) passesPerSecond += voice.ClipWeights[i] / clips[i].Clip->Length;
    voice.Speed = state.Source->Speed * read(state.SpeedParameter, 1);
    voice.PassesPerSecond = passesPerSecond * voice.Speed;
}

void LayerPlayer::Advance(float deltaTime, const std::vector<ParameterValue>& parameters,
                          std::vector<std::string_view>& events) {
    float newestFrom = 0;
    for (Voice& voice : voices) {
        ReadParameters(voice, parameters);
        // A clip that has run out turns round at its end, not at wherever its time has got to.
        if (const AnimationClipPtr* clip = MainClipOf(voice); clip && *clip && !(*clip)->Loops) {
            // A one-shot entered at time 0 with a negative speed starts from its end. One that had
            // run on to 1.7 before its speed turned goes back to 1 first.
            const bool startsBackward = justEntered && &voice == &Newest() && voice.Time == 0;
            voice.Time = voice.Speed >= 0 ? std::max(voice.Time, 0.0f)
                         : startsBackward ? 1
                                          : std::min(voice.Time, 1.0f);
        }
        newestFrom = voice.Time;
        voice.Time += voice.PassesPerSecond * deltaTime;
    }
    // `newestFrom` now holds the newest voice's time before this step, as that voice comes last in
    // the loop. `justEntered` is cleared at the very end because both the loop and `CollectEvents`
    // read it.
    AdvanceFade(deltaTime);
    CollectEvents(newestFrom, events);
    justEntered = false;
}

void LayerPlayer::AdvanceFade(float deltaTime) {
    if (!IsFading()) return;
    const float before = Newest().Weight;
    const float after = std::min(1.0f, before + std::abs(deltaTime) / fadeTime);
    // The older voices shrink together to make room: as the newest goes from 0.25 to 0.5, they are
    // scaled by 0.5 / 0.75. The divisor is not zero, since a voice that reaches 1 ends the fade
    // below.
    for (Voice& voice : voices) voice.Weight *= (1 - after) / (1 - before);
    voices.back().Weight = after;
    if (after == 1) voices.erase(voices.begin(), voices.end() - 1);
}

void LayerPlayer::CollectEvents(float from, std::vector<std::string_view>& events) const {
    const AnimationClipPtr* main = MainClipOf(Newest());
    if (!main || !*main) return;
    const AnimationClip* clip = main->get();
    const float to = Newest().Time;
    for (const AnimationEvent& event : clip->Events) {
        float at = event.Time / clip->Length;
        // Moves the event to its last pass at or before the later end: at 0.25, with time going
        // from 2.9 to 3.3, it lands on 3.25 and is reported, once even if the step spans several
        // passes.
        if (clip->Loops) at += std::floor(std::max(from, to) - at);
        // The start is left out and the end counted, so an event on the border of two steps is
        // reported once; one at the very start needs `justEntered`.
        const bool passed = (from < at && at <= to) || (to <= at && at < from);
        if (passed || (justEntered && at == from)) events.push_back(event.Name);
    }
}

void LayerPlayer::AddPose(LayerSums& sums, const std::vector<bool>& allowed,
                          std::span<const std::uint8_t> hidden) const {
    sums.Begin(allowed.size());
    for (const Voice& voice : voices) {
        const CompiledGraph::State& state = layer->States[voice.State];
        for (std::size_t i = 0; i < voice.ClipWeights.size(); ++i) {
            const float weight = voice.Weight * voice.ClipWeights[i];
            if (weight < Inaudible) continue;
            const AnimationClip& clip = *state.Source->Clips[i].Clip;
            const float share = clip.Loops ? Repeat(voice.Time, 1) : Clamp01(voice.Time);
            sums.Add(clip, share * clip.Length, weight, state.TrackTargets[i], allowed, hidden);
        }
    }
}

RootMotion LayerPlayer::Travel() const {
    RootMotion motion;
    for (const Voice& voice : voices) {
        for (std::size_t i = 0; i < voice.ClipWeights.size(); ++i) {
            const AnimationClip& clip = *layer->States[voice.State].Source->Clips[i].Clip;
            // A one-shot past either end holds its pose, so it no longer travels. `Speed` brings
            // its sign into the share, so a clip played backward travels backward.
            if (!clip.Loops && (voice.Time < 0 || voice.Time > 1)) continue;
            const float share = voice.Weight * voice.ClipWeights[i] * voice.Speed;
            motion.Velocity += clip.RootVelocity * share;
            motion.TurnRate += clip.RootTurnRate * share;
        }
    }
    return motion;
}

StateInfo LayerPlayer::Describe(const Voice& voice) const {
    return {layer->States[voice.State].Source->Name, voice.Time, 1 / std::abs(voice.PassesPerSecond), index};
}

AnimationClipPtr LayerPlayer::MainClip(const Voice& voice) const {
    const AnimationClipPtr* clip = MainClipOf(voice);
    return clip ? *clip : nullptr;
}

const AnimationClipPtr* LayerPlayer::MainClipOf(const Voice& voice) const {
    const auto& clips = layer->States[voice.State].Source->Clips;
    if (clips.empty()) return nullptr;
    // The first clip wins a tie, and also answers for a voice that has not been weighed yet, whose
    // weights are empty.
    return &clips[std::ranges::max_element(voice.ClipWeights) - voice.ClipWeights.begin()].Clip;
}

}  // namespace engine
