#pragma once
// The one pool of every burst projectile, keyed by the tag of the projectile template.
#include <vector>

#include "engine/core/core.h"

namespace game {

// One pool entry: the source copy of the first template requested with a tag, and the idle copies.
struct PullInfo {
    engine::Ref<engine::GameObject> orgObj;                // inactive source of every further copy
    std::vector<engine::Ref<engine::GameObject>> objList;  // idle objects, longest idle first
};

class BulletPuller : public engine::Behaviour {
    ENGINE_COMPONENT(BulletPuller)
public:
    static inline engine::Ref<BulletPuller> Instance;  // the scene's pool; a destroyed one tests empty

    std::vector<PullInfo> puller;  // entries in the order they were made (may be filled in advance)

    // An inactive object of refObj's tag for the caller to place and activate; null for a null template.
    engine::GameObject* GetThisBullet(engine::GameObject* refObj);
    // Hands an object back: at once when watiTime <= 0, else after watiTime seconds of game time.
    void RestockToPull(engine::GameObject* restockObj, float watiTime);
    // The delayed hand-back started by RestockToPull.
    engine::Routine WaitAndRestock(engine::Ref<engine::GameObject> restockObj, float waitime);

protected:
    void OnCreate() override;
};

}  // namespace game
