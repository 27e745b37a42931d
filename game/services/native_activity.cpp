/*
 * Turns the native side's named messages into the three static permission events and stands in for
 * the outgoing calls with a log line. The constructor registers the message handlers, and OnCreate
 * then keeps one instance alive across scenes. Each handler passes its argument as a string to its
 * own event through Raise.
 */
#include "game/services/native_activity.h"

namespace game {
namespace {

constexpr const char* kPermissionClass = "vorlanta.nativeactivity.Permission";

void Raise(NativeActivity::Permission& event, const engine::MessageArg& permission) {
    // Without a listener the argument is not even converted to a string.
    if (event.count() > 0) event.Invoke(engine::ArgString(permission));
}

void LogNoPlugin(const char* method, AndroidPermission permission) {
    engine::Debug::Logf("NativeActivity: {}.{}({}) needs the Android plug-in; not available on desktop",
                        kPermissionClass, method, NativeActivity::GetPermissionString(permission));
}

}  // namespace

NativeActivity::NativeActivity() {
    // The handlers are found by these strings, so renaming a method leaves its message name
    // unchanged.
    OnMessage<NativeActivity>("_OnPermissionGranted", &NativeActivity::_OnPermissionGranted);
    OnMessage<NativeActivity>("_OnPermissionDeniedOnce", &NativeActivity::_OnPermissionDeniedOnce);
    OnMessage<NativeActivity>("_OnPermissionDeniedForever", &NativeActivity::_OnPermissionDeniedForever);
}

void NativeActivity::OnCreate() {
    if (Instance) {
        // A duplicate removes its whole object and returns before it can take over Instance or the
        // name that the messages are addressed to.
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    gameObject()->name = "NativeActivity";
    engine::DontDestroyOnLoad(gameObject());
}

bool NativeActivity::IsPermitted(AndroidPermission permission) {
    LogNoPlugin("hasPermission", permission);
    return false;
}

bool NativeActivity::IsPermissionDeniedForever(AndroidPermission permission) {
    LogNoPlugin("isPermissionDeniedForever", permission);
    return false;
}

void NativeActivity::RequestPremission(AndroidPermission permission) {
    LogNoPlugin("requestPermission", permission);
}

std::string NativeActivity::GetPermissionString(AndroidPermission permission) {
    return "android.permission." + std::string(AndroidPermissionName(permission));
}

void NativeActivity::_OnPermissionGranted(const engine::MessageArg& permission) {
    Raise(OnPermissionGranted, permission);
}

void NativeActivity::_OnPermissionDeniedOnce(const engine::MessageArg& permission) {
    Raise(OnPermissionDeniedOnce, permission);
}

void NativeActivity::_OnPermissionDeniedForever(const engine::MessageArg& permission) {
    Raise(OnPermissionDeniedForever, permission);
}

}  // namespace game
