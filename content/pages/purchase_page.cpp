/*
 * Builds the purchase page: two carousels of locked or unlocked items, a back button, a coin
 * counter and a video offer for free coins. The looks come from two tables; a row becomes a card
 * with an ItemInfo, its picture is put together from simple sprites, and the cards of a carousel
 * are laid out once they are all in place. UIPurchase receives both carousels, which start
 * switched off, and the coin counter, while clicks go to the UIButton on the same root. The order
 * of building is also the order of drawing: backdrop first, offer panel last.
 */
#include "content/pages/purchase_page.h"

#include <string>
#include <vector>

#include "content/pages/ui_sprites.h"
#include "content/pages/ui_style.h"
#include "content/pages/video_offer_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "game/economy/item_info.h"
#include "game/economy/purchase_manager.h"
#include "game/economy/ui_purchase_page_currency.h"
#include "game/foundation/constant.h"
#include "game/screens/scroll_snap_layout_group.h"
#include "game/screens/ui_button.h"
#include "game/screens/ui_panel_switch.h"
#include "game/screens/ui_purchase.h"
#include "game/screens/ui_video_offer.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UIFactory;
using engine::Vector2;

constexpr float kItemWidth = 84;  // an item at rest; the centred one is twice as large
constexpr float kItemHeight = 100;
// Wide enough for the enlarged centre item: at twice its size it reaches 84 from the centre, and
// its neighbour begins at 176 - 42 = 134.
constexpr float kItemSpacing = 176;
// The centred item is 200 high, which leaves 45 above and below it in the band.
constexpr float kCarouselHeight = 290;
constexpr float kHeadingHeight = 44;
constexpr float kCharactersTop = -(kMargin + kBarHeight + 40);
// Below the character heading and its band, with a gap of 40.
constexpr float kSticksTop = kCharactersTop - kHeadingHeight - kCarouselHeight - 40;

const Color kCardColor{0.16f, 0.2f, 0.3f, 1};
const Color kLockShade{0.02f, 0.03f, 0.06f, 0.6f};
const Color kBandColor{0.1f, 0.13f, 0.2f, 1};
const Color kDark{0.08f, 0.08f, 0.1f, 1};

enum class Topper { Antenna, Horns, Crest, Ears, None, Dome };
enum class Eyes { Two, Visor, One };

// One row of the character table, read by BuildCharacterLook. The body colour goes to the torso
// and head, the accent to the arms, the chest and most of the toppers.
struct CharacterLook {
    Color body, accent;
    Vector2 torso;  // torso size in item units
    bool roundHead;
    Eyes eyes;
    Topper topper;
};

// Six robots told apart by colour, build, head and what they wear on it.
const CharacterLook kCharacters[] = {
    {{0.3f, 0.6f, 1.f, 1}, {1.f, 0.85f, 0.3f, 1}, {44, 34}, false, Eyes::Two, Topper::Antenna},
    {{0.95f, 0.32f, 0.3f, 1}, {0.78f, 0.8f, 0.86f, 1}, {56, 38}, false, Eyes::Visor, Topper::Horns},
    {{0.35f, 0.85f, 0.45f, 1}, {0.95f, 0.95f, 0.95f, 1}, {36, 30}, true, Eyes::One, Topper::None},
    {{1.f, 0.7f, 0.2f, 1}, {0.3f, 0.15f, 0.05f, 1}, {50, 40}, false, Eyes::Two, Topper::Crest},
    {{0.7f, 0.45f, 0.95f, 1}, {0.3f, 0.95f, 0.95f, 1}, {40, 36}, true, Eyes::Visor, Topper::Ears},
    {{0.85f, 0.87f, 0.9f, 1}, {0.95f, 0.3f, 0.5f, 1}, {46, 32}, true, Eyes::Two, Topper::Dome},
};

// One row of the stick table, read by BuildStickLook.
struct StickLook {
    Color base, knob;
    float knobSize;  // share of the base's diameter
    bool ringBase;   // a ring rather than a filled disc
};

// Six sticks: base colour and kind, knob colour and size.
const StickLook kSticks[] = {
    {{1, 1, 1, 0.9f}, {1, 1, 1, 1}, 0.5f, true},
    {{0.3f, 0.6f, 1.f, 1}, {1.f, 0.85f, 0.3f, 1}, 0.45f, true},
    {{0.95f, 0.32f, 0.3f, 0.85f}, {1.f, 0.85f, 0.3f, 1}, 0.6f, false},
    {{0.35f, 0.85f, 0.45f, 1}, {0.95f, 0.95f, 0.95f, 1}, 0.35f, true},
    {{0.7f, 0.45f, 0.95f, 0.85f}, {0.3f, 0.95f, 0.95f, 1}, 0.5f, false},
    {{1.f, 0.55f, 0.15f, 1}, {0.1f, 0.1f, 0.12f, 1}, 0.55f, true},
};

// One centred part of a drawing. It lets touches through, so a tap on the picture reaches the card
// underneath. Rounded panels are sliced to keep their corners at small sizes; the test reads the
// image's sprite because the parameter has been moved from.
engine::Image* Piece(engine::Transform* parent, const char* name, engine::SpritePtr sprite, Color color,
                     Vector2 size, Vector2 offset) {
    engine::Image* image = UIFactory::CreateImage(name, parent, std::move(sprite));
    if (image->sprite == RoundedPanelSprite()) image->type = engine::Image::Type::Sliced;
    image->color = color;
    image->raycastTarget = false;
    Place(image->gameObject(), {0.5f, 0.5f}, size, offset);
    return image;
}

// A robot standing in the item, feet at the bottom (item units: 84 x 100 around the centre).
void BuildCharacterLook(engine::Transform* look, const CharacterLook& c) {
    // Built upwards from the top of the legs, so a taller torso lifts the head and the feet stay
    // put. For the first robot, with a torso 34 high: the torso's centre is -22 + 17 = -5 and the
    // head's is -5 + 17 + 13 = 25, where 13 is half the head's height, so the head rests on the
    // torso.
    const float legTop = -22, torsoY = legTop + c.torso.y / 2, headY = torsoY + c.torso.y / 2 + 13;
    // The legs run from -44 to -20 and so reach 2 into the torso, which is drawn later and hides
    // the joint.
    Piece(look, "LegLeft", RoundedPanelSprite(), kDark, {10, 24}, {-c.torso.x / 4, legTop - 10});
    Piece(look, "LegRight", RoundedPanelSprite(), kDark, {10, 24}, {c.torso.x / 4, legTop - 10});
    // An arm is 8 wide and centred 6 outside the torso, which leaves a slit of 2. The widest
    // torso, 56, puts the arm's outer edge at 28 + 10 = 38, still inside the item's half width of
    // 42.
    Piece(look, "ArmLeft", RoundedPanelSprite(), c.accent, {8, c.torso.y * 0.8f},
          {-c.torso.x / 2 - 6, torsoY});
    Piece(look, "ArmRight", RoundedPanelSprite(), c.accent, {8, c.torso.y * 0.8f},
          {c.torso.x / 2 + 6, torsoY});
    Piece(look, "Torso", RoundedPanelSprite(), c.body, c.torso, {0, torsoY});
    Piece(look, "Chest", DiscSprite(), c.accent, {10, 10}, {0, torsoY});
    Piece(look, "Head", c.roundHead ? DiscSprite() : RoundedPanelSprite(), c.body, {28, 26}, {0, headY});
    // Drawn after the head so that the eyes lie on it; 1 above its centre.
    switch (c.eyes) {
        case Eyes::Two:
            Piece(look, "EyeLeft", DiscSprite(), kDark, {7, 7}, {-6, headY + 1});
            Piece(look, "EyeRight", DiscSprite(), kDark, {7, 7}, {6, headY + 1});
            break;
        case Eyes::Visor:
            Piece(look, "Visor", RoundedPanelSprite(), kDark, {22, 7}, {0, headY + 1});
            break;
        case Eyes::One:
            Piece(look, "Eye", DiscSprite(), kDark, {12, 12}, {0, headY + 1});
            break;
    }
    // The head's upper edge. Toppers are placed from here and overlap the head a little so that no
    // gap shows, apart from the ears, which are placed from the head's centre.
    const float top = headY + 13;
    switch (c.topper) {
        case Topper::Antenna:
            Piece(look, "Antenna", RoundedPanelSprite(), kDark, {3, 10}, {0, top + 4});
            Piece(look, "AntennaTip", DiscSprite(), c.accent, {7, 7}, {0, top + 10});
            break;
        case Topper::Horns:
            Piece(look, "HornLeft", RoundedPanelSprite(), c.accent, {5, 12}, {-10, top + 3});
            Piece(look, "HornRight", RoundedPanelSprite(), c.accent, {5, 12}, {10, top + 3});
            break;
        case Topper::Crest:
            Piece(look, "Crest", RoundedPanelSprite(), c.accent, {8, 12}, {0, top + 3});
            break;
        case Topper::Ears:
            Piece(look, "EarLeft", DiscSprite(), c.accent, {9, 9}, {-15, headY + 6});
            Piece(look, "EarRight", DiscSprite(), c.accent, {9, 9}, {15, headY + 6});
            break;
        case Topper::Dome:
            // Centred on the head's upper edge and translucent, so the lower half shows the head
            // through it.
            Piece(look, "Dome", DiscSprite(), Color(0.6f, 0.9f, 1.f, 0.6f), {22, 14}, {0, top});
            break;
        case Topper::None:
            break;
    }
}

// A stick seen from above: its base and its knob.
void BuildStickLook(engine::Transform* look, const StickLook& s) {
    constexpr float kBase = 64;
    Piece(look, "Base", s.ringBase ? RingSprite() : DiscSprite(), s.base, {kBase, kBase}, {0, 0});
    // The knob is a share of the base: 0.5 gives a disc 32 across on the base of 64.
    Piece(look, "Knob", DiscSprite(), s.knob, {kBase * s.knobSize, kBase * s.knobSize}, {0, 0});
}

// One carousel item: a card button named by the id, its look, its lock; ItemInfo under the list's key.
GameObject* BuildItem(engine::Transform* content, const std::string& id, std::string_view key) {
    engine::Button* card = UIFactory::CreateButton(id, content, RoundedPanelSprite());
    auto* image = card->gameObject()->GetComponent<engine::Image>();
    image->type = engine::Image::Type::Sliced;
    image->color = kCardColor;
    // Every card starts at the centre of the content; LayOutItems spreads them out later.
    Place(card->gameObject(), {0.5f, 0.5f}, {kItemWidth, kItemHeight}, {0, 0});

    // Must stay the card's first child: BuildPurchasePage fetches it with GetChild(0) to draw the
    // robot or stick into it.
    GameObject* look = UIFactory::CreateObject("Look", card->transform());
    Stretch(look);

    // Created after the look, so the shade and the padlock cover the picture.
    engine::Image* lock = AddPanel(card->transform(), "Lock", kLockShade);
    Stretch(lock->gameObject());
    Piece(lock->transform(), "Padlock", PadlockIcon(), kTextWhite, {34, 34}, {0, 0});
    // The price is turned into text once, here, from the purchase manager's constant, so the label
    // follows a change of that constant.
    engine::Text* price = AddLabel(lock->transform(), "Price",
                                   std::to_string(game::PurchaseManager::kItemPrice), kTextSmall, kCoinGold);
    // Runs from -49 to -23, just inside the card's lower edge at -50 and 6 below the padlock.
    Place(price->gameObject(), {0.5f, 0.5f}, {kItemWidth, 26}, {0, -36});
    lock->gameObject()->SetActive(false);

    // Ties the card to its data: the list's key says which kind of item it is, the locker is the
    // object that covers a locked item, and the holder is the parent of the look.
    auto* info = card->gameObject()->AddComponent<game::ItemInfo>();
    info->key = std::string(key);
    info->locker = lock->gameObject();
    info->holder = look->transform();
    card->onClick.AddPersistentListener(info, &game::ItemInfo::Select);
    return card->gameObject();
}

// A carousel band across the page, switched off (the page switches it on once it has its position).
game::ScrollSnapLayoutGroup* BuildCarousel(engine::Transform* page, const std::string& name,
                                           const std::string& heading, float top) {
    engine::Text* title = AddLabel(page, name + "Heading", heading, kTextButton, kTextWhite);
    Place(title->gameObject(), {0.5f, 1}, {540 - 2 * kMargin, kHeadingHeight}, {0, top});

    engine::Image* band = UIFactory::CreateImage(name, page, RoundedPanelSprite());
    band->type = engine::Image::Type::Sliced;
    band->color = kBandColor;  // also takes the drags
    // Pivot at its middle: the items are laid out about the band's centre.
    engine::RectTransform* rect =
        Place(band->gameObject(), {0.5f, 1}, {540 - 2 * kMargin, kCarouselHeight}, {0, top - kHeadingHeight});
    // Moving the pivot from the top to the middle would shift the band, so its position goes down
    // by half its height, 145, and the band stays where it was placed.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, top - kHeadingHeight - kCarouselHeight / 2});

    // The content and the centre mark are points without size in the middle of the band. The
    // content moves with the drag, while the mark stays with the band as the fixed place to
    // compare items with.
    GameObject* content = UIFactory::CreateObject("PutItemsUnderThisObject", band->transform());
    Place(content, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* centre = UIFactory::CreateObject("CenterTransform", band->transform());
    Place(centre, {0.5f, 0.5f}, {0, 0}, {0, 0});

    auto* view = band->gameObject()->AddComponent<engine::ScrollRect>();
    view->content = static_cast<engine::RectTransform*>(content->transform());
    view->horizontal = true;
    view->vertical = false;
    // The content has no size that could limit the scrolling, so the movement is left
    // unrestricted, and without inertia the view adds no glide of its own after a drag.
    view->movementType = engine::ScrollRect::MovementType::Unrestricted;
    view->inertia = false;

    auto* group = band->gameObject()->AddComponent<game::ScrollSnapLayoutGroup>();
    group->spacing = kItemSpacing;
    group->scrollPanel = view->content;
    group->putItemsUnderThisObject = content;
    group->centerTransform = centre->transform();
    // Last, once the view and the group have their references.
    band->gameObject()->SetActive(false);
    return group;
}

// The items laid out as the carousel will lay them, so the page can find an item's place before it is on.
void LayOutItems(game::ScrollSnapLayoutGroup& group) {
    group.SetItems();
    group.SetHorizontalSpacing();
}

// Back to the assembly screen, as the Back key does.
void BuildBackButton(game::UIButton& actions, engine::Transform* page) {
    engine::Button* back = AddTextButton(page, "BackButton", "<", kNeutral, {0, 1}, {kBarHeight, kBarHeight},
                                         {kMargin, -kMargin});
    back->onClick.AddPersistentListener(&actions, &game::UIButton::Back);
}

// Under the carousels: the coin video offer, a panel over the page that goes once the video is granted,
// declined or the offer has run out.
void BuildFreeCoins(game::UIButton& actions, engine::Transform* page) {
    engine::Button* open =
        AddTextButton(page, "FreeCoinsButton", "FREE COINS", kVideo, {0.5f, 0}, {300, 76}, {0, kMargin + 24});
    auto* label = static_cast<engine::RectTransform*>(open->transform()->Find("Label"));
    // The label gives up 48 on the left to the icon, which moves the middle of its text 24 to the
    // right.
    if (label) label->SetOffsetMin({48, 0});
    engine::Image* icon = UIFactory::CreateImage("Icon", open->transform(), PlayIcon());
    icon->raycastTarget = false;
    Place(icon->gameObject(), {0, 0.5f}, {40, 40}, {24, 0});

    GameObject* panel = UIFactory::CreateObject("VideoOffer", page);
    game::UIVideoOffer* offer = BuildVideoOfferPanel(panel);
    panel->SetActive(false);
    // The switch sits on the button and not on the panel, so it stays active while the panel is
    // off and can bring it back.
    auto* shows = open->gameObject()->AddComponent<game::UIPanelSwitch>();
    shows->panel = panel;
    open->onClick.AddPersistentListener(&actions, &game::UIButton::PlayButtonSound);
    open->onClick.AddPersistentListener(shows, &game::UIPanelSwitch::Show);
    // The coins hang on the finished event alone; a video that is not finished, or an offer that
    // is closed, merely hides the panel. This listener is added before the one that hides.
    offer->onVideoFinished.AddPersistentListener(&actions, &game::UIButton::GiveCoin);
    // Goes over pointers, so the listeners land on the offer's own events and not on copies.
    for (auto* closes : {&offer->onVideoFinished, &offer->onVideoNotFinished, &offer->onClosed})
        closes->AddPersistentListener(shows, &game::UIPanelSwitch::Hide);
}

}  // namespace

void BuildPurchasePage(GameObject* root) {
    // The first child, so everything else on the page is drawn over it.
    engine::Image* backdrop = UIFactory::CreateImage("Backdrop", root->transform());
    Stretch(backdrop->gameObject());
    backdrop->color = kPageFace;  // the page covers the assembly screen behind it

    auto* page = root->AddComponent<game::UIPurchase>();
    auto* actions = root->AddComponent<game::UIButton>();
    BuildBackButton(*actions, root->transform());

    game::ScrollSnapLayoutGroup* characters =
        BuildCarousel(root->transform(), "CharactersCarousel", "CHARACTERS", kCharactersTop);
    // The id comes from the row's index, char0 to char5, so moving a row gives its look to another
    // id; a new row at the end adds an item and leaves the others as they are.
    for (size_t i = 0; i < std::size(kCharacters); ++i) {
        GameObject* item = BuildItem(characters->scrollPanel.get(), "char" + std::to_string(i),
                                     game::CONSTANT::CHARACTER_TEMPLATE_KEY);
        BuildCharacterLook(item->transform()->GetChild(0), kCharacters[i]);
    }
    // After the loop, so that the layout covers every character.
    LayOutItems(*characters);
    page->playerGroup = characters;

    game::ScrollSnapLayoutGroup* sticks =
        BuildCarousel(root->transform(), "SticksCarousel", "STICKS", kSticksTop);
    // The same steps as for the characters, with stick0 to stick5 and the sticks' own key, so the
    // two lists stay apart.
    for (size_t i = 0; i < std::size(kSticks); ++i) {
        GameObject* item = BuildItem(sticks->scrollPanel.get(), "stick" + std::to_string(i),
                                     game::CONSTANT::STICK_TEMPLATE_KEY);
        BuildStickLook(item->transform()->GetChild(0), kSticks[i]);
    }
    LayOutItems(*sticks);
    page->stickGroup = sticks;

    // The counter shakes about x = 0, so it sits in a root that fills the page.
    GameObject* coinRoot = UIFactory::CreateObject("CoinRoot", root->transform());
    Stretch(coinRoot);
    engine::Text* label = AddCoinCounter(coinRoot->transform(), "PurchaseCoins", {-kMargin, -kMargin});
    // The label serves two owners: the currency component on it, which writes the amount, and the
    // page, which also keeps the root around it.
    label->gameObject()->AddComponent<game::UIPurchasePageCurrency>()->currencyText = label;
    page->coinRoot = coinRoot->transform();
    page->currency = label;
    BuildFreeCoins(*actions, root->transform());  // last: its panel covers the page
}

}  // namespace content
