#pragma once
// What the window renderer draws each frame: every live (active and enabled) renderer, light and particle
// system. Components add themselves in OnEnable and remove themselves in OnDisable/OnDestroy, so the
// pointers are valid for the frame they are read in (read them in the render phase; do not keep them).
// Order is the order the components were enabled in, stable from frame to frame.
#include <vector>

namespace engine {

class MeshRenderer;
class SpriteRenderer;
class Light;
class ParticleSystem;

class RenderRegistry {
public:
    static const std::vector<MeshRenderer*>& meshRenderers() { return meshRenderers_; }
    static const std::vector<SpriteRenderer*>& spriteRenderers() { return spriteRenderers_; }
    static const std::vector<Light*>& lights() { return lights_; }
    static const std::vector<ParticleSystem*>& particleSystems() { return particleSystems_; }

    // Component side; adding twice or removing what is absent does nothing.
    static void Add(MeshRenderer* r) { AddTo(meshRenderers_, r); }
    static void Remove(MeshRenderer* r) { RemoveFrom(meshRenderers_, r); }
    static void Add(SpriteRenderer* r) { AddTo(spriteRenderers_, r); }
    static void Remove(SpriteRenderer* r) { RemoveFrom(spriteRenderers_, r); }
    static void Add(Light* l) { AddTo(lights_, l); }
    static void Remove(Light* l) { RemoveFrom(lights_, l); }
    static void Add(ParticleSystem* p) { AddTo(particleSystems_, p); }
    static void Remove(ParticleSystem* p) { RemoveFrom(particleSystems_, p); }

private:
    template <typename T>
    static void AddTo(std::vector<T*>& list, T* item) {
        for (T* existing : list)
            if (existing == item) return;
        list.push_back(item);
    }
    template <typename T>
    static void RemoveFrom(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    static inline std::vector<MeshRenderer*> meshRenderers_;
    static inline std::vector<SpriteRenderer*> spriteRenderers_;
    static inline std::vector<Light*> lights_;
    static inline std::vector<ParticleSystem*> particleSystems_;
};

}  // namespace engine
