#include "render/frame_pacer.h"

#include <thread>

#include "engine/core/application.h"

namespace render {

FramePacer::FramePacer() : previous_(Clock::now()), due_(previous_) {}

float FramePacer::WaitForNextFrame() {
    const int rate = engine::Application::targetFrameRate;
    auto now = Clock::now();
    if (rate > 0) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        due_ += period;
        // After a stall (a long load, a dragged window) start afresh instead of racing to catch up.
        if (due_ < now - period) due_ = now;
        if (due_ > now) {
            std::this_thread::sleep_until(due_);
            now = Clock::now();
        }
    } else {
        due_ = now;
    }
    const float dt = std::chrono::duration<float>(now - previous_).count();
    previous_ = now;
    return dt;
}

}  // namespace render
