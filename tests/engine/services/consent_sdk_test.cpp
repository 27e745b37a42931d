/*
 * Drives the consent flow in each desktop mode: update the information, load a form, show it, and
 * read the resulting status. Requests only queue their answers, so the tests call the SDK, step
 * the harness and then compare the completions the probe recorded, in order. The SDK, the callback
 * queue and the settings are static state shared between tests. The fixture therefore resets the
 * first two on both sides of a test and restores default settings afterwards.
 */
#include "engine/services/consent_sdk.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/service_callbacks.h"
#include "engine/services/service_settings.h"
#include "tests/engine/services/service_test_probe.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

class ConsentSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceCallbacks::Clear();
        ConsentSdk::Reset();
        h.LoadScene([] {});
    }
    void TearDown() override {
        // Runs before the resets, while the probe still holds what the test recorded, and checks
        // the phase in which the completions arrived.
        probe.ExpectAllInInputPhase();
        ConsentSdk::Reset();
        ServiceCallbacks::Clear();
        ServiceSettings::SetCurrent({});
    }
    void UseMode(ConsentMode mode) {
        // Starts from default settings, so a mode set earlier leaves nothing behind in the other
        // fields.
        ServiceSettings s;
        s.consentMode = mode;
        ServiceSettings::SetCurrent(s);
    }
    // A completion that records "<label> ok" or "<label> error <code>".
    ConsentSdk::Completion Recorder(std::string label) {
        // The label is captured by value because the completion runs on a later step, after the
        // caller's string is gone. The captured fixture has to outlive the pending call.
        return [this, label](std::optional<ConsentError> error) {
            probe.Record(error ? label + " error " + std::to_string(error->code) : label + " ok");
        };
    }

    test::Harness h;
    test::ServiceProbe probe;
};

// The start-up the game runs: refresh the consent information, and on success load and show the form if
// the SDK requires one.
TEST_F(ConsentSdkTest, EachModeReachesItsBranchOfTheStartUp) {
    struct Case {
        ConsentMode mode;
        Names calls;  // completions in order
        bool formShown;
        ConsentStatus status;  // at the end
        bool canRequestAds;
    };
    // In the Required row the form appears, closes by its own timer and leaves consent obtained.
    // In the FormError row the update succeeds but the form answers with error 2, so the status
    // stays Required and ads remain blocked.
    const Case cases[] = {
        {ConsentMode::NotRequired, {"update ok", "form ok"}, false, ConsentStatus::NotRequired, true},
        {ConsentMode::Required, {"update ok", "form ok"}, true, ConsentStatus::Obtained, true},
        {ConsentMode::Error, {"update error 1"}, false, ConsentStatus::Unknown, false},
        {ConsentMode::FormError, {"update ok", "form error 2"}, false, ConsentStatus::Required, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ServiceSettings::Name(c.mode)));
        ConsentSdk::Reset();
        probe.Clear();
        UseMode(c.mode);
        bool formSeen = false;
        ConsentSdk::RequestConsentInfoUpdate({}, [&](std::optional<ConsentError> error) {
            Recorder("update")(error);
            // A failed update ends the chain here, which is why the Error row expects a single
            // completion and no form.
            if (error) return;
            auto onForm = Recorder("form");
            ConsentSdk::LoadAndShowConsentFormIfRequired(onForm);
            EXPECT_EQ(probe.calls.size(), 1u) << "the form's completion is not called inside the request";
        });
        EXPECT_TRUE(probe.calls.empty()) << "nothing is called inside the update request";
        // Stops as soon as the expected number of completions is in; the frame limit keeps a lost
        // callback from hanging the test. The form is sampled after each step because it is gone
        // again by the end.
        for (int frame = 0; frame < 200 && probe.calls.size() < c.calls.size(); ++frame) {
            h.Step(1);
            formSeen = formSeen || ConsentSdk::IsFormShowing();
        }
        // Extra frames give a surplus completion the chance to arrive and break the comparison
        // below.
        h.Step(5);
        EXPECT_EQ(probe.Names(), c.calls);
        EXPECT_EQ(formSeen, c.formShown);
        EXPECT_EQ(ConsentSdk::consentStatus(), c.status);
        EXPECT_EQ(ConsentSdk::CanRequestAds(), c.canRequestAds);
        EXPECT_FALSE(ConsentSdk::IsFormShowing());
    }
}

TEST_F(ConsentSdkTest, RequiredFormStaysUpUntilDismissedOrItsTimeRunsOut) {
    UseMode(ConsentMode::Required);
    ConsentSdk::RequestConsentInfoUpdate({}, Recorder("update"));
    h.Step(1);
    EXPECT_TRUE(ConsentSdk::IsConsentFormAvailable());
    EXPECT_EQ(ConsentSdk::consentStatus(), ConsentStatus::Required);

    // Loaded and shown in two steps, dismissed by the player.
    ConsentSdk::ShowConsentForm(Recorder("show before load"));
    ConsentSdk::LoadConsentForm(Recorder("load"));
    h.Step(1);
    ConsentSdk::ShowConsentForm(Recorder("show"));
    EXPECT_TRUE(ConsentSdk::IsFormShowing());
    // A second request while the form is up is refused with error 3 and leaves the first one
    // showing. Its answer precedes "show ok", since that completion waits for the dismissal.
    ConsentSdk::ShowConsentForm(Recorder("second show"));
    h.Step(3);
    EXPECT_TRUE(ConsentSdk::IsFormShowing());
    // The form disappears inside this call, but its completion is delivered by the next step.
    ConsentSdk::DismissForm();
    EXPECT_FALSE(ConsentSdk::IsFormShowing());
    h.Step(1);
    EXPECT_EQ(probe.Names(),
              (Names{"update ok", "show before load error 3", "load ok", "second show error 3", "show ok"}));
    EXPECT_EQ(ConsentSdk::consentStatus(), ConsentStatus::Obtained);

    // Shown by itself: it closes after its time in unscaled seconds, even with the game frozen.
    ConsentSdk::Reset();
    probe.Clear();
    Time::timeScale = 0.f;
    ConsentSdk::RequestConsentInfoUpdate({}, Recorder("update"));
    h.Step(1);
    ConsentSdk::LoadAndShowConsentFormIfRequired(Recorder("form"));
    // Stops 0.1 s short of the limit; the following 0.2 s carries the clock 0.1 s past it.
    h.StepSeconds(ConsentSdk::kFormSeconds - 0.1f);
    EXPECT_TRUE(ConsentSdk::IsFormShowing());
    h.StepSeconds(0.2f);
    EXPECT_FALSE(ConsentSdk::IsFormShowing());
    EXPECT_EQ(probe.Names(), (Names{"update ok", "form ok"}));
}

// Error 3 answers calls made before any update. After an update that found no form necessary, an
// explicit load answers error 4, although the load-and-show call succeeds in the same mode.
TEST_F(ConsentSdkTest, FormCallsOutOfOrderAnswerWithErrors) {
    UseMode(ConsentMode::NotRequired);
    ConsentSdk::LoadAndShowConsentFormIfRequired(Recorder("before update"));
    ConsentSdk::LoadConsentForm(Recorder("load before update"));
    h.Step(1);
    ConsentSdk::RequestConsentInfoUpdate({}, Recorder("update"));
    h.Step(1);
    ConsentSdk::LoadConsentForm(Recorder("load not required"));
    h.Step(1);
    EXPECT_EQ(probe.Names(), (Names{"before update error 3", "load before update error 3", "update ok",
                                    "load not required error 4"}));
    EXPECT_TRUE(h.LogContains("ConsentSdk: consent information is not updated"));
}

}  // namespace
