/*
 * Turns pointer movement over a background element into a two-axis value and moves a handle to
 * match. A press is handled as a drag, so it takes effect at once: OnDrag measures the offset in
 * units of the background's radius, HandleInput applies the dead zone and the length limit, and
 * the handle follows the result. Release resets both, and callers read the value, optionally
 * snapped, through Horizontal and Vertical.
 */
#include "engine/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/component_cast.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Joystick::OnCreate() {
    UISystem::EnsureInstalled();
}

void Joystick::SetHandleRange(float range) {
    // A non-finite range becomes the neutral factor 1, keeping NaN out of the handle's position; a
    // negative one becomes 0, which holds the handle at the centre.
    handleRange_ = std::isfinite(range) ? std::max(0.f, range) : 1.f;
}

void Joystick::SetDeadZone(float zone) {
    deadZone_ = std::isfinite(zone) ? std::clamp(zone, 0.f, 1.f) : 0.f;
}

void Joystick::Start() {
    // Values that reached the fields without the setters are brought into range here.
    SetHandleRange(handleRange_);
    SetDeadZone(deadZone_);
    baseRect = ComponentCast<RectTransform>(transform());
    canvas = GetComponentInParent<Canvas>();
    if (!canvas) Debug::LogErrorf("Joystick on '{}' is not placed inside a canvas", gameObject()->name);
    const Vector2 centre(0.5f, 0.5f);
    if (background) background->SetPivot(centre);
    if (handle) {
        handle->SetAnchors(centre, centre);
        handle->SetPivot(centre);
        handle->SetAnchoredPosition({0, 0});
    }
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    OnDrag(eventData);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Joystick::OnDrag(PointerEventData& eventData) {
    if (!background) return;
    // The background's centre and radius in screen pixels, so scaled pages and camera canvases work alike.
    Rect screen;
    if (!RectTransformUtility::ScreenRect(background.get(), screen)) return;
    const Vector2 radiusPixels = screen.size() * 0.5f;
    if (radiusPixels.x <= 0 || radiusPixels.y <= 0) {
        input = Vector2(0, 0);
    } else {
        const Vector2 offset = eventData.position - screen.center();
        input = Vector2(offset.x / radiusPixels.x, offset.y / radiusPixels.y);
        // The unused axis is cleared before the magnitude is taken, so movement along it cannot
        // pass the dead zone or shorten the other axis when normalising.
        if (axisOptions == AxisOptions::Horizontal) input.y = 0;
        if (axisOptions == AxisOptions::Vertical) input.x = 0;
        const float magnitude = input.magnitude();
        // HandleInput changes input in place, so it must run before the handle is placed. The zero
        // check avoids dividing by zero at the exact centre.
        HandleInput(magnitude, magnitude > 0 ? input / magnitude : Vector2(0, 0));
    }
    if (handle) {
        // Anchored positions are in canvas units, hence the local rectangle here: input.x 0.5,
        // width 200 and range 1 put the handle at 50.
        const Vector2 radius = background->rect().size() * 0.5f;
        handle->SetAnchoredPosition(Vector2::Scale(input, radius) * handleRange_);
    }
}

void Joystick::HandleInput(float magnitude, Vector2 normalised) {
    // Values are not rescaled: with a dead zone of 0.2, input jumps from 0 to just over 0.2.
    // Beyond 1 the direction is kept at unit length.
    if (magnitude > deadZone_) {
        if (magnitude > 1) input = normalised;
    } else {
        input = Vector2(0, 0);
    }
}

void Joystick::OnPointerUp(PointerEventData&) {
    input = Vector2(0, 0);
    if (handle) handle->SetAnchoredPosition({0, 0});
}

float Joystick::Horizontal() const {
    return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x;
}

float Joystick::Vertical() const {
    return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y;
}

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    // Zero has to leave early, as the last line would turn it into -1.
    if (value == 0) return value;
    if (axisOptions == AxisOptions::Both) {
        // The angle from up runs from 0 to 180 and divides directions into eight sectors. Pushing
        // right at 10 degrees from up gives horizontal 0 and vertical 1; at 45 degrees both are 1.
        const float angle = Vector2::Angle(input, Vector2::up());
        if (snapAxis == AxisOptions::Horizontal) {
            if (angle < 22.5f || angle > 157.5f) return 0;
        } else if (snapAxis == AxisOptions::Vertical) {
            if (angle > 67.5f && angle < 112.5f) return 0;
        }
    }
    return value > 0 ? 1.f : -1.f;
}

}  // namespace engine
