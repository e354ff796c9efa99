#pragma once

#include <string>

#include "engine/services/ConsentPlugin.h"
#include "game/core/MainThreadExecuter.h"

namespace game {

/// The link to the privacy policy that ships with the game.
std::string ShippedPrivacyPolicyLink();

/// The first scene: it gets the player's consent, by the plug-in's form or by its own panel, and goes on to the menu.
class PrivacyPolicyManager : public engine::Component {
public:
    std::string mainSceneName = "Menu";
    std::string policyLink;
    engine::Ref<engine::ui::Group> showPrivacyPolicy;  ///< The panel.
    engine::Ref<engine::ui::Text> text;
    engine::AudioClipPtr acceptSound;
    bool useDEBUG_GEOGRAPHY_EEA = false;
    std::string testDeviceHashedId;

    void ShowPanel(bool show);
    // The actions of the panel's buttons
    void AcceptButtonClicked();
    void ShowPrivatePolicyClicked();
    void CloseButtonClicked();
    void Confirm();

    void OnStart() override;
    void OnFrame() override;

private:
    void OnReport(const engine::ConsentPlugin::Report& report);
    void OnConsentInfo(bool formAvailable);
    void OnFormLoaded(engine::ConsentStatus status);

    engine::Ref<engine::ConsentPlugin> plugin;
    std::shared_ptr<MainThreadExecuter::Queue> tasks;  ///< Filled from the plug-in's thread.
};

/// The reminder of the privacy policy that lies over the menu until it has been confirmed once.
class PrivacyViewController : public engine::Component {
public:
    std::string Link;
    engine::Ref<engine::ui::Group> CanvasGroup;
    engine::AudioClipPtr AcceptSound;

    void OpenLink();
    void Confirm();

    void OnCreate() override { ShowPanel(false); }
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowPanel(bool show);
};

}  // namespace game
