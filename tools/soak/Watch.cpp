/*
 * Once per simulated second, looks over the running game and gathers faults as text, without
 * stopping the run. Some checks judge a single moment, others count consecutive bad seconds, and
 * the samples of objects and memory wait for a verdict at the end. So `Look` must come before
 * `Finish`, and the set of faults is complete only after `Finish`.
 */
#include "Watch.h"

#include "RandomPlayer.h"
#include "StateHash.h"
#include "content/city/CityLayout.h"
#include "engine/base/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"

using namespace engine;

namespace soak {

namespace {

constexpr int LongestWait = 40;            ///< Seconds for which time may stand still with nothing to press.
constexpr int LongestCover = 20;           ///< Seconds for which a panel may lie over the hero's controls.
constexpr std::size_t SettledAfter = 600;  ///< Seconds. In a shorter run pools and caches are still filling.
constexpr float MostGrowth = 1.5f;         ///< Of the second half's peak over the first half's.
constexpr float SeaBedDepth = 60;          ///< Metres, with room to spare.

// The order decides when several states hold at once: a hero who is dead while time stands still
// counts as paused.
std::string Activity() {
    const auto interactions = SceneInstance<game::PlayerInteractionsManager>::Get();
    if (!interactions) return "in the menu";
    if (Time::Scale() == 0) return "paused";
    if (const auto manager = SceneInstance<game::PlayerManager>::Get();
        manager && manager->Player && manager->Player->IsDead()) {
        return "dead";
    }
    if (PanelCoversTheControls()) return "behind a panel";
    return interactions->IsDrivingAVehicle() ? "driving" : "on foot";
}

}  // namespace

void Watch::Look(bool inScene) {
    ++seconds;
    for (const Log::Entry& entry : Log::TakeEntries()) {
        if (entry.Severity == Log::Level::Error) Report(entry.Text);
    }
    CheckPoses();
    CheckHero();
    CheckClock();
    CheckCover();
    ++secondsSpent[Activity()];
    if (inScene) objects.push_back(Scenes::ObjectCount());
    // With an empty gauge no samples are kept, so the later growth check on memory returns at
    // once.
    if (PeakMegabytes) megabytes.push_back(PeakMegabytes());
}

void Watch::Finish() {
    for (const auto& [activity, seconds] : secondsSpent) fmt::print("{} {} s; ", activity, seconds);
    fmt::print("\n");
    CheckGrowth(objects, "The number of objects");
    CheckGrowth(megabytes, "Memory");
    hash = HashOfTheState();
}

std::function<int()> Watch::DefaultMemoryGauge() {
#ifdef __SANITIZE_ADDRESS__
    return {};
#else
    return &Platform::PeakMegabytes;
#endif
}

void Watch::Report(const std::string& fault) {
    // The set lets each distinct text print only once, with the second and scene of its first
    // sighting. A text that changed every second would print every second.
    if (faults.insert(fault).second) fmt::print("{} s, {}: {}\n", seconds, Scenes::CurrentName(), fault);
}

void Watch::CheckPoses() {
    for (const Ref<RigidBody>& body : Scenes::FindAll<RigidBody>()) {
        const Ref<Node> node = body->GetNode();
        // A NaN or infinity in either vector carries through the sum into the length, so one test
        // covers both.
        if (!std::isfinite(Length(node->Position() + node->Forward()))) Report(node->Path() + " has no valid pose");
    }
}

void Watch::CheckHero() {
    const auto manager = SceneInstance<game::PlayerManager>::Get();
    if (!manager || !manager->Player) return;
    const Vec3 place = manager->Player->GetNode()->Position();
    if (std::max(std::abs(place.x), std::abs(place.z)) > content::city::MapSide / 2 || place.y < -SeaBedDepth) {
        Report("The hero has left the world");
    }
}

void Watch::CheckClock() {
    // Any second with time running or a button in reach resets the count, so the fault comes on
    // the 41st stuck second in a row.
    secondsStuck = Time::Scale() == 0 && ReachableButtons().empty() ? secondsStuck + 1 : 0;
    if (secondsStuck > LongestWait) Report("Time stands still and there is nothing to press");
}

void Watch::CheckCover() {
    secondsCovered = PanelCoversTheControls() ? secondsCovered + 1 : 0;
    if (secondsCovered > LongestCover) Report("A panel has lain over the controls for too long");
}

void Watch::CheckGrowth(const std::vector<int>& samples, const char* what) {
    if (samples.size() < SettledAfter) return;
    // With 601 samples, the first 300 are early and the other 301 late.
    const auto middle = samples.begin() + std::ssize(samples) / 2;
    const int early = *std::max_element(samples.begin(), middle);
    const int late = *std::max_element(middle, samples.end());
    // An early peak of 100 allows a late one of 150, but 151 is reported.
    if (float(late) > float(early) * MostGrowth) Report(fmt::format("{} grew from {} to {}", what, early, late));
}

}  // namespace soak
