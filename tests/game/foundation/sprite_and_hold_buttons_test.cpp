/*
 * Sends pointer input to two kinds of button and checks their flags, colours, labels and click
 * counts. ButtonSprite is hit through a collider in front of a camera, while CustomButton is an
 * image on a screen-space canvas. The two differ in what they do when a held pointer leaves: the
 * sprite button drops its hover at once, and the other stays down until the release.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/foundation/button_sprite.h"
#include "game/foundation/custom_button.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// An orthographic camera looking down +z at a 2 x 2 sprite button at the centre of the view; a point on
// the screen reaches the button along the button's forward (+z).
class ButtonSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([this] {
            GameObject* camObj = GameObject::Create("Main Camera");
            camObj->tag = "MainCamera";
            camObj->transform()->SetPosition({0, 0, -10});
            auto* cam = camObj->AddComponent<engine::Camera>();
            cam->orthographic = true;
            cam->orthographicSize = 5;

            GameObject* obj = GameObject::Create("SpriteButton");
            button = obj->AddComponent<game::ButtonSprite>();
            button->targetGraphic = obj->AddComponent<engine::SpriteRenderer>();
            auto* box = obj->AddComponent<engine::BoxCollider>();
            box->size = {2, 2, 0.2f};
            button->boxCollider = box;
            button->normalColor = Color(1, 1, 1, 1);
            button->hoverColor = Color(1, 0, 0, 1);
            button->onClick.AddListener([this] { ++clicks; });
        });
        // Lets the new scene run a frame before the first press arrives.
        h.Step(1);
    }
    test::Harness h;
    engine::Ref<game::ButtonSprite> button;
    int clicks = 0;
    // The middle of the view, where the button sits; offButton is close to a corner, well clear of
    // it.
    const Vector2 onButton{270, 480};
    const Vector2 offButton{20, 40};
};

TEST_F(ButtonSpriteTest, APressAndReleaseOnTheButtonClicksAndTintsItWhileHeld) {
    test::UiInput input(h);
    input.Press(onButton);
    EXPECT_TRUE(button->isHovered);
    h.Step(20);
    // Both colours have full red, so green tells them apart: 1 is normal and 0 is hover. The 20
    // frames give the easing time to get close to its end.
    EXPECT_LT(button->targetGraphic->color.g, 0.05f) << "eased to the hover colour while held";
    input.Release(onButton);
    EXPECT_EQ(clicks, 1);
    // The pointer is still over the button, so hovering here means being held on it, not merely
    // pointed at.
    EXPECT_FALSE(button->isHovered);
    h.Step(20);
    EXPECT_GT(button->targetGraphic->color.g, 0.95f);
}

TEST_F(ButtonSpriteTest, DraggingOffAndReleasingElsewhereIsNoClickAndRestoresTheColour) {
    test::UiInput input(h);
    input.Press(onButton);
    input.MoveTo(onButton, 3);
    input.MoveTo(offButton, 1);
    EXPECT_FALSE(button->isHovered) << "left while held";
    input.Release(offButton);
    h.Step(20);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(button->targetGraphic->color.g, 0.95f);

    // The count is still 0 at this point, so the click below can only come from this second
    // stroke.
    input.Press(offButton);  // pressed elsewhere, released on it
    input.Release(onButton);
    EXPECT_EQ(clicks, 1) << "a release over the button is a click, wherever the press was";
}

TEST(CustomButtonTest, ItsLabelSaysWhetherThePointerIsHeldOnIt) {
    test::Harness h;
    engine::Ref<game::CustomButton> button;
    engine::Ref<engine::Image> image;
    h.LoadScene([&] {
        engine::Canvas* canvas =
            engine::UIFactory::CreateCanvas("Canvas", engine::RenderMode::ScreenSpaceOverlay);
        image = engine::UIFactory::CreateImage("Fire", canvas->transform());
        auto* rect = static_cast<engine::RectTransform*>(image->transform());
        rect->SetSizeDelta({200, 100});
        button = image->gameObject()->AddComponent<game::CustomButton>();
        button->text = engine::UIFactory::CreateText("Label", canvas->transform());
        // The label is made after the image on the same canvas and could lie over it; as a raycast
        // target it might take the press meant for the button.
        button->text->raycastTarget = false;
    });
    h.Step(1);
    test::UiInput input(h);
    // Worked out from the rect after a frame has run, so the press lands on the image wherever the
    // canvas puts it.
    const Vector2 centre =
        test::UiInput::ScreenCentre(static_cast<engine::RectTransform*>(image->transform()));
    input.Press(centre);
    EXPECT_TRUE(button->pointerDown);
    EXPECT_EQ(button->text->text, "firing");
    // Moves away from the image before letting go; the release must still clear pointerDown on the
    // button that took the press.
    input.MoveTo({10, 10}, 2);
    input.Release();
    EXPECT_FALSE(button->pointerDown) << "the release reaches the pressed button wherever it is";
    EXPECT_EQ(button->text->text, "not firing");
}

}  // namespace
