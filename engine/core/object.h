#pragma once
// Base of everything a Ref can point at: a name and a liveness token that dies with the object.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: it gets its own token and id, and keeps the name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<const char>& aliveToken() const { return alive_; }

private:
    std::shared_ptr<const char> alive_;
    int instanceId_;
};

}  // namespace engine
