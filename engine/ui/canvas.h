#pragma once
// The root of a UI tree. A screen-space canvas spans the screen: its root rectangle is the screen size
// divided by the scale factor, and its world coordinates are screen pixels. A world-space canvas is a
// rectangle in the scene. Canvases sort by sortingOrder; within one canvas later siblings draw on top.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
    ENGINE_COMPONENT(Canvas)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // the camera of a camera-rendered canvas (and the event camera of world space)
    float planeDistance = 100;           // camera mode: distance of the canvas plane from the camera
    int sortingOrder = 0;                // higher draws (and takes the pointer) on top
    bool overrideSorting = false;        // a nested canvas sorts on its own instead of with its parent canvas
    float referencePixelsPerUnit = 100;  // sprite pixels per canvas unit at pixelsPerUnit 100

    // Canvas units to screen pixels of a screen-space canvas (1 for world space). CanvasScaler drives it.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float scale);

    RectTransform* rectTransform() const;
    // No live canvas above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose order this one draws in: itself when root or overriding, else its parent's.
    Canvas* sortingCanvas() const;
    // World coordinates of this canvas's elements are screen pixels: overlay, or camera mode without a live
    // camera. Otherwise the canvas is drawn by eventCamera() (camera mode: a plane planeDistance in front of
    // it).
    bool drawsInScreenPixels() const;
    // The camera that draws this canvas and turns the pointer into rays: the world camera of a camera-mode
    // canvas (null when it has none: drawn as overlay), or of a world-space one (the main camera when empty).
    Camera* eventCamera() const;

    // Graphics this sorting canvas draws, back to front (nested sorting canvases excluded).
    void CollectGraphics(std::vector<Graphic*>& out) const;
    // Every live sorting canvas, back to front: world space first, then screen space by (sortingOrder,
    // hierarchy order).
    static std::vector<Canvas*> SortedCanvases();
    // Every live canvas (creation order).
    static std::vector<Canvas*> AllCanvases();
    // Brings scale factors, root rectangles and layout groups of every canvas up to date now.
    static void ForceUpdateCanvases();

    // A ray in world space through a screen point; false when this canvas has no way to make one.
    bool ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const;
    // Screen point of a world position; false when it cannot be projected.
    bool WorldToScreenPoint(const Vector3& world, Vector2& screen) const;

    // Keeps a screen-space root canvas spanning the screen (called by the UI pass every frame).
    void UpdateRootRect();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
};

}  // namespace engine
