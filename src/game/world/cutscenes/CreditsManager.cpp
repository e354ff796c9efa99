/*
 * Scrolls credit lines from a start point toward an end point, fading them on the way, and starts
 * over after the last one. Creation extends the text with music names and works out how long a
 * line lives. Enabling spawns the first line, and from then on each physics step spawns, moves,
 * fades and removes lines. The list of live lines is kept in order of age, which both the spacing
 * test and the removal rely on.
 */
#include "game/world/cutscenes/CreditsManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/world/sound/BackgroundMusic.h"
#include "game/world/sound/RadioManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float WaitTimeAfterFinishedLines = 3;  // Seconds.
constexpr float VanishBelowAlpha = 0.1f;

}  // namespace

void CreditsManager::OnCreate() {
    AppendMusicNames();
    const float distance =
        Distance(StartTextPosition->GetNode()->LocalPosition(), EndTextPosition->GetNode()->LocalPosition());
    // Speed is per physics step, so dividing it by the step length gives units per second. With a
    // step of 0.02 s, a speed of 1 and a distance of 500, that is 50 a second and a life of 10 s.
    textLifeTime = distance / (ScrollSpeed / Time::Step);
}

void CreditsManager::AppendMusicNames() {
    // These fixed lines also guarantee that CreditsLines is never empty when CreateNextLine
    // indexes it.
    CreditsLines.insert(CreditsLines.end(), {" ", "Used music:"});
    const auto music = BackgroundMusic::Instance();
    // The clip now playing goes first and is then skipped by name in the other lists.
    const AudioClipPtr current = music ? music->GetAudioSource()->Clip : nullptr;
    if (current) CreditsLines.push_back(current->Name);
    const auto append = [&](const std::vector<AudioClipPtr>& clips) {
        for (const AudioClipPtr& clip : clips) {
            if (!current || clip->Name != current->Name) CreditsLines.push_back(clip->Name);
        }
    };
    if (music) append(music->Clips);
    if (RadioManagerPrefub) {
        for (const auto& station : RadioManagerPrefub->RadioStations) append(station.AudioClips);
    }
    CreditsLines.push_back(" ");
}

void CreditsManager::OnEnable() {
    currentLineIndex = 0;
    waitTimer = 0;
    CreateNextLine();
}

void CreditsManager::CreateNextLine() {
    const Ref<ui::Rect> line = Spawn(TextSample, CreditsPanel);
    line->GetNode()->SetActive(true);
    line->GetNode()->SetLocalScale(Vec3(1));
    line->SetAnchoredPosition(StartTextPosition->AnchoredPosition());
    line->GetNode()->Get<ui::Text>()->Content = CreditsLines[currentLineIndex];
    initedTexts.push_back({line, Time::Now()});
    if (++currentLineIndex < CreditsLines.size()) return;
    // After the last line the index wraps round, and the timer holds back the new round for three
    // seconds.
    currentLineIndex = 0;
    waitTimer = WaitTimeAfterFinishedLines;
}

bool CreditsManager::HasRoomForLine() const {
    if (initedTexts.empty()) return true;
    const Ref<ui::Rect> last = initedTexts.back().Rect;
    // The newest line must have moved more than its own height away from the start, or the next
    // one would overlap it.
    return Distance(last->AnchoredPosition(), StartTextPosition->AnchoredPosition()) > last->Size().y;
}

void CreditsManager::OnStep() {
    if (waitTimer > 0) {
        waitTimer -= Time::Step;
    } else if (HasRoomForLine()) {
        CreateNextLine();
    }
    // Falls from 1 at creation to 0 at the end of the line's life. A life of 10 s reaches 0.5
    // after 5 s and drops below the limit of 0.1 after 9 s.
    const auto alphaOf = [this](const Line& line) { return 1 - (Time::Now() - line.CreationTime) / textLifeTime; };
    for (const Line& line : initedTexts) {
        line.Rect->SetAnchoredPosition(line.Rect->AnchoredPosition() + Vec2(0, ScrollSpeed));
        line.Rect->GetNode()->Get<ui::Text>()->Tint.A = alphaOf(line);
    }
    // Looking at the front is enough, since the oldest line is the faintest.
    if (!initedTexts.empty() && alphaOf(initedTexts.front()) < VanishBelowAlpha) {
        Destroy(initedTexts.front().Rect->GetNode());
        initedTexts.erase(initedTexts.begin());
    }
}

void CreditsManager::OnDisable() {
    // The list is emptied before anything is destroyed, and a line whose node has already gone is
    // skipped.
    for (const Line& line : std::exchange(initedTexts, {})) {
        if (line.Rect) Destroy(line.Rect->GetNode());
    }
}

}  // namespace game
