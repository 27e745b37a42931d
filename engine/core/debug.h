#pragma once
// Plain-text log: every line goes to stderr and to an in-memory sink that tests read.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    template <typename... Args>
    static void Logf(fmt::format_string<Args...> f, Args&&... args) {
        Log(fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void LogWarningf(fmt::format_string<Args...> f, Args&&... args) {
        LogWarning(fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void LogErrorf(fmt::format_string<Args...> f, Args&&... args) {
        LogError(fmt::format(f, std::forward<Args>(args)...));
    }

    // The sink keeps the most recent lines; tests clear it and search it.
    static const std::vector<LogLine>& Lines();
    static void ClearLines();
    static bool Contains(std::string_view fragment);
    // Off for benchmarks and quiet test runs; the sink still records.
    static void SetEchoToStderr(bool echo);
    // Also hands every line to listener (the program's log file); an empty function removes it.
    static void SetListener(std::function<void(LogLevel, std::string_view)> listener);
};

}  // namespace engine
