/*
 * Funnels the three log levels into one writer, which echoes to stderr, stores the line in memory
 * and then tells the listener. The state is file-wide and unlocked.
 */
#include "engine/core/debug.h"

#include <cstdio>

namespace engine {
namespace {

constexpr size_t kMaxLines = 4096;
std::vector<LogLine> gLines;
bool gEcho = true;
std::function<void(LogLevel, std::string_view)> gListener;

void Write(LogLevel level, std::string_view text) {
    if (gEcho) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        // A string_view need not end in a zero byte, so the length is passed explicitly.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    // At 4096 lines the oldest 2048 go in one erase, so the cost of shifting the rest is paid once
    // per 2048 new lines, not on each.
    if (gLines.size() >= kMaxLines) gLines.erase(gLines.begin(), gLines.begin() + kMaxLines / 2);
    gLines.push_back({level, std::string(text)});
    if (gListener) gListener(level, text);
}

}  // namespace

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}
const std::vector<LogLine>& Debug::Lines() {
    return gLines;
}
void Debug::ClearLines() {
    gLines.clear();
}
void Debug::SetEchoToStderr(bool echo) {
    gEcho = echo;
}
void Debug::SetListener(std::function<void(LogLevel, std::string_view)> listener) {
    gListener = std::move(listener);
}

bool Debug::Contains(std::string_view fragment) {
    for (const auto& line : gLines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
