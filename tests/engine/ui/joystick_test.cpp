/*
 * Runs a joystick through simulated presses and drags, then checks its direction, the handle
 * position and the limits on its settings. A subclass stands in for a game's own stick and shows
 * what an override can rely on when it calls the base handler first. The last test covers a stick
 * that has no canvas around it.
 */
#include "engine/ui/joystick.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_factory.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

using namespace engine;

namespace {

// What a game stick adds: a pressed flag set after the base press handling, cleared on release.
class PressedStick : public Joystick {
    ENGINE_COMPONENT(PressedStick)
public:
    bool isTakingInput = false;
    Vector2 directionAtPress;
    int starts = 0;
    // The base call must come first: it works out the direction from this press, and the lines
    // after it read that value before raising the flag.
    void OnPointerDown(PointerEventData& e) override {
        Joystick::OnPointerDown(e);
        directionAtPress = Direction();
        isTakingInput = true;
    }
    void OnPointerUp(PointerEventData& e) override {
        Joystick::OnPointerUp(e);
        isTakingInput = false;
    }
    void Start() override {
        Joystick::Start();
        ++starts;
    }
    // Gives the test access to the canvas that the base class found.
    Canvas* foundCanvas() const { return canvas.get(); }
};

}  // namespace

TEST(Joystick, DirectionIsClampedToLengthOneFollowsTheDragAndRecentresOnRelease) {
    test::Harness h;
    PressedStick* stick = nullptr;
    h.LoadScene([&] {
        Canvas* canvas = UIFactory::CreateCanvas("canvas");
        stick = UIFactory::CreateJoystick<PressedStick>("stick", canvas->transform(), 200);
    });
    test::UiInput input(h);
    // Start runs in this frame, so the counter and the canvas can be checked only after it.
    h.Step(1);
    EXPECT_EQ(stick->starts, 1);
    EXPECT_NE(stick->foundCanvas(), nullptr);
    const Vector2 centre = test::UiInput::ScreenCentre(stick->background.get());  // radius 100 pixels

    input.Press(centre + Vector2(50, 0));
    EXPECT_TRUE(stick->isTakingInput);
    EXPECT_NEAR(stick->directionAtPress.x, 0.5f, 1e-4f);  // set before the flag, inside the press
    EXPECT_NEAR(stick->Vertical(), 0, 1e-4f);
    input.MoveTo(centre + Vector2(0, 300), 2);  // far outside: clamped to length 1
    EXPECT_NEAR(stick->Direction().magnitude(), 1, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 1, 1e-4f);
    EXPECT_NEAR(stick->handle->anchoredPosition().y, 100, 1e-3f);  // handle at the rim
    // Both axes are equal, so clamping to length 1 leaves -1 / sqrt(2), about -0.7071, on each.
    input.MoveTo(centre + Vector2(-300, -300), 2);
    EXPECT_NEAR(stick->Direction().magnitude(), 1, 1e-4f);
    EXPECT_NEAR(stick->Horizontal(), -0.7071f, 1e-3f);

    input.Release();
    EXPECT_FALSE(stick->isTakingInput);
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    EXPECT_EQ(stick->handle->anchoredPosition(), Vector2(0, 0));

    // Dead zone, single axis, snapping and a later re-initialisation.
    stick->SetDeadZone(0.3f);
    // The offset has length 28.3, or 0.283 of the radius, just inside the 0.3 dead zone.
    input.Press(centre + Vector2(20, 20));
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    input.Release();
    stick->axisOptions = Joystick::AxisOptions::Horizontal;
    stick->snapX = true;
    // The offset is (0.6, 0.8) of the radius. The horizontal option drops the 0.8, and snapping
    // turns the 0.6 into a full 1.
    input.Press(centre + Vector2(60, 80));
    EXPECT_EQ(stick->Direction(), Vector2(1, 0));
    input.Release();
    stick->Start();
    EXPECT_EQ(stick->starts, 2);
    // Out-of-range settings are clamped and not rejected: 7 becomes 1, and a handle range of -1
    // becomes 0.
    stick->SetDeadZone(7);
    EXPECT_FLOAT_EQ(stick->deadZone(), 1);
    stick->SetHandleRange(-1);
    EXPECT_FLOAT_EQ(stick->handleRange(), 0);
}

TEST(Joystick, OutsideACanvasLogsAndStaysCentred) {
    test::Harness h;
    Joystick* stick = nullptr;
    h.LoadScene([&] { stick = UIFactory::CreateObject("loose")->AddComponent<Joystick>(); });
    h.Step(1);
    EXPECT_TRUE(h.LogContains("Joystick on 'loose' is not placed inside a canvas"));
    PointerEventData e;
    e.position = {500, 500};
    stick->OnDrag(e);  // no background: nothing happens
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}
