#pragma once
// Records service callbacks with where they ran: the frame, the engine phase and the thread.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/core.h"

namespace test {

class ServiceProbe {
public:
    struct Call {
        std::string what;
        uint64_t frame;
        bool inInputPhase;
        bool onMainThread;
    };

    // Marks the input phase with hooks that run before and after every other input-phase hook.
    ServiceProbe() : mainThread_(std::this_thread::get_id()) {
        engine::Engine::SetHook(
            engine::EnginePhase::Input, "test-probe-begin", [this] { inInput_ = true; }, -100000);
        engine::Engine::SetHook(
            engine::EnginePhase::Input, "test-probe-end", [this] { inInput_ = false; }, 100000);
    }
    ~ServiceProbe() {
        engine::Engine::RemoveHook(engine::EnginePhase::Input, "test-probe-begin");
        engine::Engine::RemoveHook(engine::EnginePhase::Input, "test-probe-end");
    }
    ServiceProbe(const ServiceProbe&) = delete;
    ServiceProbe& operator=(const ServiceProbe&) = delete;

    void Record(std::string what) {
        calls.push_back(
            {std::move(what), engine::Time::frameCount, inInput_, std::this_thread::get_id() == mainThread_});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.what);
        return out;
    }
    // Every call so far ran in the input phase on the main thread.
    void ExpectAllInInputPhase() const {
        for (const Call& c : calls) {
            EXPECT_TRUE(c.inInputPhase) << c.what << " arrived outside the input phase";
            EXPECT_TRUE(c.onMainThread) << c.what << " arrived on another thread";
        }
    }
    void Clear() { calls.clear(); }

    std::vector<Call> calls;

private:
    std::thread::id mainThread_;
    bool inInput_ = false;
};

}  // namespace test
