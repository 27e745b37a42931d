/*
 * Copies an object tree in passes, because a handle can only be redirected once its new target
 * exists. Run has Build clone the objects with their transforms, then clones the other components
 * while copied Refs report themselves through the clone context. It then redirects the recorded
 * handles, attaches the components and gives the objects to World. InstantiateTracking poses and
 * parents the finished root, and both Instantiate overloads end there.
 */
#include "engine/core/instantiate.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace engine {

// Records every handle constructed while components are copied, then points those aimed into the
// original tree at the copy.
class Instantiator : public detail::CloneContext {
public:
    // Original address to copy, for objects, transforms and other components alike, so one lookup
    // serves a handle of whatever type.
    std::unordered_map<const Object*, Object*> map;
    // A Ref destroyed during cloning, such as a temporary, removes itself, which keeps the
    // retarget loop off dead addresses.
    std::unordered_set<RefBase*> tracked;

    void Track(RefBase* ref) override { tracked.insert(ref); }
    void Untrack(RefBase* ref) override { tracked.erase(ref); }

    std::unique_ptr<GameObject> CopyTree(const GameObject* src) {
        // unique_ptr does not convert from base to derived, so ownership is released and wrapped
        // again; the cast relies on a Transform cloning into a Transform.
        auto transform =
            std::unique_ptr<Transform>(static_cast<Transform*>(src->transform()->CloneComponent().release()));
        auto copy = std::make_unique<GameObject>(src->name, std::move(transform));
        copy->tag = src->tag;
        copy->layer = src->layer;
        copy->activeSelf_ = src->activeSelf_;
        map[src] = copy.get();
        // Run skips the transform when it clones components, so this is where it enters the map.
        map[src->transform()] = copy->transform();
        return copy;
    }

    GameObject* Run(const GameObject* original) {
        // Saved so that a nested run gives the outer one its context back.
        auto* previous = detail::gCloneContext;
        detail::gCloneContext = this;
        // Objects first, so every handle target exists before components are copied.
        std::vector<std::pair<const GameObject*, GameObject*>> pairs;
        std::vector<std::unique_ptr<GameObject>> owned;
        Build(original, nullptr, pairs, owned);
        std::vector<std::pair<GameObject*, std::unique_ptr<Component>>> added;
        for (auto& [src, dst] : pairs) {
            for (auto& c : src->components()) {
                if (c.get() == src->transform()) continue;
                auto clone = c->CloneComponent();
                map[c.get()] = clone.get();
                added.emplace_back(dst, std::move(clone));
            }
        }
        // Restored before World receives the objects, so Refs copied from then on are not recorded
        // in this run.
        detail::gCloneContext = previous;

        for (RefBase* ref : tracked) {
            // A dead handle stays dead even if its old address now belongs to an object of the tree.
            Object* target = ref->object();
            if (!target) continue;
            auto it = map.find(target);
            if (it != map.end()) ref->Retarget(it->second);
        }
        // Attached in cloning order, which keeps the source's order of components.
        for (auto& [obj, comp] : added) {
            comp->owner_ = obj;
            obj->components_.push_back(std::move(comp));
        }
        // Read before the loop below empties owned; Build stores the root first.
        GameObject* root = owned.front().get();
        for (auto& o : owned) World::Get().Adopt(std::move(o));
        return root;
    }

private:
    // Depth first, parents before children: a root with children A and B, where A has a child C,
    // is stored as root, A, C, B. Each copy is linked to its parent's copy before its own children
    // are built.
    void Build(const GameObject* src, GameObject* parentCopy,
               std::vector<std::pair<const GameObject*, GameObject*>>& pairs,
               std::vector<std::unique_ptr<GameObject>>& owned) {
        auto copy = CopyTree(src);
        GameObject* raw = copy.get();
        if (parentCopy) raw->transform()->LinkParent(parentCopy->transform());
        pairs.emplace_back(src, raw);
        owned.push_back(std::move(copy));
        for (Transform* child : src->transform()->children())
            if (child->gameObject()) Build(child->gameObject(), raw, pairs, owned);
    }
};

namespace detail {

GameObject* InstantiateTracking(const GameObject* original, const Component* find, Component** out,
                                Transform* parent, bool worldPositionStays, const Vector3* position,
                                const Quaternion* rotation) {
    if (!original) {
        Debug::LogError("Instantiate: the original is empty; nothing was copied");
        return nullptr;
    }
    Instantiator copier;
    GameObject* root = copier.Run(original);
    if (find && out) {
        // Writes null when find is not a component of the copied tree. With an empty original the
        // function has already returned, so the caller's initial value of out stands.
        auto it = copier.map.find(find);
        *out = it == copier.map.end() ? nullptr : static_cast<Component*>(it->second);
    }
    Transform* t = root->transform();
    // position and rotation come as a pair: only position is tested, and rotation is dereferenced
    // along with it. worldPositionStays plays no part in this branch.
    if (position) {
        // Placed in world space, then parented keeping that pose.
        t->SetLocalPosition(*position);
        t->SetLocalRotation(*rotation);
        if (parent) {
            t->SetParent(parent, true);
            return root;
        }
    } else if (parent) {
        if (worldPositionStays) {
            // Keep the original's world pose under the new parent.
            t->SetLocalPosition(original->transform()->position());
            t->SetLocalRotation(original->transform()->rotation());
            t->SetLocalScale(original->transform()->lossyScale());
        }
        t->SetParent(parent, worldPositionStays);
        return root;
    } else {
        // Without a parent the copy stands where the original stands in the world.
        t->SetLocalPosition(original->transform()->position());
        t->SetLocalRotation(original->transform()->rotation());
        t->SetLocalScale(original->transform()->lossyScale());
    }
    // Only a copy without a parent gets here, since the parented branches return right after
    // SetParent. The pose is set by now, so whatever this call triggers sees the final one.
    World::Get().OnHierarchyChanged(root, false);
    return root;
}

}  // namespace detail

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return detail::InstantiateTracking(original, nullptr, nullptr, parent, worldPositionStays, nullptr,
                                       nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return detail::InstantiateTracking(original, nullptr, nullptr, parent, false, &position, &rotation);
}

}  // namespace engine
