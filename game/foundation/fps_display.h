#pragma once
// Shows the frame rate on the text label of its object, refreshed every updateInterval seconds, with a
// slowly learning median and a running average beside it.
#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace game {

class FPSDisplay : public engine::Behaviour {
    ENGINE_COMPONENT(FPSDisplay)
public:
    float updateInterval = 0.5f;    // seconds between refreshes
    bool showMedian = false;        // show the median instead of the last interval's rate
    float medianLearnrate = 0.05f;  // share of the average the median may move per refresh

    float CurrentFPS() const { return currentFPS; }
    float FPSMedian() const { return median; }
    float FPSAverage() const { return average; }
    // Starts the median and the average again from 0.
    void ResetMedianAndAverage() {
        median = 0;
        average = 0;
    }

    engine::Ref<engine::Text> uguiText;  // the label on this object, taken before the first frame

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float accum = 0;     // summed frame rates of this interval
    int frames = 0;      // frames summed
    float timeleft = 0;  // seconds to the next refresh
    float currentFPS = 0;
    float median = 0;
    float average = 0;
};

}  // namespace game
