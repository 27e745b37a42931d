/*
 * Simulates permission requests with an answer set per permission name. A request fixes its answer
 * at once, then a posted callback records the outcome and sends the matching message to a named
 * object. Until that callback runs, HasPermission and IsPermissionDeniedForever still report the
 * earlier state.
 */
#include "engine/services/native_permissions.h"

#include <cstdint>
#include <map>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/service_callbacks.h"

namespace engine {
namespace {

struct PermissionState {
    PermissionAnswer answer = PermissionAnswer::Granted;  // what the next request gets
    bool granted = false;
    bool deniedForever = false;
};

std::map<std::string, PermissionState, std::less<>> gPermissions;
uint64_t gGeneration = 0;

std::string_view MessageFor(PermissionAnswer answer) {
    switch (answer) {
        case PermissionAnswer::Granted:
            return NativePermissions::kGrantedMessage;
        case PermissionAnswer::DeniedOnce:
            return NativePermissions::kDeniedOnceMessage;
        case PermissionAnswer::DeniedForever:
            return NativePermissions::kDeniedForeverMessage;
    }
    return NativePermissions::kDeniedOnceMessage;
}

}  // namespace

bool NativePermissions::HasPermission(const std::string& permission) {
    // Uses find, so asking about an unknown name returns false without adding an entry.
    auto it = gPermissions.find(permission);
    return it != gPermissions.end() && it->second.granted;
}

bool NativePermissions::IsPermissionDeniedForever(const std::string& permission) {
    auto it = gPermissions.find(permission);
    return it != gPermissions.end() && it->second.deniedForever;
}

void NativePermissions::RequestPermission(const std::string& permission, const std::string& receiverObject) {
    if (permission.empty()) {
        Debug::LogError("NativePermissions: a request needs a permission name; ignored");
        return;
    }
    PermissionState& state = gPermissions[permission];
    PermissionAnswer answer = state.answer;
    // A settled outcome overrides the configured answer. Denied forever is tested last and wins if
    // both flags are set, which can happen when requests with different answers are queued
    // together.
    if (state.granted) answer = PermissionAnswer::Granted;
    if (state.deniedForever) answer = PermissionAnswer::DeniedForever;
    Debug::Logf("NativePermissions: '{}' requested; the desktop answers {}", permission, MessageFor(answer));
    ServiceCallbacks::Post([generation = gGeneration, permission, receiverObject, answer] {
        if (generation != gGeneration) return;
        // Looked up again by name, since a reference taken at request time would dangle if Reset
        // cleared the map.
        PermissionState& s = gPermissions[permission];
        // Recorded before the message goes out, so the receiver already sees the new state and a
        // missing receiver does not lose it. A single denial records nothing, so the next request
        // can be granted.
        if (answer == PermissionAnswer::Granted) s.granted = true;
        if (answer == PermissionAnswer::DeniedForever) s.deniedForever = true;
        const std::string_view message = MessageFor(answer);
        GameObject* receiver = GameObject::Find(receiverObject);
        if (!receiver) {
            Debug::LogWarningf("NativePermissions: no active object named '{}' to receive {}('{}')",
                               receiverObject, message, permission);
            return;
        }
        receiver->SendMessage(message, MessageArg(permission));
    });
}

void NativePermissions::SetDesktopAnswer(const std::string& permission, PermissionAnswer answer) {
    // Affects later requests only: queued ones carry their own answer, and a permission already
    // granted or denied forever keeps that outcome until Reset.
    gPermissions[permission].answer = answer;
}

void NativePermissions::Reset() {
    gPermissions.clear();
    // Makes queued callbacks drop out, so they cannot refill the cleared map.
    ++gGeneration;
}

}  // namespace engine
