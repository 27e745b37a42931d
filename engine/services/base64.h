#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding), for images handed to the native share call.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(const std::vector<uint8_t>& bytes);
    // False (and `out` cleared) for text that is not padded standard Base64.
    static bool Decode(std::string_view text, std::vector<uint8_t>& out);
};

}  // namespace engine
