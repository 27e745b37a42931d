#pragma once
// Reusable instances of a few templates, kept under the pool's transform. An instance is free while it is
// inactive: a user takes one, activates it, and gives it back by deactivating it. Instances are matched to
// templates by object name (two templates with one name share their instances).
#include <vector>

#include "engine/core/core.h"

namespace game {

class ObjectPool : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectPool)
public:
    std::vector<engine::Ref<engine::GameObject>> templates;  // what the pool serves
    int noOfPreloadObjects = 20;                             // instances per template made by the preload
    std::vector<engine::Ref<engine::GameObject>> list;       // every instance owned, in creation order
    bool autoPreload = true;                                 // preload at creation
    int count = 0;                                           // list's size

    // templates[0]; null when there are none.
    engine::GameObject* firstTemplate() const;

    // Starts a new list with noOfPreloadObjects instances of every template, in template order.
    void PreloadObjects();
    // A new inactive instance of the template, named like it, under the pool (world placement kept). The
    // copy of an active template runs its enable callbacks before it is switched off, so templates whose
    // components act when enabled (sound objects) are kept inactive at their root.
    engine::GameObject* Create(engine::GameObject* tmpl);
    // The first free instance named like the template, else a new one; inactive either way (the caller
    // activates it). Null (logged) without a template.
    engine::GameObject* Pool(engine::GameObject* tmpl);
    // Pool(templates[templateIndex]); null (logged) for an index outside templates.
    engine::GameObject* Pool(int templateIndex);
    // Pool of a template drawn uniformly; null (logged) when there are none.
    engine::GameObject* PoolRandomly();
    engine::GameObject* PoolFirstTemplate();
    // Takes obj out of the list and destroys it.
    void DestroyObject(engine::GameObject* obj);
    // Takes obj out of the list; it stays alive under the pool.
    void Remove(engine::GameObject* obj);
    // Destroys every instance and empties the list.
    void DestroyObjects();

protected:
    void OnCreate() override;

private:
    void Forget(engine::GameObject* obj);
};

}  // namespace game
