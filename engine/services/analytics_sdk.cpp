/*
 * Counts starts in one process-wide counter, from which the started state is derived.
 */
#include "engine/services/analytics_sdk.h"

#include "engine/core/debug.h"
#include "engine/services/service_settings.h"

namespace engine {
namespace {
int gStarts = 0;
}

void AnalyticsSdk::Start() {
    // Settings are read on each call, so a start refused earlier can succeed later; a refused one
    // is not counted.
    if (!ServiceSettings::Current().analyticsEnabled) {
        Debug::Log("Analytics: off in settings (analytics_enabled false); not started");
        return;
    }
    ++gStarts;
    Debug::Logf("Analytics: started (desktop stand-in; nothing is sent), start {}", gStarts);
}

bool AnalyticsSdk::isStarted() {
    return gStarts > 0;
}

int AnalyticsSdk::startCount() {
    return gStarts;
}

void AnalyticsSdk::Reset() {
    gStarts = 0;
}

}  // namespace engine
