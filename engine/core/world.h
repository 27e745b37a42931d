#pragma once
// Owns every object and runs the lifecycle: activation batches, update lists, deferred destroys, scene loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class World {
public:
    static World& Get();

    // Takes ownership; the object joins the scene (or stays a template when isTemplate).
    GameObject* Adopt(std::unique_ptr<GameObject> obj);

    // Marks for destruction at the end of the frame (disable and destroy callbacks run then).
    void Destroy(GameObject* obj);
    void Destroy(Component* component);
    // Destroys now; for the engine's own use (scene unload, tests).
    void DestroyImmediate(GameObject* obj);
    void DontDestroyOnLoad(GameObject* obj);

    // Called after an object's active flag or parent changed; runs the callbacks the change implies.
    void OnHierarchyChanged(GameObject* obj, bool wasActiveInHierarchy);
    // Creates and enables a component just added to a live object.
    void OnComponentAdded(GameObject* obj, Component* component);
    // A behaviour's enabled flag changed.
    void OnBehaviourEnabledChanged(Behaviour* b);

    // While deferring (scene construction), activations are collected and run together by EndDeferred.
    void BeginDeferred();
    void EndDeferred();
    bool deferring() const { return deferDepth_ > 0; }

    // --- frame phases (called by Engine::Tick) ---
    void FlushStarts();
    void RunUpdate();
    void RunLateUpdate();
    void RunFixedUpdate();
    void ProcessDestroys();
    // Destroys everything that is neither a template nor kept across loads.
    void UnloadScene();
    // Destroys everything, templates included (tests and shutdown).
    void Clear();

    // Every live object in creation order (templates included when asked).
    template <typename F>
    void ForEachObject(F&& f, bool includeTemplates = false) const {
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject* o = objects_[i].get();
            // Nothing under a template is ever active, so only inactive objects need the walk to the root.
            if (o && (includeTemplates || o->activeCache_ || !IsUnderTemplate(o))) f(o);
        }
    }
    std::vector<Behaviour*> LiveBehaviours() const;
    // Position among the scene's root objects (creation order), -1 for templates and children.
    int RootSiblingIndex(const GameObject* obj) const;
    // Called whenever an object joins or leaves the roots (new, freed, parented, unparented).
    void OnRootsChanged() { ++rootEdits_; }
    size_t objectCount() const;
    void SendApplicationPause(bool paused);

private:
    World() = default;
    static bool IsUnderTemplate(const GameObject* o);
    void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) const;
    void RefreshActiveCache(GameObject* root, std::vector<GameObject*>& activated,
                            std::vector<GameObject*>& deactivated);
    void RunActivation(const std::vector<GameObject*>& objects);
    void RunDeactivation(const std::vector<GameObject*>& objects);
    // Disable and destroy callbacks for every component of obj's subtree, including what they add to it.
    void TearDown(GameObject* obj);
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b, bool stopRoutines);
    void AddUpdater(Behaviour* b);
    void RemoveUpdater(Behaviour* b);
    void CompactUpdaters();
    void FreeObject(GameObject* obj);
    void DestroyNow(GameObject* obj);
    void DestroyComponentNow(Component* c);
    template <typename F>
    void ForEachUpdater(int phase, uint8_t absentBit, F&& f);
    void RebuildPhaseSlots();

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null slots compacted later
    size_t freeSlots_ = 0;
    std::vector<Behaviour*> updaters_;  // live behaviours by (priority, enable order); null = removed
    std::vector<Behaviour*> pendingUpdaters_;
    // Per phase (update, late, fixed): the slots of updaters_ whose class has that callback, so the many
    // behaviours without one are not visited every frame. Rebuilt after slots move.
    std::vector<uint32_t> phaseSlots_[3];
    bool phaseSlotsValid_ = false;
    int iterating_ = 0;
    size_t removedUpdaters_ = 0;
    uint64_t enableSerial_ = 0;
    uint64_t treeEdits_ = 0;  // bumped by new objects, parent or active changes, added and enabled components
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    int deferDepth_ = 0;
    std::vector<Ref<GameObject>> deferredActivated_;  // objects that became active while deferring
    // Root indices by world index, rebuilt when rootEdits_ moved; sorting canvases asks every frame.
    uint64_t rootEdits_ = 0;
    mutable uint64_t rootIndexEdits_ = UINT64_MAX;
    mutable std::vector<int> rootIndex_;
};

template <typename T>
T* GameObject::FindObjectOfType() {
    T* found = nullptr;
    // Templates included: nothing under one is active, and the active check comes first.
    World::Get().ForEachObject(
        [&](GameObject* o) {
            if (found || !o->activeInHierarchy()) return;
            for (T* c : o->GetComponents<T>()) {
                const auto* b = dynamic_cast<const Behaviour*>(c);
                if (!b || b->enabled()) {
                    found = c;
                    return;
                }
            }
        },
        /*includeTemplates=*/true);
    return found;
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType() {
    std::vector<T*> out;
    World::Get().ForEachObject(
        [&](GameObject* o) {
            if (!o->activeInHierarchy()) return;
            for (auto& c : o->components())
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        },
        /*includeTemplates=*/true);
    return out;
}

// Free functions in the engine's usual spelling.
inline void Destroy(GameObject* obj) {
    World::Get().Destroy(obj);
}
inline void Destroy(Component* c) {
    World::Get().Destroy(c);
}
template <typename T>
void Destroy(const Ref<T>& ref) {
    if (auto* p = ref.get()) World::Get().Destroy(p);
}
inline void DontDestroyOnLoad(GameObject* obj) {
    World::Get().DontDestroyOnLoad(obj);
}

}  // namespace engine
