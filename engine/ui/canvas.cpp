/*
 * Tracks the enabled canvases and works out which canvas draws where, in what order and through
 * which camera. Nesting is resolved on demand by walking up the parents: the root canvas supplies
 * render mode and camera, the sorting canvas the draw slot. OnEnable registers a canvas and
 * OnDisable removes it; SortedCanvases reduces the registry to canvases that own a slot, and
 * CollectGraphics gathers what one of them draws. UpdateRootRect places a screen-space root so
 * that its world coordinates agree with the conversions between screen points and world space.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/component_cast.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Holds canvases in the order they were enabled: one switched off and on again moves to the back.
// The function-local static is built on first use, so it does not depend on initialisation order
// between source files.
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

void Prune() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const Ref<Canvas>& c) { return !c; }), r.end());
}

// Sibling indices from the scene root down to t: compares two transforms in depth-first order.
void HierarchyPath(const Transform* t, std::vector<int>& path) {
    // Indices are gathered from t upwards and then reversed. Child 3 of child 0 of root object 1
    // gives {1, 0, 3}, which compares after its ancestor {1} and before {2}, matching depth-first
    // order.
    path.clear();
    for (; t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
}

// Lower groups draw first. The mode is taken from the root, so a nested canvas's own renderMode
// has no effect.
int ModeGroup(const Canvas* c) {
    const Canvas* root = c->rootCanvas();
    switch (root->renderMode) {
        case RenderMode::WorldSpace:
            return 0;
        case RenderMode::ScreenSpaceCamera:
            return 1;
        case RenderMode::ScreenSpaceOverlay:
            return 2;
    }
    return 2;
}

// Enabled on an active object: also true while the activation batch has not reached the behaviour yet.
bool Usable(const Behaviour* b) {
    return b && b->enabled() && b->gameObject() && b->gameObject()->activeInHierarchy();
}

bool SameBits(const Vector3& a, const Vector3& b) {
    // Compares exactly, with no tolerance, so even a tiny change gets written. A NaN never
    // matches, and 0 equals -0.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

void Canvas::SetScaleFactor(float scale) {
    // The negated test also catches NaN, for which every ordered comparison is false. Falling back
    // to 1 keeps UpdateRootRect from dividing by zero.
    if (!(scale > 1e-4f)) {
        Debug::LogErrorf("Canvas '{}': scale factor {} is not positive; using 1",
                         gameObject() ? gameObject()->name : "?", scale);
        scale = 1;
    }
    scaleFactor_ = scale;
}

RectTransform* Canvas::rectTransform() const {
    return ComponentCast<RectTransform>(transform());
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, and skips disabled or inactive canvases, so a nested canvas becomes a
    // root when those above it are switched off.
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent()) {
        auto* c = t->gameObject()->GetComponent<Canvas>();
        if (Usable(c)) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent()) {
        auto* c = t->gameObject()->GetComponent<Canvas>();
        // Keeps climbing after a match, so the topmost usable canvas wins. With A above B above C,
        // C gets A, or B while A is disabled.
        if (Usable(c)) root = c;
    }
    return const_cast<Canvas*>(root);
}

Canvas* Canvas::sortingCanvas() const {
    if (overrideSorting || isRootCanvas()) return const_cast<Canvas*>(this);
    // The transform needs no null check here: isRootCanvas has returned false, which takes a
    // parent holding a usable canvas. The nearest ancestor with a slot wins, so below an
    // overriding canvas the walk stops there and does not reach the root.
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        auto* c = t->gameObject()->GetComponent<Canvas>();
        if (Usable(c) && (c->overrideSorting || c->isRootCanvas())) return c;
    }
    return const_cast<Canvas*>(this);
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    Camera* cam = root->worldCamera.get();
    // A disabled or inactive camera counts as none: camera mode then returns null, and world space
    // falls back to the main camera.
    if (cam && !Usable(cam)) cam = nullptr;
    if (root->renderMode == RenderMode::ScreenSpaceCamera) return cam;
    if (root->renderMode == RenderMode::WorldSpace) return cam ? cam : Camera::main();
    return nullptr;
}

bool Canvas::drawsInScreenPixels() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return true;
    return root->renderMode == RenderMode::ScreenSpaceCamera && !eventCamera();
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    struct Walker {
        const Canvas* self;
        std::vector<Graphic*>& out;
        void Visit(GameObject* o) const {
            if (!o->activeInHierarchy()) return;
            // The canvas being collected is exempt from this test; otherwise an overriding canvas
            // would stop at its own object and collect nothing.
            if (auto* nested = o->GetComponent<Canvas>(); nested && nested != self) {
                // A disabled nested canvas hides its subtree; an overriding one draws in its own slot.
                if (!nested->enabled() || nested->overrideSorting) return;
            }
            // An object's own graphics are added before its children's, so children draw over
            // their parent and later siblings over earlier ones.
            for (auto& c : o->components())
                if (auto* g = ComponentCast<Graphic>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
            for (Transform* child : o->transform()->children()) Visit(child->gameObject());
        }
    };
    Walker{this, out}.Visit(gameObject());
}

std::vector<Canvas*> Canvas::AllCanvases() {
    Prune();
    std::vector<Canvas*> out;
    for (auto& c : Registry())
        if (c) out.push_back(c.get());
    return out;
}

std::vector<Canvas*> Canvas::SortedCanvases() {
    struct Entry {
        Canvas* canvas;
        int group;
        size_t path;  // into paths
    };
    // Kept between calls so that the pointer's every-frame raycast allocates nothing here.
    thread_local std::vector<Entry> entries;
    thread_local std::vector<std::vector<int>> paths;
    entries.clear();
    Prune();
    for (auto& ref : Registry()) {
        Canvas* c = ref.get();
        // A nested canvas without overrideSorting is left out, because its graphics are collected
        // by the canvas it sorts with.
        if (!c || !c->isActiveAndEnabled() || c->sortingCanvas() != c) continue;
        // The path for entry i lives in paths[i]. The outer vector only grows, letting inner
        // buffers be reused, and entries store an index because growth can move the elements.
        if (paths.size() <= entries.size()) paths.emplace_back();
        HierarchyPath(c->transform(), paths[entries.size()]);
        entries.push_back({c, ModeGroup(c), entries.size()});
    }
    // Group outranks sortingOrder: an overlay canvas at -5 still draws after a camera canvas at
    // 10. Hierarchy order settles equal sorting orders.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return paths[a.path] < paths[b.path];
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.canvas);
    return out;
}

void Canvas::ForceUpdateCanvases() {
    UISystem::UpdateCanvases();
}

bool Canvas::ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
    if (drawsInScreenPixels()) {
        // World x and y are pixels here, so the ray runs straight along z. It starts far back so
        // that elements with a negative z still lie ahead of it.
        origin = Vector3(screen.x, screen.y, -100000.f);
        direction = Vector3(0, 0, 1);
        return true;
    }
    Camera* cam = eventCamera();
    if (!cam) return false;  // world space without any camera
    const Ray ray = cam->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
    origin = ray.origin;
    direction = ray.direction;
    return direction.sqrMagnitude() > 0;
}

bool Canvas::WorldToScreenPoint(const Vector3& world, Vector2& screen) const {
    if (drawsInScreenPixels()) {
        screen = world.xy();
        return true;
    }
    Camera* cam = eventCamera();
    if (!cam) return false;
    const Vector3 p = cam->WorldToScreenPoint(world);
    // On failure screen keeps its previous value, so callers must check the result.
    if (p.z < 0) return false;  // behind the camera
    screen = p.xy();
    return true;
}

void Canvas::UpdateRootRect() {
    if (!Usable(this) || !isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Stays null for an overlay and for camera mode without a usable camera; both are then laid
    // out in screen pixels.
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? eventCamera() : nullptr;
    const Rect pixels =
        cam ? cam->pixelRect()
            : Rect(0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    // The scaler must run before scaleFactor_ is read below, or the rectangle would use the
    // previous factor.
    if (auto* scaler = GetComponent<CanvasScaler>(); Usable(scaler))
        SetScaleFactor(scaler->ComputeScaleFactor(pixels.width, pixels.height));
    const float s = scaleFactor_;
    // At 1920x1080 with a factor of 2 the rectangle is 960x540 units, and the scale applied below
    // brings it back to full size.
    const Vector2 size(pixels.width / s, pixels.height / s);
    // The pivot is centred because the position set below is the centre of the view. Here and
    // below, setters are called only when a value differs, since this runs every frame.
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta().x != size.x || rt->sizeDelta().y != size.y) rt->SetSizeDelta(size);

    Vector3 centre(pixels.center().x, pixels.center().y, 0);
    Quaternion rotation = Quaternion::identity();
    float unitsPerPixel = 1;
    if (cam) {
        // A plane facing the camera at planeDistance, sized so that it covers the camera's view exactly.
        const float d = planeDistance > cam->nearClipPlane ? planeDistance : cam->nearClipPlane + 0.01f;
        // The depth is kept beyond the near plane: a planeDistance of 0.1 with a near plane at 0.3
        // gives 0.31.
        const Vector3 mid = cam->ScreenToWorldPoint(Vector3(pixels.center().x, pixels.center().y, d));
        // One pixel to the right at the same depth, so its distance from mid is the world size of
        // a pixel. At 0.1 units per pixel and a factor of 2 the scale is 0.2, and 960 canvas units
        // span 192, the same as 1920 pixels.
        const Vector3 step = cam->ScreenToWorldPoint(Vector3(pixels.center().x + 1, pixels.center().y, d));
        centre = mid;
        rotation = cam->transform()->rotation();
        unitsPerPixel = (step - mid).magnitude();
    }
    const float worldScale = s * unitsPerPixel;
    const Vector3 scale(worldScale, worldScale, worldScale);
    if (!rt->parent()) {
        if (!SameBits(rt->localPosition(), centre)) rt->SetLocalPosition(centre);
        if (!(rt->localRotation() == rotation)) rt->SetLocalRotation(rotation);
        if (!SameBits(rt->localScale(), scale)) rt->SetLocalScale(scale);
    } else {
        // Screen space ignores the objects above the canvas: place it in world space directly.
        if (!SameBits(rt->position(), centre)) rt->SetPosition(centre);
        if (!(rt->rotation() == rotation)) rt->SetRotation(rotation);
        const Vector3 ps = rt->parent()->lossyScale();
        auto div = [](float a, float b) { return std::abs(b) < 1e-12f ? 0.f : a / b; };
        // Divides out the parent's scale: a wanted world scale of 1 under a parent scaled by 2
        // needs 0.5. An axis whose parent scale is nearly zero gets 0 instead of an infinite
        // value.
        const Vector3 local(div(worldScale, ps.x), div(worldScale, ps.y), div(worldScale, ps.z));
        if (!SameBits(rt->localScale(), local)) rt->SetLocalScale(local);
    }
}

void Canvas::OnCreate() {
    UISystem::EnsureInstalled();
    if (!rectTransform() && gameObject())
        Debug::LogErrorf("Canvas on '{}' needs a RectTransform (create it with UIFactory::CreateCanvas)",
                         gameObject()->name);
}

void Canvas::OnEnable() {
    Prune();
    Registry().push_back(Ref<Canvas>(this));
    // Sizes the canvas at once, so its rectangle is usable before the next UI pass.
    UpdateRootRect();
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(
        std::remove_if(r.begin(), r.end(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; }),
        r.end());
}

}  // namespace engine
