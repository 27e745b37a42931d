/*
 * Builds the menu page and connects its buttons. BuildMenuPage puts a UIMenu, a UIButton and an
 * Animator on the root, then passes them by reference to one helper for each group of controls.
 * The helpers store what the menu has to update in UIMenu's fields and point their clicks at
 * UIButton's methods, so both components must exist before the first helper runs. The places at
 * the top of the page are chained through the constants below, from the top row down to the strip
 * and the columns, so a change of one height moves what hangs under it.
 */
#include "content/pages/menu_page.h"

#include <memory>
#include <string>

#include "content/pages/ui_sprites.h"
#include "content/pages/ui_style.h"
#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui_button.h"
#include "game/screens/ui_menu.h"
#include "game/screens/ui_sound.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UIFactory;
using engine::Vector2;

// Centred on a page 540 wide, this leaves 100 free on either side.
constexpr float kStripWidth = 340;  // clear of the settings panel at its left
constexpr float kStripHeight = 64;
constexpr float kMarkerSize = 26;
constexpr float kCounterWidth = 124;
constexpr float kCounterHeight = 48;
constexpr float kCounterGap = 10;
constexpr float kButtonSize = kBarHeight;
// Below the top row: the strip. The robot's head comes just under it, so the counters and the shop
// button stand in columns beside the robot, and the hints at the bottom, under the part slots.
constexpr float kStripTop = -(kMargin + kBarHeight + 16);
// The strip's bottom edge and a gap of 14; the stat counters hang from here.
constexpr float kColumnsTop = kStripTop - kStripHeight - 14;
// The open settings panel holds two buttons one above the other: the shop button starts below it.
constexpr float kSettingsPanelBottom = -(kMargin + kButtonSize + 8) - (2 * kButtonSize + 3 * 8);
// The shop button hangs 12 below the open settings panel, so opening the panel does not cover it.
constexpr float kShopTop = kSettingsPanelBottom - 12;

// The stats in the palette, lightened to read as small type on the dark counters.
const Color kHealthColor{1.f, 0.45f, 0.42f, 1};
const Color kDamageColor = kAccent;
const Color kSpeedColor{0.45f, 0.75f, 1.f, 1};
const Color kMarkerTemplateColor{1, 1, 1, 0.35f};  // the last marker until it is the current one

// A dark rounded button with a picture inset by 8 on each side. The picture lets touches through
// to the button, and its name, "Icon", is what BuildSettings looks up to give the sound button's
// image to UISound, so renaming it breaks that lookup.
engine::Button* IconButton(engine::Transform* parent, const std::string& name, engine::SpritePtr icon) {
    engine::Button* button = UIFactory::CreateButton(name, parent, RoundedPanelSprite());
    auto* image = button->gameObject()->GetComponent<engine::Image>();
    // Slicing keeps the rounded corners in shape when the sprite is stretched to the button's
    // size.
    image->type = engine::Image::Type::Sliced;
    image->color = kHudShade;
    engine::Image* glyph = UIFactory::CreateImage("Icon", button->transform(), std::move(icon));
    Stretch(glyph->gameObject());
    auto* rect = static_cast<engine::RectTransform*>(glyph->transform());
    rect->SetOffsetMin({8, 8});
    rect->SetOffsetMax({-8, -8});
    glyph->preserveAspect = true;
    glyph->raycastTarget = false;
    return button;
}

// Made on the first call and shared by later ones, so a change to the returned controller reaches
// each menu that uses it. The clips get a name, a length and a loop flag here and no curves: they
// give the states their timing and move nothing by themselves.
engine::AnimatorControllerPtr HomeController() {
    static engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("MenuHome");
        c->AddTrigger("Home");
        c->AddTrigger("HideHomeSection");
        c->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1, true));
        c->AddState("Home", std::make_shared<engine::AnimationClip>("Home", 0.3f, false));
        c->AddState("HideHome", std::make_shared<engine::AnimationClip>("HideHome", 0.3f, false));
        // Both transitions start from any state, so a trigger works whichever section state is
        // current. No transition leads back to Idle: after "Home" the controller stays there until
        // a trigger moves it.
        c->AddAnyStateTransition("Home").If("Home");
        c->AddAnyStateTransition("HideHome").If("HideHomeSection");
        return c;
    }();
    return controller;
}

// Settings button top left; its panel opens below it with the sound and like buttons, left of the strip.
void BuildSettings(game::UIMenu& menu, game::UIButton& actions, engine::Transform* page) {
    engine::Button* settings = IconButton(page, "SettingsButton", GearIcon());
    Place(settings->gameObject(), {0, 1}, {kButtonSize, kButtonSize}, {kMargin, -kMargin});
    settings->onClick.AddPersistentListener(&actions, &game::UIButton::Settings);

    engine::Image* panel = AddPanel(page, "SettingsPanel");
    // The panel's own face takes touches too, so a tap between its two buttons does not reach what
    // lies behind it.
    panel->raycastTarget = true;
    constexpr float kPanelPad = 8;  // as kSettingsPanelBottom counts it
    // The panel starts one pad left of the settings button and is two pads wider, so the buttons
    // inside line up exactly under it. Its height is two buttons and three pads: above, between
    // and below. kSettingsPanelBottom repeats this sum with a literal 8, so the two must change
    // together.
    Place(panel->gameObject(), {0, 1}, {kButtonSize + 2 * kPanelPad, 2 * kButtonSize + 3 * kPanelPad},
          {kMargin - kPanelPad, -(kMargin + kButtonSize + kPanelPad)});
    engine::Button* sound = IconButton(panel->transform(), "SoundButton", SoundOnIcon());
    Place(sound->gameObject(), {0.5f, 1}, {kButtonSize, kButtonSize}, {0, -kPanelPad});
    sound->onClick.AddPersistentListener(&actions, &game::UIButton::ToggleSound);
    auto* icons = sound->gameObject()->AddComponent<game::UISound>();
    icons->soundOnSprite = SoundOnIcon();
    icons->soundOffSprite = SoundOffIcon();
    // The inner picture, not the button's background, is the image that shows the sound state.
    icons->soundImage = sound->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>();
    engine::Button* like = IconButton(panel->transform(), "LikeButton", LikeIcon());
    Place(like->gameObject(), {0.5f, 0}, {kButtonSize, kButtonSize}, {0, kPanelPad});
    like->onClick.AddPersistentListener(&actions, &game::UIButton::Like);
    // Switched off after its contents are built and wired; UIMenu gets the panel itself, not the
    // settings button.
    panel->gameObject()->SetActive(false);
    menu.settingsMoreButton = panel->gameObject();
}

void BuildProgressionStrip(game::UIMenu& menu, engine::Transform* page) {
    engine::Image* strip = AddPanel(page, "LevelProgression");
    Place(strip->gameObject(), {0.5f, 1}, {kStripWidth, kStripHeight}, {0, kStripTop});
    auto arena = [&](const char* name, float x) {
        engine::Image* image = UIFactory::CreateImage(name, strip->transform(), ArenaImage(true));
        Place(image->gameObject(), {0.5f, 0.5f}, {48, 48}, {x, 0});
        image->preserveAspect = true;
        image->raycastTarget = false;
        return image;
    };
    // The strip reaches 170 either side of its centre, so the pictures sit at -134 and 134; at 48
    // wide they end 12 inside the strip.
    menu.currentArenaType = arena("CurrentArena", -kStripWidth / 2 + 36);
    menu.nextArenaType = arena("NextArena", kStripWidth / 2 - 36);
    menu.nextArenaType->color = Color(1, 1, 1, 0.6f);

    // The distance between the centres of the first and last markers: 340 - 160 = 180. The outer
    // markers are at -90 and 90 and reach 103 out, 7 short of the arena pictures, which begin at
    // 110.
    const float span = kStripWidth - 2 * 80;
    engine::Image* line = UIFactory::CreateImage("Line", strip->transform());
    // Created before the markers, so it is drawn beneath them.
    Place(line->gameObject(), {0.5f, 0.5f}, {span, 4}, {0, 0});
    line->color = Color(1, 1, 1, 0.25f);
    line->raycastTarget = false;
    for (int i = 0; i < 4; ++i) {
        engine::Image* marker =
            UIFactory::CreateImage("Marker" + std::to_string(i), strip->transform(), DiscSprite());
        // The span is a float, so the thirds are exact: the markers land at -90, -30, 30 and 90.
        // They enter the list from left to right, and the last one gets the faint template colour.
        Place(marker->gameObject(), {0.5f, 0.5f}, {kMarkerSize, kMarkerSize}, {-span / 2 + span * i / 3, 0});
        marker->color = i == 3 ? kMarkerTemplateColor : kTextWhite;
        marker->raycastTarget = false;
        menu.levelMarkerList.push_back(marker);
    }
    menu.levelProgressionPanle = strip->gameObject();
}

// A counter of the right-hand column, `row` counters down.
engine::Text* StatCounter(engine::Transform* page, const std::string& name, const std::string& caption,
                          int row, Color color) {
    engine::Image* panel = AddPanel(page, name);
    // A row is the counter's height and the gap, 48 + 10 = 58, so rows 0, 1 and 2 start 0, 58 and
    // 116 below the top of the column.
    Place(panel->gameObject(), {1, 1}, {kCounterWidth, kCounterHeight},
          {-kMargin, kColumnsTop - row * (kCounterHeight + kCounterGap)});
    engine::Text* title = AddLabel(panel->transform(), "Caption", caption, kTextSmall, color);
    auto* titleRect = static_cast<engine::RectTransform*>(title->transform());
    // The caption ends at 45% of the width and the value starts at 50%. Aligned towards each
    // other, they keep a gap of about 6 on a panel 124 wide, however long the number gets.
    titleRect->SetAnchors({0, 0}, {0.45f, 1});
    title->alignment = engine::TextAnchor::MiddleRight;
    engine::Text* value = AddLabel(panel->transform(), "Value", "0", kTextBody);
    auto* valueRect = static_cast<engine::RectTransform*>(value->transform());
    valueRect->SetAnchors({0.5f, 0}, {1, 1});
    value->alignment = engine::TextAnchor::MiddleLeft;
    return value;
}

// The row numbers set the order down the column; a fourth counter takes row 3.
void BuildStatCounters(game::UIMenu& menu, engine::Transform* page) {
    menu.health = StatCounter(page, "HealthStat", "HP", 0, kHealthColor);
    menu.damage = StatCounter(page, "DamageStat", "DMG", 1, kDamageColor);
    menu.speed = StatCounter(page, "SpeedStat", "SP", 2, kSpeedColor);
}

// The left-hand column: the shop, with its "new" bubble.
void BuildShopButton(game::UIMenu& menu, engine::Transform* page) {
    engine::Button* shop = IconButton(page, "ShopButton", CartIcon());
    Place(shop->gameObject(), {0, 1}, {72, 72}, {kMargin, kShopTop});
    menu.m_ShopButton = shop;
    engine::Image* bubble = UIFactory::CreateImage("BubblePop", shop->transform(), DiscSprite());
    // The bubble pokes 6 past the button's top-right corner in both directions.
    Place(bubble->gameObject(), {1, 1}, {24, 24}, {6, 6});
    bubble->color = kAccent;
    bubble->raycastTarget = false;
    // The menu gets the image and its object separately, so it can reach either without a lookup.
    menu.bubblePop = bubble;
    menu.bubblePopObj = bubble->gameObject();
}

// Under the shop button: the purchase page of characters and sticks, shown as a robot's face.
void BuildPurchaseButton(game::UIButton& actions, engine::Transform* page) {
    engine::Button* purchase = UIFactory::CreateButton("PurchaseButton", page, RoundedPanelSprite());
    auto* image = purchase->gameObject()->GetComponent<engine::Image>();
    image->type = engine::Image::Type::Sliced;
    image->color = kHudShade;
    // The shop button's height, 72, and a gap of 12 put this one 84 below the shop button's top.
    Place(purchase->gameObject(), {0, 1}, {72, 72}, {kMargin, kShopTop - 72 - 12});
    purchase->onClick.AddPersistentListener(&actions, &game::UIButton::Purchase);
    auto piece = [&](const char* name, engine::SpritePtr sprite, Color color, Vector2 size, Vector2 at) {
        engine::Image* p = UIFactory::CreateImage(name, purchase->transform(), std::move(sprite));
        // Compares the image's sprite, since the parameter has been moved from by now. The test
        // relies on RoundedPanelSprite returning the same shared sprite at each call. Discs stay
        // simple images, as they have no straight edges to keep.
        if (p->sprite == RoundedPanelSprite()) p->type = engine::Image::Type::Sliced;
        p->color = color;
        p->raycastTarget = false;
        Place(p->gameObject(), {0.5f, 0.5f}, size, at);
    };
    piece("Head", RoundedPanelSprite(), kTextWhite, {40, 34}, {0, -4});
    const Color eyes{0.08f, 0.08f, 0.1f, 1};
    piece("EyeLeft", DiscSprite(), eyes, {9, 9}, {-9, -2});
    piece("EyeRight", DiscSprite(), eyes, {9, 9}, {9, -2});
    // The head's top is at -4 + 17 = 13; the antenna runs from 12 to 22 and so overlaps it by 1,
    // and the tip covers the antenna's upper end. The order of the calls is the order of drawing.
    piece("Antenna", RoundedPanelSprite(), kTextWhite, {4, 10}, {0, 17});
    piece("AntennaTip", DiscSprite(), kAccent, {9, 9}, {0, 23});
}

// Bottom centre, above the drag hint, over the lower part slots: the slots are hidden by then.
void BuildPlayButton(game::UIMenu& menu, game::UIButton& actions, engine::Transform* page) {
    engine::Button* play = UIFactory::CreateButton("PlayButton", page, RoundedPanelSprite());
    auto* image = play->gameObject()->GetComponent<engine::Image>();
    image->type = engine::Image::Type::Sliced;
    image->color = kAccent;
    // Clears the drag hint, which is 48 high and starts at the margin, by 16.
    Place(play->gameObject(), {0.5f, 0}, {260, 76}, {0, kMargin + 48 + 16});
    AddLabel(play->transform(), "Label", "PLAY", kTextTitle);
    play->onClick.AddPersistentListener(&actions, &game::UIButton::Play);
    menu.playButton = play;
}

// At the bottom, under the part slots.
void BuildDragHint(game::UIMenu& menu, engine::Transform* page) {
    engine::Image* hint = AddPanel(page, "SwapTutorial");
    Place(hint->gameObject(), {0.5f, 0}, {380, 48}, {0, kMargin});
    AddLabel(hint->transform(), "Label", "DRAG A PART UP TO THE ROBOT", kTextSmall, kCoinGold);
    // Starts hidden; the menu holds the object, so it can switch it on.
    hint->gameObject()->SetActive(false);
    menu.swapTutorial = hint->gameObject();
}

}  // namespace

// The components come first because the helpers take references to them. Among the page's children
// a later one is drawn over an earlier one, so the order of the calls below matters wherever two
// parts overlap, as the play button does with what lies low on the page.
void BuildMenuPage(GameObject* root) {
    auto* menu = root->AddComponent<game::UIMenu>();
    auto* actions = root->AddComponent<game::UIButton>();
    root->AddComponent<engine::Animator>()->SetController(HomeController());
    engine::Transform* page = root->transform();

    BuildSettings(*menu, *actions, page);
    // Beside the settings button, clear of the coin counter in the top-right corner.
    engine::Image* level = AddPanel(page, "LevelPanel");
    Place(level->gameObject(), {0, 1}, {190, kBarHeight}, {kMargin + kButtonSize + kGap, -kMargin});
    menu->currentLevel = AddLabel(level->transform(), "CurrentLevel", "LEVEL 1", kTextButton);
    BuildProgressionStrip(*menu, page);
    BuildStatCounters(*menu, page);
    BuildShopButton(*menu, page);
    BuildPurchaseButton(*actions, page);
    BuildPlayButton(*menu, *actions, page);
    BuildDragHint(*menu, page);
}

}  // namespace content
