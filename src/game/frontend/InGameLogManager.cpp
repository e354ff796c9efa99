/*
 * Turns game events into short coloured lines and lets them onto the screen at a measured pace.
 * RegisterNewMessage only formats a text and queues it; OnFrame later shows at most one queued
 * message per frame and then clears lines that are too old or too many. Text objects are borrowed
 * from PoolManager and handed back, so a line belongs to this feed only while it is in
 * showedMessage.
 */
#include "game/frontend/InGameLogManager.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/core/PoolManager.h"

using namespace engine;

namespace game {

namespace {
struct Preset {
    MessageType Type;
    const char* Format;
    Color Tint;
};

// The text is passed as a string, so a format may use {0} but not a number specifier such as
// {0:d}, on which fmt throws. A new MessageType needs a row here, or registering it throws. Money
// with "50" gives "50 money".
constexpr Preset Presets[] = {
    {MessageType::Money, "{0} money", {0.8f, 1, 0.8f}},
    {MessageType::HealthPack, "+{0}HP", {1, 0.8f, 0.8f}},
    {MessageType::Item, "{0}", {0.7f, 0.4f, 0.7f}},
    {MessageType::Bullets, "{0} ammo", {0.8f, 0.8f, 0.8f}},
    {MessageType::QuestItem, "{0}", {0.8f, 0.8f, 1}},
    {MessageType::QuestStart, "'{0}' starting.", {1, 1, 0.8f}},
    {MessageType::QuestFinished, "'{0}' complete!", {1, 1, 0.8f}},
    {MessageType::QuestFailed, "'{0}' failed!", colors::Red},
    {MessageType::SitInCar, "{0}", {1, 0.8f, 0.1f}},
    {MessageType::AddQuestTime, "+{0} seconds", {1, 0.5f, 0.5f}},
    {MessageType::RadioName, "{0}", {0, 0.5f, 1}},
    {MessageType::Stamina, "+{0} stamina", {1, 0.5f, 1}},
    {MessageType::Experience, "+{0} EXP", {0, 0.8f, 0}},
    {MessageType::Gems, "+{0} Gems", colors::White},
    {MessageType::Collect, "+{0}", colors::White},
    {MessageType::Energy, "+{0} energy", {1, 0.5f, 1}},
    {MessageType::NegativeMoney, "{0} money", colors::Red},
    {MessageType::QuestNeedsHeroOnFoot, "Step out to take '{0}'", {1, 1, 0.8f}},
};
}  // namespace

Ref<InGameLogManager> InGameLogManager::Instance() {
    return SceneInstance<InGameLogManager>::Require("InGameLogManager");
}

void InGameLogManager::OnCreate() { SceneInstance<InGameLogManager>::Set(this); }

void InGameLogManager::Announce(MessageType type, const std::string& text) {
    Instance()->RegisterNewMessage(type, text);
}

void InGameLogManager::RegisterNewMessage(MessageType type, const std::string& text) {
    const auto preset = std::ranges::find(Presets, type, &Preset::Type);
    if (preset == std::end(Presets)) throw Error("The message's type has no preset");
    messageStack.push_back({fmt::format(fmt::runtime(preset->Format), text), preset->Tint});
}

// The comparison is strict: with 0.5 seconds between lines and the last one shown at 10.0, 10.5 is
// still too early.
bool InGameLogManager::LogFree() const { return Time::Now() > lastMessageShowedTime + StartedShowTime; }

void InGameLogManager::OnFrame() {
    if (!messageStack.empty() && LogFree()) {
        const Message next = std::move(messageStack.front());
        messageStack.pop_front();
        Show(next);
    }
    // Runs after Show so that the new line counts: with a maximum of 4, the fourth line sends the
    // oldest back at once and three stay. Testing only the front is enough while MessageLifeTime
    // stays the same, because lines then expire in the order they were added.
    while (!showedMessage.empty() &&
           (std::ssize(showedMessage) >= MaxMessageCount || Time::Now() >= showedMessage.front().Until)) {
        PoolManager::Instance()->ReturnToPool(showedMessage.front().Line);
        showedMessage.pop_front();
    }
}

void InGameLogManager::Show(const Message& message) {
    const auto line = PoolManager::Instance()->GetFromPool(TextSample);
    // Text, colour, parent and scale are all set here, so nothing depends on what a pooled line
    // held before.
    line->Content = message.Text;
    line->Tint = message.Tint;
    const Ref<Node> node = line->GetNode();
    node->SetParent(InGameLogPanel, Keep::LocalPose);
    node->SetLocalScale(Vec3(1));
    if (StartTextPosition) node->Get<ui::Rect>()->SetAnchoredPosition(StartTextPosition->AnchoredPosition());
    showedMessage.push_back({line, Time::Now() + MessageLifeTime});
    lastMessageShowedTime = Time::Now();
}

}  // namespace game
