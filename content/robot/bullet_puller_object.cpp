/*
 * Creates the object and its pool component in one step; callers get the component.
 */
#include "content/robot/bullet_puller_object.h"

namespace content {

game::BulletPuller* AddBulletPuller(engine::Transform* parent) {
    return engine::GameObject::Create("BulletPuller", parent)->AddComponent<game::BulletPuller>();
}

}  // namespace content
