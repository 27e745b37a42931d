#pragma once
// One purchase-page item: its object's name is the item id, `key` the preferences key under which its list
// stores the chosen item. Its lock overlay shows while the item is not owned.
#include <string>

#include "engine/core/core.h"

namespace game {

class ItemInfo : public engine::Behaviour {
    ENGINE_COMPONENT(ItemInfo)
public:
    std::string key;                         // the list's stored choice; shared by every item of a list
    engine::Ref<engine::GameObject> locker;  // lock overlay, shown while not owned
    engine::Ref<engine::Transform> holder;   // the item's look; nothing reads it

    // The item's own button: select it, buying it when it is not owned.
    void Select();

protected:
    // Shows the lock exactly when the item is not owned.
    void OnStart() override;
};

}  // namespace game
