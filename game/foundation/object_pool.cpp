/*
 * Hands out inactive copies of templates and makes new ones when none is free. Every Pool variant
 * ends in Pool(GameObject*), which scans the list and falls back on Create. The active flag is the
 * only record of use, so callers must activate what they receive before asking again.
 */
#include "game/foundation/object_pool.h"

#include <algorithm>

namespace game {

using engine::GameObject;

void ObjectPool::OnCreate() {
    if (autoPreload) PreloadObjects();
}

GameObject* ObjectPool::firstTemplate() const {
    return templates.empty() ? nullptr : templates[0].get();
}

void ObjectPool::PreloadObjects() {
    // Drops the handles without destroying their objects; DestroyObjects does both.
    list.clear();
    count = 0;
    for (const auto& tmpl : templates) {
        if (!tmpl) continue;
        for (int i = 0; i < noOfPreloadObjects; ++i) Create(tmpl.get());
    }
}

GameObject* ObjectPool::Create(GameObject* tmpl) {
    if (!tmpl) {
        engine::Debug::LogError("ObjectPool: Create without a template");
        return nullptr;
    }
    GameObject* copy = engine::Instantiate(tmpl, transform(), true);
    // Pool matches on this name, so renaming an instance later takes it out of its template's
    // supply.
    copy->name = tmpl->name;
    copy->SetActive(false);
    list.emplace_back(copy);
    count = static_cast<int>(list.size());
    return copy;
}

GameObject* ObjectPool::Pool(GameObject* tmpl) {
    if (!tmpl) {
        engine::Debug::LogError("ObjectPool: Pool without a template");
        return nullptr;
    }
    // Two calls without activating the result in between return the same instance. When all
    // matches are active, the list grows by one.
    for (int i = 0; i < count; ++i) {
        GameObject* candidate = list[i].get();  // empty once destroyed by someone else
        if (candidate && !candidate->activeSelf() && candidate->name == tmpl->name) return candidate;
    }
    return Create(tmpl);
}

GameObject* ObjectPool::Pool(int templateIndex) {
    if (templateIndex < 0 || templateIndex >= static_cast<int>(templates.size())) {
        engine::Debug::LogErrorf("ObjectPool: no template {} (the pool has {})", templateIndex,
                                 templates.size());
        return nullptr;
    }
    // A null entry inside the range is logged and refused by the overload called here.
    return Pool(templates[templateIndex].get());
}

GameObject* ObjectPool::PoolRandomly() {
    if (templates.empty()) {
        engine::Debug::LogError("ObjectPool: PoolRandomly without templates");
        return nullptr;
    }
    return Pool(engine::Random::Range(0, static_cast<int>(templates.size())));
}

// Logs when there are no templates, whereas firstTemplate returns null silently.
GameObject* ObjectPool::PoolFirstTemplate() {
    return Pool(0);
}

void ObjectPool::Forget(GameObject* obj) {
    auto it = std::find_if(list.begin(), list.end(), [obj](const auto& entry) { return entry == obj; });
    if (it != list.end()) list.erase(it);
    // Pool indexes list up to count, so the two must agree after every erase.
    count = static_cast<int>(list.size());
}

void ObjectPool::DestroyObject(GameObject* obj) {
    if (!obj) return;
    // Forgotten first, so the list holds no entry for an object being destroyed.
    Forget(obj);
    engine::Destroy(obj);
}

void ObjectPool::Remove(GameObject* obj) {
    Forget(obj);
}

void ObjectPool::DestroyObjects() {
    for (const auto& entry : list)
        if (entry) engine::Destroy(entry.get());
    list.clear();
    count = 0;
}

}  // namespace game
