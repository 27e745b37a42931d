#pragma once
// The bridge to the native share sheet. There is no native plug-in on desktop: a share is logged and
// nothing is shared.
#include <string>

#include "engine/render_state/texture2d.h"

namespace game::Services::API {

class ShareAPI {
public:
    static constexpr const char* kShareClass = "vorlanta.nativeactivity.NativeShare";

    // Would share the texture as a PNG with a title and message; on desktop logs that sharing is not
    // available and calls nothing.
    static void ShareImage(const std::string& title, const std::string& message,
                           const engine::TexturePtr& texture);
};

}  // namespace game::Services::API
