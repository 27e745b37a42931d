#pragma once
// An on-screen stick: a background image and a handle image. A press or drag on it sets a direction of length
// at most 1 (the handle follows, up to handleRange of the background's radius); releasing re-centres it.
// Every handler and the start-up step are virtual, so a game stick can add a pressed flag or re-initialise.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/event_interfaces.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

class Joystick : public Behaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Joystick)
public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    Ref<RectTransform> background;  // the stick's base; its radius is a full deflection
    Ref<RectTransform> handle;      // moved to show the deflection
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;  // Horizontal() reads -1, 0 or 1
    bool snapY = false;

    // The deflection, length at most 1 (zero inside the dead zone and after release).
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    float Horizontal() const;
    float Vertical() const;

    // How far the handle travels, in background radii (at least 0).
    float handleRange() const { return handleRange_; }
    void SetHandleRange(float range);
    // Deflections up to this length read as zero (0..1).
    float deadZone() const { return deadZone_; }
    void SetDeadZone(float zone);

    // Start-up: finds the canvas, centres the background's pivot and the handle. Runs before the first frame;
    // call it again after the stick moved to another page or canvas.
    virtual void Start();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // The stick follows the finger from the first pixel (no drag threshold).
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnCreate() override;
    void OnStart() override { Start(); }
    // Applies the dead zone and the length limit to the raw deflection.
    virtual void HandleInput(float magnitude, Vector2 normalised);
    float SnapFloat(float value, AxisOptions snapAxis) const;

    Ref<Canvas> canvas;  // the canvas found at start-up
    Ref<Camera> cam;     // the camera a game stick may keep for its canvas (the canvas decides the rays)
    Ref<RectTransform> baseRect;
    Vector2 input{0, 0};

private:
    float handleRange_ = 1;
    float deadZone_ = 0;
};

}  // namespace engine
