#pragma once
// Desktop stand-in of the analytics SDK: starting it writes one log line and nothing is ever sent.
namespace engine {

class AnalyticsSdk {
public:
    // Starts (again) when the settings' analytics_enabled is true; one log line either way. Never fails.
    static void Start();
    static bool isStarted();
    // Starts since process start (or the last Reset).
    static int startCount();
    static void Reset();
};

}  // namespace engine
