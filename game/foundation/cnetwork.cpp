#include "game/foundation/cnetwork.h"

#include <curl/curl.h>

#include "engine/services/service_settings.h"

namespace game {

namespace {

constexpr long kTimeoutSeconds = 3;

// Stops the transfer at the first body bytes: the stream opened, nothing more is needed.
size_t StopAtFirstBytes(char*, size_t, size_t, void*) {
    return 0;
}

bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

bool CNetwork::HasInternet() {
    return CanReach(engine::ServiceSettings::Current().reachabilityUrl);
}

bool CNetwork::CanReach(const std::string& url) {
    if (!IsWebAddress(url)) return false;
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, StopAtFirstBytes);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // Aborting the body on purpose reports a write error; the answer had arrived by then.
    return (result == CURLE_OK || result == CURLE_WRITE_ERROR) && status >= 200 && status < 400;
}

}  // namespace game
