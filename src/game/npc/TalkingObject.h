#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace game {

enum class PhraseType { Greeting, Alarm, RunOut, Attack };

struct Phrase {
    PhraseType Type = PhraseType::Greeting;
    std::vector<engine::AudioClipPtr> Clips{};
    float ChanceToProc = 1;  ///< 0..1.
};

/// An NPC's voice, spoken through the audio source on its node.
class TalkingObject : public engine::Component {
public:
    std::vector<Phrase> Phrases;

    /// The NPC is standing about.
    bool IsGreetingAvaible() const;
    /// Keeps quiet for a while afterwards, whether or not it chanced to speak.
    void TalkPhraseOfType(PhraseType type);

private:
    float nextAvaibleTalkTime = 0;
};

}  // namespace game
