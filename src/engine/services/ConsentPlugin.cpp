/*
 * Handles the consent dialogue on the device and reports each outcome to the Listener.
 * RequestConsentInfo settles whether a form is needed, which LoadForm then turns into a status, so
 * it has to come first. The buttons of ShowForm lead to Answer, which stores the choice and takes
 * the form down.
 */
#include "engine/services/ConsentPlugin.h"

#include "engine/base/ProcessState.h"
#include "engine/platform/Preferences.h"
#include "engine/services/ServiceCard.h"

namespace engine {

namespace {
constexpr std::size_t PurposeCount = 10;
constexpr std::size_t VendorCount = 1000;
constexpr char Question[] = "May ads be chosen to suit you?\nYour answer is kept on this device.";
}  // namespace

ConsentPlugin::Conditions& ConsentPlugin::Region() { return ProcessState<Conditions>(); }

void ConsentPlugin::Send(const Report& report) const {
    if (Listener) service_card::CallOnAnotherThread([&] { Listener(report); });
}

void ConsentPlugin::RequestConsentInfo(bool debugGeography, const std::string&) {
    if (Region().InfoFails) return Send({.What = Report::Kind::InfoUpdateFailure, .Problem = "No consent information"});
    // Either source is enough. A failed request returns earlier and leaves the former value.
    formNeeded = debugGeography || Region().NeedsForm;
    Send({.What = Report::Kind::InfoUpdateSuccess, .FormAvailable = formNeeded});
}

void ConsentPlugin::LoadForm() {
    if (Region().FormFails) return Send({.What = Report::Kind::FormLoadFailure, .Problem = "No consent form"});
    using enum ConsentStatus;
    // Only the presence of an answer counts, so a "No" also reads as OBTAINED, whether or not a
    // form is needed.
    const bool answered = Preferences::Shared().Has(consent_keys::ConsentString);
    Send({.What = Report::Kind::FormLoadSuccess, .Status = answered ? OBTAINED : formNeeded ? REQUIRED : NOT_REQUIRED});
}

void ConsentPlugin::ShowForm() {
    // A second call while the form is up adds no second form and reports nothing.
    if (form) return;
    form = service_card::FullScreen(GetNode(), "ConsentForm", Question);
    service_card::AddButton(form, "ConsentYesButton", "Yes", 0.38f, [this] { Answer(true); }, {Key::Enter});
    service_card::AddButton(form, "ConsentNoButton", "No", 0.62f, [this] { Answer(false); }, {Key::Escape});
}

void ConsentPlugin::Answer(bool consents) {
    Preferences& store = Preferences::Shared();
    const char flag = consents ? '1' : '0';
    store.SetText(consent_keys::ConsentString, consents ? "local-accepted" : "local-declined");
    store.SetText(consent_keys::AdditionalConsent, "1~");
    // One character per purpose: a "Yes" stores ten times '1', a "No" ten times '0'.
    store.SetText(consent_keys::PurposeConsents, std::string(PurposeCount, flag));
    store.SetText(consent_keys::VendorConsents, std::string(VendorCount, flag));
    store.Flush();
    // Clearing the field lets ShowForm open a new form later. The report comes last, so a listener
    // finds the answer already stored.
    Destroy(std::exchange(form, nullptr));
    Send({.What = Report::Kind::FormDismissed});
}

void ConsentPlugin::ResetConsentState() {
    using namespace consent_keys;
    // These are the keys that Answer writes. Without the first, LoadForm goes by formNeeded again,
    // which is not reset here.
    for (const char* key : {ConsentString, AdditionalConsent, PurposeConsents, VendorConsents})
        Preferences::Shared().Delete(key);
    Preferences::Shared().Flush();
}

}  // namespace engine
