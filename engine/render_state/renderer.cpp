/*
 * Keeps the material list and its ownership flags in step and derives the world box. The shared
 * setters clear the flags, so a later material() or materials() call reaches MakeOwn, which copies
 * the unowned material and flags its slot; calls after that return the same copy.
 */
#include "engine/render_state/renderer.h"

#include "engine/core/transform.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      shadowCastingMode(other.shadowCastingMode),
      receiveShadows(other.receiveShadows),
      sortingOrder(other.sortingOrder),
      materials_(other.materials_),
      owned_(other.materials_.size(), false) {}

void Renderer::SetSharedMaterial(MaterialPtr m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
        return;
    }
    materials_[0] = std::move(m);
    owned_[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> list) {
    materials_ = std::move(list);
    owned_.assign(materials_.size(), false);
}

void Renderer::MakeOwn(size_t index) {
    if (index >= materials_.size() || owned_[index]) return;
    const MaterialPtr& source = materials_[index];
    materials_[index] = source ? std::make_shared<Material>(*source) : Material::Create("Default");
    if (source) materials_[index]->name = source->name + " (Instance)";
    owned_[index] = true;
}

MaterialPtr Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(Material::Create("Default"));
        // Flagged as owned at once, so MakeOwn below does not copy the material just created.
        owned_.push_back(true);
    }
    MakeOwn(0);
    return materials_[0];
}

void Renderer::SetMaterial(MaterialPtr m) {
    SetSharedMaterial(std::move(m));
    // Must follow SetSharedMaterial, which guarantees that slot 0 exists but clears its flag.
    owned_[0] = true;
}

const std::vector<MaterialPtr>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) MakeOwn(i);
    return materials_;
}

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    const Bounds local = localBounds();
    if (!t) return local;
    const Matrix4x4 m = t->localToWorldMatrix();
    const Vector3 mn = local.min(), mx = local.max();
    // A rotation can move any corner outermost, so all eight are transformed; the box starts at
    // the minimum corner because growing from the origin could make it too large.
    Bounds out(m.MultiplyPoint3x4(mn), Vector3::zero());
    for (int corner = 1; corner < 8; ++corner) {
        // Each bit picks one axis: corner 5 is binary 101, giving max x, min y, max z.
        Vector3 p((corner & 1) ? mx.x : mn.x, (corner & 2) ? mx.y : mn.y, (corner & 4) ? mx.z : mn.z);
        out.Encapsulate(m.MultiplyPoint3x4(p));
    }
    return out;
}

}  // namespace engine
