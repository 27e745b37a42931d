#pragma once
// Frame-stepping harness: a clean engine per test, scenes from lambdas, frames of a chosen length.
#include <functional>
#include <string_view>

#include "engine/core/core.h"

namespace test {

class Harness {
public:
    Harness();
    ~Harness();

    // Registers builder as scene `index` and loads it now (creation, enable and start passes run).
    void LoadScene(std::function<void()> builder, int index = 0);
    // Steps frames of dt seconds.
    void Step(int frames = 1, float dt = 1.f / 60.f);
    // Steps until pred holds or maxFrames pass; true when it held.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 600, float dt = 1.f / 60.f);
    // Steps for seconds of unscaled time.
    void StepSeconds(float seconds, float dt = 1.f / 60.f);

    bool LogContains(std::string_view fragment) const { return engine::Debug::Contains(fragment); }
};

}  // namespace test
