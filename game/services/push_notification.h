#pragma once
// The push-notification hook. No notification service runs here: it only registers as the instance.
#include <any>
#include <map>
#include <string>

#include "engine/core/core.h"

namespace game {

class PushNotification : public engine::Behaviour {
    ENGINE_COMPONENT(PushNotification)
public:
    // A notification post; nothing fills one.
    struct PostNVM {
        std::string buildId;
        std::string userId;
        std::string key;
        std::string value;
        std::string message;
    };

    using NotificationRecieved = engine::Event<const std::map<std::string, std::any>&, const std::string&>;
    static inline NotificationRecieved OnNotificationRecieved;  // (additionalData, message); never raised
    static inline engine::Ref<PushNotification> Instance;       // the first one made

    std::string appId;    // the service's app id (scene data)
    bool enable = false;  // whether the service would be started (scene data)

    // Does nothing.
    static void Init() {}

protected:
    void OnCreate() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
