#pragma once

#include <functional>
#include <string>

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ConsentStatus { UNKNOWN, NOT_REQUIRED, REQUIRED, OBTAINED };
ENGINE_ENUM_MEMBERS(ConsentStatus, UNKNOWN, NOT_REQUIRED, REQUIRED, OBTAINED)

/// The keys of the IAB consent strings in `Preferences::Shared`.
namespace consent_keys {
inline constexpr char ConsentString[] = "IABTCF_TCString";
inline constexpr char AdditionalConsent[] = "IABTCF_AddtlConsent";
inline constexpr char PurposeConsents[] = "IABTCF_PurposeConsents";
inline constexpr char VendorConsents[] = "IABTCF_VendorConsents";
}  // namespace consent_keys

/// Stands where a consent-management plug-in would: a local form that writes the IAB strings and sends nothing
/// anywhere.
class ConsentPlugin final : public Component {
public:
    struct Report {
        enum class Kind { InfoUpdateSuccess, InfoUpdateFailure, FormLoadSuccess, FormLoadFailure, FormDismissed };

        Kind What;
        bool FormAvailable = false;
        ConsentStatus Status = ConsentStatus::UNKNOWN;
        std::string Problem{};
    };

    /// Where the player is, and what tests can make go wrong.
    struct Conditions {
        bool NeedsForm = false;
        bool InfoFails = false;
        bool FormFails = false;
    };

    /// Called on another thread, as a real plug-in's would be.
    std::function<void(const Report&)> Listener;

    static Conditions& Region();

    /// With `debugGeography` the form is needed anywhere.
    void RequestConsentInfo(bool debugGeography, const std::string& testDeviceId);
    void LoadForm();
    void ShowForm();
    void ResetConsentState();
    /// What the form's two buttons do.
    void Answer(bool consents);

private:
    void Send(const Report& report) const;

    Ref<Node> form;
    bool formNeeded = false;
};

}  // namespace engine
