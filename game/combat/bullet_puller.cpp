#include "game/combat/bullet_puller.h"

#include <algorithm>

namespace game {

using engine::GameObject;
using engine::Ref;

void BulletPuller::OnCreate() {
    // A pool left from the previous scene is destroyed and tests empty, so the new scene's pool registers.
    if (!Instance) Instance = this;
}

GameObject* BulletPuller::GetThisBullet(GameObject* refObj) {
    if (!refObj) {
        engine::Debug::LogError("BulletPuller: GetThisBullet without a template");
        return nullptr;
    }
    for (PullInfo& info : puller) {
        if (!info.orgObj || info.orgObj->tag != refObj->tag) continue;
        // Longest idle first; skip objects that died with something they were parented under.
        while (!info.objList.empty()) {
            Ref<GameObject> idle = info.objList.front();
            info.objList.erase(info.objList.begin());
            if (idle) return idle.get();
        }
        // Copies of the inactive source are inactive; they join objList only when handed back.
        return engine::Instantiate(info.orgObj.get());
    }
    GameObject* source = engine::Instantiate(refObj);
    source->SetActive(false);
    puller.push_back(PullInfo{source, {}});
    return engine::Instantiate(source);
}

void BulletPuller::RestockToPull(GameObject* restockObj, float watiTime) {
    if (!restockObj) return;
    if (watiTime > 0) {
        StartRoutine(WaitAndRestock(restockObj, watiTime));
        return;
    }
    for (PullInfo& info : puller) {
        if (!info.orgObj || info.orgObj->tag != restockObj->tag) continue;
        restockObj->SetActive(false);
        // Listing an object twice would hand one projectile to two shooters.
        bool listed = std::any_of(info.objList.begin(), info.objList.end(),
                                  [restockObj](const Ref<GameObject>& o) { return o == restockObj; });
        if (!listed) info.objList.push_back(restockObj);
    }
}

engine::Routine BulletPuller::WaitAndRestock(Ref<GameObject> restockObj, float waitime) {
    co_await engine::Wait(waitime);
    if (restockObj) RestockToPull(restockObj.get(), -1);
}

}  // namespace game
