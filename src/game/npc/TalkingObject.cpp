/*
 * Plays a random clip of a requested kind, subject to a chance and a cooldown.
 */
#include "game/npc/TalkingObject.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/npc/BaseNPC.h"

using namespace engine;

namespace game {

namespace {
constexpr float SuccessfulPhraseCooldownCounter = 2;  // Clip lengths until it may speak again.
}  // namespace

bool TalkingObject::IsGreetingAvaible() const {
    const auto npc = GetNode()->GetInParents<BaseNPC>();
    return npc && npc->CurrentControllerType() == BaseNPC::NPCControllerType::Simple;
}

void TalkingObject::TalkPhraseOfType(PhraseType type) {
    if (Time::Now() < nextAvaibleTalkTime) return;
    // Only the first entry of a type is used. Leaving here starts no cooldown.
    const auto phrase = std::ranges::find(Phrases, type, &Phrase::Type);
    if (phrase == Phrases.end() || phrase->Clips.empty()) return;
    const AudioClipPtr& clip = Random().Pick(phrase->Clips);
    if (!clip) return;

    const bool speaks = Random().Chance(phrase->ChanceToProc);
    if (speaks) GetNode()->Get<AudioSource>()->PlayOneShot(clip);
    // A failed roll also costs time, so repeated calls cannot quickly force a phrase. A 3 s clip
    // blocks for 6 s when played and 3 s when not.
    nextAvaibleTalkTime = Time::Now() + clip->Length * (speaks ? SuccessfulPhraseCooldownCounter : 1);
}

}  // namespace game
