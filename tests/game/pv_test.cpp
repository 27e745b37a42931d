/*
 * Runs one coroutine that awaits the same preset wait object twice, and checks under stepped time
 * that both waits last two seconds.
 */
#include <gtest/gtest.h>

#include "game/foundation/pv.h"
#include "tests/support/harness.h"

namespace {

class WaitHost : public engine::Behaviour {
    ENGINE_COMPONENT(WaitHost)
public:
    int resumed = 0;
    engine::Routine WaitTwice() {
        co_await game::PV::wait_3s;
        ++resumed;
        co_await game::PV::wait_3s;  // one shared wait object, awaited again
        ++resumed;
    }
};

TEST(PresetWaits, SharedWaitObjectsWaitTheirSecondsEachTimeAndWait3sIsTwoSeconds) {
    test::Harness h;
    WaitHost* host = nullptr;
    h.LoadScene([&] { host = engine::GameObject::Create("host")->AddComponent<WaitHost>(); });
    host->StartRoutine(host->WaitTwice());
    // 1.9 s falls just short of the first wait and 2.1 s lies just past it. The second wait starts
    // at about 2 s, so it is over by 4.1 s.
    h.StepSeconds(1.9f, 0.05f);
    EXPECT_EQ(host->resumed, 0);
    h.StepSeconds(0.2f, 0.05f);
    EXPECT_EQ(host->resumed, 1);
    h.StepSeconds(2.0f, 0.05f);
    EXPECT_EQ(host->resumed, 2);
}

}  // namespace
