/*
 * Gives each object, copies included, its own liveness token and the next id from one shared
 * counter.
 */
#include "engine/core/object.h"

namespace engine {
namespace {
int gNextInstanceId = 1;
}

Object::Object() : alive_(std::make_shared<const char>(0)), instanceId_(gNextInstanceId++) {}
Object::Object(std::string n) : Object() {
    name = std::move(n);
}
// Delegates to the default constructor, so Refs to the original do not follow the copy.
Object::Object(const Object& other) : Object() {
    name = other.name;
}
Object::~Object() = default;

}  // namespace engine
