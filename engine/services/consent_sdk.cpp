/*
 * Simulates a consent flow with one process-wide state. RequestConsentInfoUpdate must complete
 * first, since it moves the status out of Unknown; then a form can be loaded and shown, in one
 * call or two. An open form closes through the ticker or DismissForm, both ending in CloseForm,
 * which records consent. Results go to callers through the ServiceCallbacks queue, so code after a
 * call runs before its completion.
 */
#include "engine/services/consent_sdk.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/services/service_callbacks.h"
#include "engine/services/service_settings.h"

namespace engine {
namespace {

struct ConsentState {
    ConsentStatus status = ConsentStatus::Unknown;
    ConsentMode mode = ConsentMode::NotRequired;  // as of the last update
    bool formAvailable = false;
    bool formLoaded = false;
    bool formShowing = false;
    float formRemaining = 0.f;
    ConsentSdk::Completion onDismissed;
};

ConsentState gState;
// Stamped into each posted callback and raised by Reset; a callback whose stamp no longer matches
// does nothing, so old results cannot touch the new state.
uint64_t gGeneration = 0;

// An empty completion is allowed and posts nothing. The callback is copied into the queued lambda,
// so the caller's own need not outlive the call.
void Complete(const ConsentSdk::Completion& done, std::optional<ConsentError> error) {
    if (!done) return;
    ServiceCallbacks::Post([generation = gGeneration, done, error = std::move(error)] {
        if (generation == gGeneration) done(error);
    });
}

void Fail(const ConsentSdk::Completion& done, int code, std::string message) {
    Debug::LogWarningf("ConsentSdk: {}", message);
    Complete(done, ConsentError{code, std::move(message)});
}

void CloseForm() {
    gState.formShowing = false;
    gState.formRemaining = 0.f;
    gState.status = ConsentStatus::Obtained;
    Debug::Log("ConsentSdk: consent form dismissed; consent obtained");
    // The callback is taken out and the slot cleared before posting, so one form reports its
    // dismissal once and keeps no captured objects alive.
    auto done = std::move(gState.onDismissed);
    gState.onDismissed = nullptr;
    Complete(done, std::nullopt);
}

void Tick() {
    if (!gState.formShowing) return;
    // Unscaled time lets the form close even while game time is paused. From 1.5 seconds, ticks of
    // 0.5 leave 1.0, 0.5 and 0, closing on the third.
    gState.formRemaining -= Time::unscaledDeltaTime;
    if (gState.formRemaining <= 0.f) CloseForm();
}

void OpenForm(ConsentSdk::Completion onDismissed) {
    // The ticker is registered once for the process and survives Reset; with no form showing, Tick
    // returns at once.
    static bool ticking = false;
    if (!ticking) {
        ticking = true;
        ServiceCallbacks::AddTicker("consent", [] { Tick(); });
    }
    gState.formLoaded = false;  // a loaded form is used once
    gState.formShowing = true;
    gState.formRemaining = ConsentSdk::kFormSeconds;
    gState.onDismissed = std::move(onDismissed);
    Debug::Log("ConsentSdk: showing the consent form");
}

// Shared gate for both loading paths. On refusal it has already posted the error to done, so
// callers must simply return and not complete again.
bool CheckCanLoad(const ConsentSdk::Completion& done) {
    if (gState.status == ConsentStatus::Unknown) {
        Fail(done, ConsentSdk::kNotReady,
             "consent information is not updated; call RequestConsentInfoUpdate first");
        return false;
    }
    if (gState.formShowing) {
        Fail(done, ConsentSdk::kNotReady, "a consent form is already showing");
        return false;
    }
    if (gState.mode == ConsentMode::FormError) {
        Fail(done, ConsentSdk::kFormLoadFailed,
             "the consent form failed to load (consent_mode 'form_error')");
        return false;
    }
    return true;
}

}  // namespace

void ConsentSdk::RequestConsentInfoUpdate(const ConsentRequestParameters& /*parameters*/,
                                          Completion onUpdated) {
    // The mode is read now, not when the callback runs, so a settings change in between affects
    // only the next update.
    const ConsentMode mode = ServiceSettings::Current().consentMode;
    ServiceCallbacks::Post([generation = gGeneration, mode, done = std::move(onUpdated)] {
        if (generation != gGeneration) return;
        gState.mode = mode;
        std::optional<ConsentError> error;
        switch (mode) {
            case ConsentMode::NotRequired:
                gState.status = ConsentStatus::NotRequired;
                gState.formAvailable = false;
                break;
            case ConsentMode::Required:
            case ConsentMode::FormError:
                // Consent already given survives a repeated update; otherwise each refresh would
                // ask the player again.
                if (gState.status != ConsentStatus::Obtained) gState.status = ConsentStatus::Required;
                gState.formAvailable = true;
                break;
            case ConsentMode::Error:
                // A failed update leaves status and form availability as they were, so consent
                // obtained earlier still allows ads.
                error = ConsentError{kUpdateFailed,
                                     "consent information update failed: no network (consent_mode 'error')"};
                break;
        }
        if (done) done(error);
    });
}

ConsentStatus ConsentSdk::consentStatus() {
    return gState.status;
}

bool ConsentSdk::IsConsentFormAvailable() {
    return gState.formAvailable;
}

bool ConsentSdk::CanRequestAds() {
    return gState.status == ConsentStatus::NotRequired || gState.status == ConsentStatus::Obtained;
}

void ConsentSdk::LoadAndShowConsentFormIfRequired(Completion onDismissed) {
    if (gState.status == ConsentStatus::NotRequired || gState.status == ConsentStatus::Obtained) {
        Complete(onDismissed, std::nullopt);
        return;
    }
    if (!CheckCanLoad(onDismissed)) return;
    OpenForm(std::move(onDismissed));
}

void ConsentSdk::LoadConsentForm(Completion onLoaded) {
    // Unknown is let through to CheckCanLoad, which asks for an update first instead of claiming
    // that consent is not required.
    if (gState.status != ConsentStatus::Unknown && !gState.formAvailable) {
        Fail(onLoaded, kNoFormAvailable, "no consent form is available: consent is not required");
        return;
    }
    if (!CheckCanLoad(onLoaded)) return;
    gState.formLoaded = true;
    Complete(onLoaded, std::nullopt);
}

void ConsentSdk::ShowConsentForm(Completion onDismissed) {
    // Tested before formLoaded because opening a form clears that flag; a second call would
    // otherwise be told to load first.
    if (gState.formShowing) {
        Fail(onDismissed, kNotReady, "a consent form is already showing");
        return;
    }
    if (!gState.formLoaded) {
        Fail(onDismissed, kNotReady, "the consent form is not loaded; call LoadConsentForm first");
        return;
    }
    OpenForm(std::move(onDismissed));
}

bool ConsentSdk::IsFormShowing() {
    return gState.formShowing;
}

float ConsentSdk::formRemainingSeconds() {
    return gState.formShowing ? std::max(0.f, gState.formRemaining) : 0.f;
}

void ConsentSdk::DismissForm() {
    if (gState.formShowing) CloseForm();
}

void ConsentSdk::Reset() {
    // An open form vanishes without its dismissal callback being called.
    gState = ConsentState{};
    ++gGeneration;
}

}  // namespace engine
