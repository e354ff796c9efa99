/*
 * Reads and writes the flags of the consent flow in the main preferences, and reads the consent
 * strings from the shared ones. The strings are fetched anew on each call, so nothing here goes
 * stale when consent changes.
 */
#include "game/frontend/consent/SharedPreferencesManager.h"

#include <ranges>

#include "engine/platform/Preferences.h"
#include "engine/services/ConsentPlugin.h"
#include "game/core/Persistent.h"

using namespace engine;

namespace game {

namespace {
bool IsGiven(const char* key, int id) {
    const std::string flags = Preferences::Shared().GetText(key);
    // The text holds one character per id, the first for id 1. With "101", ids 1 and 3 are given
    // and 2 is not; 0, 4 or an empty text give false.
    return id >= 1 && id <= std::ssize(flags) && flags[id - 1] == '1';
}
}  // namespace

bool PrivacyPolicyPrefs::GetBool(const std::string& key) { return Preferences::Main().GetInt(key) == 1; }

void PrivacyPolicyPrefs::SetBool(const std::string& key, bool value) {
    Preferences::Main().SetInt(key, value ? 1 : 0);
    // Flushed at once, so the flag does not wait for a later save.
    Preferences::Main().Flush();
}

Ref<SharedPreferencesManager> SharedPreferencesManager::Instance() {
    return SceneInstance<SharedPreferencesManager>::Get();
}

void SharedPreferencesManager::OnCreate() { BecomePersistentInstance(this); }

std::string SharedPreferencesManager::GetConsentString() {
    return Preferences::Shared().GetText(consent_keys::ConsentString);
}

std::vector<std::string> SharedPreferencesManager::GetNonIabVendorConsents() {
    std::string list = Preferences::Shared().GetText(consent_keys::AdditionalConsent);
    // Drops everything up to the first tilde: "1~7.12" yields "7" and "12". Without a tilde the
    // whole text is split.
    if (const std::size_t mark = list.find('~'); mark != list.npos) list.erase(0, mark + 1);
    std::vector<std::string> vendors;
    for (const auto vendor : std::views::split(list, '.')) vendors.emplace_back(vendor.begin(), vendor.end());
    return vendors;
}

bool SharedPreferencesManager::GetPurposeConsent(int purposeId) {
    return IsGiven(consent_keys::PurposeConsents, purposeId);
}

bool SharedPreferencesManager::GetVendorConsent(int vendorId) {
    return IsGiven(consent_keys::VendorConsents, vendorId);
}

}  // namespace game
