#pragma once
// Internet reachability test against the configured address.
#include <string>

namespace game {

class CNetwork {
public:
    // Blocks the caller until the settings' reachability address answers or a few seconds pass: true when
    // its read stream opened (closed at once), false on any failure, including an empty address.
    static bool HasInternet();
    // The same against url; only http and https addresses are tried.
    static bool CanReach(const std::string& url);
};

}  // namespace game
