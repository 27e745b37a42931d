#pragma once
// Desktop stand-in of the native runtime-permission calls. Answers to a request come back as a named
// message to an object of the scene, like a native plug-in's: in a later input phase, the active object
// named by the caller receives kGrantedMessage, kDeniedOnceMessage or kDeniedForeverMessage with the
// permission string as argument. What the desktop answers is set per permission (granted by default).
#include <string>
#include <string_view>

namespace engine {

enum class PermissionAnswer { Granted, DeniedOnce, DeniedForever };

class NativePermissions {
public:
    static constexpr std::string_view kGrantedMessage = "_OnPermissionGranted";
    static constexpr std::string_view kDeniedOnceMessage = "_OnPermissionDeniedOnce";
    static constexpr std::string_view kDeniedForeverMessage = "_OnPermissionDeniedForever";

    // True once a request for the permission was granted.
    static bool HasPermission(const std::string& permission);
    // True once a request for the permission was denied for good.
    static bool IsPermissionDeniedForever(const std::string& permission);
    // Asks for the permission; the answer is sent to the object named `receiverObject` (a missing object is
    // logged at delivery). A permission already granted or denied for good is answered the same again.
    static void RequestPermission(const std::string& permission, const std::string& receiverObject);

    // What the desktop answers to the next requests for `permission`.
    static void SetDesktopAnswer(const std::string& permission, PermissionAnswer answer);
    // Forgets answers, grants and queued replies' effects (tests).
    static void Reset();
};

}  // namespace engine
