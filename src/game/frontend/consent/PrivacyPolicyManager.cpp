/*
 * Decides whether the player goes straight to the main scene, sees the consent plug-in's form, or
 * must accept the policy on a panel. The plug-in's reports arrive through a queue that is emptied
 * on frames, and each report triggers the next step: consent info, loading the form, showing it,
 * loading it again. A second controller shows a reminder panel, with its own flag in the profile.
 * Both share the helpers that show a panel and carry out a confirmation.
 */
#include "game/frontend/consent/PrivacyPolicyManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/core/BaseProfile.h"
#include "game/core/quality/PerformanceDetecting.h"
#include "game/frontend/BackButton.h"
#include "game/frontend/consent/SharedPreferencesManager.h"
#include "game/world/sound/SoundManager.h"

using namespace engine;

namespace game {

namespace {
constexpr char Message[] = "Before playing our game first confirm you have read and accepted our privacy policy";
constexpr char ConfirmedKey[] = "PPConfirmed";
// Compared with the device's platform version: 25 still quits on close, 26 goes to the background.
constexpr int LastVersionThatQuits = 25;

void Show(ui::Group& panel, bool show) {
    // The panel is made invisible and deaf to input rather than deactivated, so its node stays
    // active.
    panel.Alpha = show ? 1 : 0;
    panel.Interactable = panel.TakesPointers = show;
}

/// Stores the confirmation, lets its sound play out before the music, and puts the node away.
Routine Accept(Ref<Node> node, AudioClipPtr sound) {
    // Stored before the wait, so the confirmation holds even if the routine never gets past the
    // sound.
    BaseProfile::StoreValue(true, ConfirmedKey);
    if (sound) {
        SoundManager::PlaySoundAtPosition(sound, node->Position());
        co_await RealSeconds(sound->Length);
    }
    SoundManager::Instance().SetMusicMuted(false);
    node->SetActive(false);
}
}  // namespace

std::string ShippedPrivacyPolicyLink() { return Resources::Locate("PrivacyPolicy.txt").value_or("").string(); }

void PrivacyPolicyManager::OnStart() {
    // An earlier acceptance skips the whole flow. The queue is then never created, which OnFrame
    // has to allow for.
    if (PrivacyPolicyPrefs::GetBool(PrivacyPolicyPrefs::AcceptedKey)) return Scenes::Load(mainSceneName);
    text->Content = Message;
    ShowPanel(false);

    tasks = std::make_shared<MainThreadExecuter::Queue>();
    plugin = GetNode()->Add<ConsentPlugin>();
    // Only this component runs the tasks, so none runs after it is gone.
    plugin->Listener = [this, queue = std::weak_ptr(tasks)](const ConsentPlugin::Report& report) {
        // The listener holds the queue weakly, so a report that comes after the component has
        // released it is dropped. The report is captured by value because the task runs later.
        if (const auto alive = queue.lock()) alive->Run([this, report] { OnReport(report); });
    };
    Log::Info("RequestConsentInfo");
    plugin->RequestConsentInfo(useDEBUG_GEOGRAPHY_EEA, testDeviceHashedId);
}

void PrivacyPolicyManager::OnFrame() {
    if (!tasks) return;
    // Takes at most one task a frame, so reports are handled one by one on the thread that runs
    // the frames.
    if (const auto task = tasks->Take()) task();
}

void PrivacyPolicyManager::OnReport(const ConsentPlugin::Report& report) {
    using enum ConsentPlugin::Report::Kind;
    if (!report.Problem.empty()) Log::Warning("{}", report.Problem);
    switch (report.What) {
        case InfoUpdateSuccess: return OnConsentInfo(report.FormAvailable);
        case InfoUpdateFailure:
            Log::Info("###failure");
            Log::Info("OnConsentInfoUpdateFailure");
            // With no fresh info, the flag stored by the last successful update decides: a player
            // who had a form available goes on to the main scene, others get the panel.
            if (PrivacyPolicyPrefs::GetBool(PrivacyPolicyPrefs::EuropeanUserKey)) return Scenes::Load(mainSceneName);
            return ShowPanel(true);
        case FormLoadSuccess: return OnFormLoaded(report.Status);
        case FormLoadFailure: Log::Info("OnConsentFormLoadFailure"); return Scenes::Load(mainSceneName);
        case FormDismissed:
            Log::Info("OnConsentFormDismissed");
            // Loading again closes the loop: if the new status is still REQUIRED the form returns,
            // otherwise OnFormLoaded moves on.
            return plugin->LoadForm();  // Which reports the new status.
    }
}

void PrivacyPolicyManager::OnConsentInfo(bool formAvailable) {
    Log::Info("###success");
    Log::Info("OnConsentInfoUpdateSuccess");
    Log::Info("IsConsentFormAvailable = {}", formAvailable);
    // Kept for later starts, where the update may fail and this is the only answer left.
    PrivacyPolicyPrefs::SetBool(PrivacyPolicyPrefs::EuropeanUserKey, formAvailable);
    if (formAvailable) {
        plugin->LoadForm();
    } else {
        ShowPanel(true);
    }
}

void PrivacyPolicyManager::OnFormLoaded(ConsentStatus status) {
    Log::Info("OnConsentFormLoadSuccess");
    Log::Info("ConsentStatus = {}", EnumName(status));
    if (status == ConsentStatus::REQUIRED) {
        // Silences the music while the form is up.
        SoundManager::Instance().SetMusicMuted(true);
        plugin->ShowForm();
    } else {
        ShowPanel(false);
        Scenes::Load(mainSceneName);
    }
}

void PrivacyPolicyManager::ShowPanel(bool show) { Show(*showPrivacyPolicy, show); }

void PrivacyPolicyManager::AcceptButtonClicked() {
    PrivacyPolicyPrefs::SetBool(PrivacyPolicyPrefs::AcceptedKey, true);
    Scenes::Load(mainSceneName);
}

void PrivacyPolicyManager::ShowPrivatePolicyClicked() { Platform::OpenLink(policyLink); }

void PrivacyPolicyManager::CloseButtonClicked() {
    if (Platform::Device().PlatformVersion > LastVersionThatQuits) {
        Platform::MoveToBackground();
    } else {
        Platform::Quit();
    }
}

void PrivacyPolicyManager::Confirm() {
    ShowPanel(false);
    StartRoutine(Accept(GetNode(), acceptSound));
}

void PrivacyViewController::OnStart() {
    // Returning here leaves the panel hidden, as OnCreate set it.
    if (!PerformanceDetecting::IsDetected()) return;
    if (BaseProfile::ResolveValue(ConfirmedKey, false)) return GetNode()->SetActive(false);
    SoundManager::Instance().SetMusicMuted(true);
    ShowPanel(true);
}

void PrivacyViewController::OnDestroy() {
    // Covers a scene that ends before the confirmation, or while its sound still plays; the music
    // would otherwise stay muted.
    if (SoundManager& sound = SoundManager::Instance(); sound.MusicMuted()) sound.SetMusicMuted(false);
}

void PrivacyViewController::ShowPanel(bool show) {
    Show(*CanvasGroup, show);
    // The back button is off exactly while the panel shows, so it cannot act on what lies beneath.
    BackButton::SetBackButtonsActive(!show);
}

void PrivacyViewController::OpenLink() { Platform::OpenLink(Link); }

void PrivacyViewController::Confirm() {
    ShowPanel(false);
    StartRoutine(Accept(GetNode(), AcceptSound));
}

}  // namespace game
