#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// Two flags of the consent flow, kept as plain integers outside the profile.
struct PrivacyPolicyPrefs {
    static constexpr char AcceptedKey[] = "PrivacyPolicyAcceptedKey";
    static constexpr char EuropeanUserKey[] = "EuropeanUserKey";

    static bool GetBool(const std::string& key);
    static void SetBool(const std::string& key, bool value);
};

/// Reads the consent strings that the consent plug-in leaves in the platform's shared store. It outlives scenes.
class SharedPreferencesManager : public engine::Component {
public:
    /// Empty before the first scene that has one.
    static engine::Ref<SharedPreferencesManager> Instance();

    static std::string GetConsentString();
    static std::vector<std::string> GetNonIabVendorConsents();
    /// Ids count from 1.
    static bool GetPurposeConsent(int purposeId);
    static bool GetVendorConsent(int vendorId);

    void OnCreate() override;
};

}  // namespace game
