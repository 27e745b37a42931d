#pragma once
// Desktop stand-in of the user-consent SDK, driven by the settings' consent_mode:
//   not_required - the update succeeds, no form is needed; LoadAndShow... completes without a form.
//   required     - the update succeeds, a form is required; it shows for kFormSeconds of unscaled time
//                  (or until DismissForm) and completes without an error, consent obtained.
//   error        - the update fails with an error; no form.
//   form_error   - the update succeeds with a form required, but loading the form fails with an error.
// Every completion runs on the main thread in the engine's input phase, never inside the call.
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct ConsentError {
    int code = 0;
    std::string message;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

class ConsentSdk {
public:
    // Called with nothing on success, or the error.
    using Completion = std::function<void(std::optional<ConsentError>)>;

    static constexpr float kFormSeconds = 1.5f;  // how long the desktop form stays up by itself
    static constexpr int kUpdateFailed = 1;      // error codes
    static constexpr int kFormLoadFailed = 2;
    static constexpr int kNotReady = 3;
    static constexpr int kNoFormAvailable = 4;

    // Refreshes the consent information (mode read from ServiceSettings::Current()).
    static void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion onUpdated);
    static ConsentStatus consentStatus();
    static bool IsConsentFormAvailable();
    // True once consent is not required or was given.
    static bool CanRequestAds();
    // Loads and shows the form when the status says it is required; completes when it is dismissed (or at
    // once, without error, when no form is required).
    static void LoadAndShowConsentFormIfRequired(Completion onDismissed);
    // The two steps on their own: load (completes when loaded), then show (completes when dismissed).
    static void LoadConsentForm(Completion onLoaded);
    static void ShowConsentForm(Completion onDismissed);

    // --- the desktop form, for the window's overlay and the player's click ---
    static bool IsFormShowing();
    static float formRemainingSeconds();
    // The player closed the form: consent obtained.
    static void DismissForm();

    // Forgets all state and queued completions (tests).
    static void Reset();
};

}  // namespace engine
