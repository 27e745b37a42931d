#pragma once
// Desktop stand-in of the native share sheet: checks and logs what would be shared; nothing leaves the
// machine.
#include <cstddef>
#include <string>

namespace engine {

class NativeShare {
public:
    // Shares `base64Image` (a PNG as standard Base64) with a title and message. Returns "shared", or
    // "error: ..." (logged) when the image text is empty or not Base64.
    static std::string ShareImage(const std::string& title, const std::string& message,
                                  const std::string& base64Image);

    struct Shared {
        std::string title;
        std::string message;
        size_t imageBytes = 0;
    };
    // The last successful share and how many there were (tests, the window's notice).
    static const Shared& last();
    static int shareCount();
    static void Reset();
};

}  // namespace engine
