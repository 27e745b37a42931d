/*
 * Assembles the gift panel from flat coloured images and wires it to a UICharacterGift component.
 * BuildCharacterGiftPanel adds that component first, because the car, box, buttons and sparks made
 * after it are stored in its fields or call its methods. The box is a child of the car and so
 * travels with it, and its animator plays clips that address the lid and body by object name.
 * CharacterGiftPanelTemplate registers one such panel with engine::Templates and returns that one
 * on later calls.
 */
#include "content/pages/character_gift_panel.h"

#include <memory>

#include "content/pages/ui_sprites.h"
#include "content/pages/ui_style.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"
#include "game/services/ui_character_gift.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Transform;
using engine::UIFactory;
using engine::Vector2;
using engine::Vector3;

const Color kBackdrop{0.04f, 0.05f, 0.1f, 0.92f};
const Color kCarRed{0.86f, 0.24f, 0.22f, 1};
const Color kCarWindow{0.62f, 0.84f, 0.96f, 1};
const Color kTyre{0.12f, 0.12f, 0.14f, 1};
const Color kHub{0.7f, 0.72f, 0.76f, 1};
const Color kBoxBlue{0.25f, 0.5f, 0.95f, 1};
const Color kLidBlue{0.32f, 0.58f, 1.f, 1};
const Color kRibbon = kCoinGold;
constexpr float kCarStartX = 850;  // the car drives in from the right
constexpr float kBoxOnCar = 128;   // the box's height over the car's centre
// Shared by the built lid and the clips' resting keys, so the lid does not jump when an animation
// takes over.
constexpr float kLidRest = 50;     // the lid's height over the box's centre

// Makes one decorative part, placed from the centre of its parent. A given sprite wins over
// rounded, so the wheels pass true and still come out as discs; without a sprite, rounded chooses
// between the rounded panel and a plain rectangle.
Image* Piece(const char* name, Transform* parent, Vector2 size, Vector2 at, Color color, bool rounded = true,
             engine::SpritePtr sprite = nullptr) {
    Image* image = UIFactory::CreateImage(name, parent,
                                          sprite    ? sprite
                                          : rounded ? RoundedPanelSprite()
                                                    : nullptr);
    // Slicing suits the panel sprite, whose corners must keep their shape at any size; a disc is
    // stretched whole.
    if (rounded && !sprite) image->type = Image::Type::Sliced;
    image->color = color;
    // Parts let presses through, so the ones drawn over the gift box do not cover its tap target.
    image->raycastTarget = false;
    Place(image->gameObject(), {0.5f, 0.5f}, size, at);
    return image;
}

// The controller is built on the first call and then shared by each panel's animator, so a change
// to its clips or states shows in all of them.
engine::AnimatorControllerPtr GiftBoxController() {
    static engine::AnimatorControllerPtr controller = [] {
        auto idle = std::make_shared<engine::AnimationClip>("GiftIdle", 1.2f, true);
        // The lid bobs from 50 up to 55 and back; equal first and last keys let the loop repeat
        // without a jump.
        idle->Bone("Lid")
            .Position(0, {0, kLidRest, 0})
            .Position(0.6f, {0, kLidRest + 5, 0})
            .Position(1.2f, {0, kLidRest, 0});
        // The box shakes, then the lid flies up and off to the right, turning.
        auto open = std::make_shared<engine::AnimationClip>("GiftOpen", 0.9f, false);
        open->Bone("Body")
            .Euler(0, {0, 0, 0})
            .Euler(0.1f, {0, 0, 6})
            .Euler(0.2f, {0, 0, -6})
            .Euler(0.3f, {0, 0, 4})
            .Euler(0.4f, {0, 0, 0});
        // The second resting key, at 0.4, holds the lid until the body has stopped shaking;
        // without it the lid would start sliding towards the 0.6 key at once. It ends at x 110 and
        // y 50 + 200 = 250.
        open->Bone("Lid")
            .Position(0, {0, kLidRest, 0})
            .Position(0.4f, {0, kLidRest, 0})
            .Position(0.6f, {40, kLidRest + 120, 0})
            .Position(0.9f, {110, kLidRest + 200, 0})
            .Euler(0.4f, {0, 0, 0})
            .Euler(0.9f, {0, 0, -40});
        auto c = std::make_shared<engine::AnimatorController>("GiftBox");
        c->AddTrigger(game::UICharacterGift::kOpenTrigger);
        c->AddState("Idle", idle);
        c->AddState("Open", open);
        // No transition leads out of Open and its clip does not loop, so the lid is not brought
        // back by this controller's transitions.
        c->AddAnyStateTransition("Open").If(game::UICharacterGift::kOpenTrigger);
        return c;
    }();
    return controller;
}

// The car, at the panel's centre once it has arrived, carrying the box.
GameObject* BuildCar(Transform* panel) {
    GameObject* car = UIFactory::CreateObject("UICar", panel);
    Place(car, {0.5f, 0.5f}, {300, 140}, {0, 0});
    Transform* t = car->transform();
    // Later parts draw over earlier ones, so the order matters: the body, reaching from -50 to 30,
    // hides the foot of the cabin, which spans 0 to 80.
    Piece("Cabin", t, {150, 80}, {-30, 40}, kCarRed);
    Piece("Window", t, {110, 46}, {-30, 46}, kCarWindow);
    Piece("Body", t, {300, 80}, {0, -10}, kCarRed);
    Piece("Bed", t, {150, 14}, {60, 34}, Color(0.6f, 0.16f, 0.15f, 1), false);
    Piece("Light", t, {18, 18}, {-138, -4}, kCoinGold, true, DiscSprite());
    for (float x : {-90.f, 90.f}) {
        Image* tyre =
            Piece(x < 0 ? "RearWheel" : "FrontWheel", t, {68, 68}, {x, -56}, kTyre, true, DiscSprite());
        // The hub is a child of its tyre, so it follows when the wheel is moved or turned.
        Piece("Hub", tyre->transform(), {26, 26}, {0, 0}, kHub, true, DiscSprite());
    }
    // Replaces the centred position set by Place above, so the car starts off to the right; the
    // drive to the centre is not done here.
    car->transform()->SetLocalPosition({kCarStartX, 0, 0});
    return car;
}

// The box on the car's bed: box → holder (grows as it opens) → body, ribbons and lid (moved by the clip).
void BuildGiftBox(game::UICharacterGift& gift, Transform* car) {
    engine::Button* box = UIFactory::CreateButton("UIGiftBox", car);
    box->gameObject()->GetComponent<Image>()->color = Color(0, 0, 0, 0);  // the tap target, unseen
    Place(box->gameObject(), {0.5f, 0.5f}, {170, 170}, {60, kBoxOnCar});
    box->onClick.AddPersistentListener(&gift, &game::UICharacterGift::OpenGiftBox);
    // Scaling this inner object leaves the size of the tap target alone, and the clips can move
    // the lid and body inside it independently.
    GameObject* holder = UIFactory::CreateObject("UIGiftBoxHolder", box->transform());
    Place(holder, {0.5f, 0.5f}, {170, 170}, {0, 0});
    Transform* h = holder->transform();
    Image* body = Piece("Body", h, {140, 110}, {0, -20}, kBoxBlue);
    // Each ribbon hangs from the part it decorates, so it shakes with the body or flies off with
    // the lid.
    Piece("RibbonDown", body->transform(), {24, 110}, {0, 0}, kRibbon, false);
    Image* lid = Piece("Lid", h, {164, 36}, {0, kLidRest}, kLidBlue);
    Piece("RibbonOver", lid->transform(), {24, 36}, {0, 0}, kRibbon, false);
    Piece("BowLeft", lid->transform(), {40, 30}, {-22, 26}, kRibbon, true, DiscSprite());
    Piece("BowRight", lid->transform(), {40, 30}, {22, 26}, kRibbon, true, DiscSprite());
    // Sits on the box, above the holder, so that the Body and Lid named in the clips are among its
    // descendants. Renaming either piece means renaming it in the clips too.
    auto* animator = box->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(GiftBoxController());
    gift.UIGiftBox = box->gameObject();
    gift.UIGiftBoxHolder = holder;
    gift.UIGiftBoxAnimator = animator;
}

// Makes a button anchored to the panel's bottom edge, with y counted up from there. At 76 high,
// the buttons at 200 and 100 are left 24 apart.
engine::Button* PanelButton(Transform* panel, const char* name, const char* caption, Color color, float y) {
    engine::Button* button = UIFactory::CreateButton(name, panel, RoundedPanelSprite());
    auto* image = button->gameObject()->GetComponent<Image>();
    image->type = Image::Type::Sliced;
    image->color = color;
    Place(button->gameObject(), {0.5f, 0}, {260, 76}, {0, y});
    AddLabel(button->transform(), "Label", caption, kTextButton);
    return button;
}

}  // namespace

game::UICharacterGift* BuildCharacterGiftPanel(GameObject* root) {
    Stretch(root);
    auto* gift = root->AddComponent<game::UICharacterGift>();
    // Created first so that it draws behind the rest of the panel.
    Image* backdrop = UIFactory::CreateImage("Backdrop", root->transform());
    Stretch(backdrop->gameObject());
    backdrop->color = kBackdrop;  // also keeps presses off the page below
    engine::Text* title = AddLabel(root->transform(), "Title", "A GIFT FOR YOU!", kTextTitle, kCoinGold);
    Place(title->gameObject(), {0.5f, 1}, {480, 80}, {0, -140});
    engine::Text* hint = AddLabel(root->transform(), "Hint", "TAP THE BOX", kTextBody);
    Place(hint->gameObject(), {0.5f, 1}, {480, 40}, {0, -210});

    GameObject* car = BuildCar(root->transform());
    gift->UICar = car;
    BuildGiftBox(*gift, car->transform());

    engine::Button* open = PanelButton(root->transform(), "UseCoinButton", "OPEN", kAccent, 200);
    // Runs the same method as a tap on the box itself, so both ways of opening behave alike.
    open->onClick.AddPersistentListener(gift, &game::UICharacterGift::OpenGiftBox);
    gift->UIUseCoinButton = open->gameObject();
    engine::Button* back = PanelButton(root->transform(), "BackButton", "BACK", kNeutral, 100);
    back->onClick.AddPersistentListener(gift, &game::UICharacterGift::Back);
    gift->UIBackButton = back->gameObject();

    auto* sparks =
        UIFactory::CreateObject("Celebration", root->transform())->AddComponent<engine::ParticleSystem>();
    // Neither looping nor starting by itself, the effect waits until it is played through
    // gift->particle.
    sparks->main.loop = false;
    sparks->main.playOnAwake = false;
    sparks->main.duration = 0.6f;
    sparks->main.startLifetime = 0.8f;
    sparks->main.startSize = 14;
    sparks->main.startColor = kCoinGold;
    // With no steady rate, the sparks come from the burst alone.
    sparks->emission.rateOverTime = 0;
    sparks->emission.bursts = {{0, 40, 1, 0.01f}};
    gift->particle = sparks;
    return gift;
}

GameObject* CharacterGiftPanelTemplate() {
    if (engine::Templates::Has(kCharacterGiftPanel)) return engine::Templates::Get(kCharacterGiftPanel);
    // The root is created with a RectTransform because BuildCharacterGiftPanel stretches it as a
    // UI element.
    GameObject* root =
        engine::Templates::Create(kCharacterGiftPanel, std::make_unique<engine::RectTransform>());
    BuildCharacterGiftPanel(root);
    return root;
}

}  // namespace content
