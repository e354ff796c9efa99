#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

/// Where analytics events go.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;

    virtual void SendIntEvent(const std::string& eventName, const std::string& valueName, int value) = 0;
    virtual void SendEvent(const std::string& eventName) = 0;
};

/// The sink that the game ships with: it only writes events to the log. It outlives scenes.
class BaseAnalyticsManager : public engine::Component, public IAnalyticsManager {
public:
    /// Empty before the first scene that has one.
    static engine::Ref<IAnalyticsManager> Instance();

    void SendIntEvent(const std::string& eventName, const std::string& valueName, int value) override;
    void SendEvent(const std::string& eventName) override;

    void OnCreate() override;
    void OnStart() override;
};

/// The events that the game reports. Without a sink they are dropped.
class Analytics {
public:
    static void InitialQualitySet(const std::string& qualityName, int qualityValue);
    static void PlayBonusGame();
    static void PlayOnSlowDevice();
};

}  // namespace game
