#pragma once
// The receiver of the native permission bridge's answers and the bridge's static calls. The first one made
// names its object "NativeActivity" (where the native side sends its answers) and lives for the process;
// later ones destroy their objects. There is no native plug-in on desktop: the calls log and answer false.
#include <string>

#include "engine/core/core.h"
#include "game/services/android_permission.h"

namespace game {

class NativeActivity : public engine::Behaviour {
    ENGINE_COMPONENT(NativeActivity)
public:
    static constexpr const char* PLUGIN_PACKAGE_NAME = "vorlanta.nativeactivity";
    static inline engine::Ref<NativeActivity> Instance;  // the first instance made

    using Permission = engine::Event<std::string>;  // (permission)
    static inline Permission OnPermissionGranted;
    static inline Permission OnPermissionDeniedOnce;
    static inline Permission OnPermissionDeniedForever;

    NativeActivity();

    // Whether the permission is granted; false on desktop (logged).
    static bool IsPermitted(AndroidPermission permission);
    // Whether the permission was denied for good; false on desktop (logged).
    static bool IsPermissionDeniedForever(AndroidPermission permission);
    // Asks for the permission; the answer would come through the three events. Logged on desktop, where no
    // answer comes.
    static void RequestPremission(AndroidPermission permission);
    // "android.permission." followed by the member's name.
    static std::string GetPermissionString(AndroidPermission permission);

    // The native side's answers (named messages to this object); each raises its event.
    void _OnPermissionGranted(const engine::MessageArg& permission);
    void _OnPermissionDeniedOnce(const engine::MessageArg& permission);
    void _OnPermissionDeniedForever(const engine::MessageArg& permission);

protected:
    void OnCreate() override;
};

}  // namespace game
