/*
 * Gives the game's events their names and sends them to one sink, which writes them to the log.
 * Analytics looks the sink up at every call, so callers need not know whether it exists yet. The
 * sink also reports one event of its own, the first start.
 */
#include "game/frontend/Analytics.h"

#include "game/core/BaseProfile.h"
#include "game/core/Persistent.h"
#include "game/frontend/TemplateLog.h"

using namespace engine;

namespace game {

namespace {
// Serves as both profile key and event name, so changing it makes existing profiles count as new.
constexpr char UiTemplateIsFirstStart[] = "UITemplate-is-first-start";
}

Ref<IAnalyticsManager> BaseAnalyticsManager::Instance() { return SceneInstance<BaseAnalyticsManager>::Get(); }

void BaseAnalyticsManager::OnCreate() { BecomePersistentInstance(this); }

void BaseAnalyticsManager::OnStart() {
    // A missing key reads as true, so a profile without it sends the event once.
    if (!BaseProfile::ResolveValue(UiTemplateIsFirstStart, true)) return;
    BaseProfile::StoreValue(false, UiTemplateIsFirstStart);
    SendEvent(UiTemplateIsFirstStart);
}

void BaseAnalyticsManager::SendIntEvent(const std::string& eventName, const std::string& valueName, int value) {
    TemplateLog::Log(fmt::format("Analytics: Dummy event hit. '{}.{} = {}'", eventName, valueName, value));
}

void BaseAnalyticsManager::SendEvent(const std::string& eventName) {
    TemplateLog::Log(fmt::format("Analytics: Dummy event hit. '{}'", eventName));
}

void Analytics::InitialQualitySet(const std::string& qualityName, int qualityValue) {
    // The quality's name travels as the value's name: "High" with 2 is logged as
    // 'set-initial-quality.High = 2'.
    if (const auto sink = BaseAnalyticsManager::Instance())
        sink->SendIntEvent("set-initial-quality", qualityName, qualityValue);
}

void Analytics::PlayBonusGame() {
    if (const auto sink = BaseAnalyticsManager::Instance()) sink->SendEvent("play-bonus-game");
}

void Analytics::PlayOnSlowDevice() {
    if (const auto sink = BaseAnalyticsManager::Instance()) sink->SendEvent("play-on-slow-device");
}

}  // namespace game
