#pragma once
// What every loader owes any input: success with no message, or failure with exactly one line that starts
// with the file's name. Anything else stops the fuzzer as a crash.
#include <cstdio>
#include <cstdlib>

#include "content/strict_json.h"

namespace fuzz {

inline void ExpectCleanResult(bool read, const content::DataErrors& errors) {
    const std::string& message = errors.message();
    const bool clean =
        read ? message.empty()
             : message.rfind(errors.file() + ": ", 0) == 0 && message.find('\n') == std::string::npos;
    if (!clean) {
        std::fprintf(stderr, "loader result is not clean (read %d): %s\n", read, message.c_str());
        std::abort();
    }
}

}  // namespace fuzz
