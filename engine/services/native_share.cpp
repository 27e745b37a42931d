/*
 * Test-decodes the image text, logs what would be shared, and keeps the last success and a running
 * count in two file-level variables that the accessors read and Reset clears.
 */
#include "engine/services/native_share.h"

#include <vector>

#include "engine/core/debug.h"
#include "engine/services/base64.h"

namespace engine {
namespace {
NativeShare::Shared gLast;
int gCount = 0;
}  // namespace

std::string NativeShare::ShareImage(const std::string& title, const std::string& message,
                                    const std::string& base64Image) {
    std::vector<uint8_t> bytes;
    if (base64Image.empty() || !Base64::Decode(base64Image, bytes)) {
        Debug::LogErrorf("NativeShare: cannot share '{}': the image is {}", title,
                         base64Image.empty() ? "empty" : "not Base64 text");
        return "error: bad image";
    }
    // Reached only after a good decode, so a refused share leaves the previous record and count
    // untouched. Only the decoded size is kept, not the bytes.
    gLast = Shared{title, message, bytes.size()};
    ++gCount;
    Debug::Logf("NativeShare: would share '{}' / '{}' with a {} byte image (desktop stand-in)", title,
                message, bytes.size());
    return "shared";
}

const NativeShare::Shared& NativeShare::last() {
    return gLast;
}

int NativeShare::shareCount() {
    return gCount;
}

void NativeShare::Reset() {
    gLast = Shared{};
    gCount = 0;
}

}  // namespace engine
