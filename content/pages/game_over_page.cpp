/*
 * Builds the page shown at the end of a level and hands its parts to a UIGameOver component.
 * BuildGameOverPage adds that component, then lets one helper per area create objects and store
 * them in its fields. Presses go to a UIButton component on the same root, which therefore has to
 * exist before the retry button and the offers are wired. Parts that depend on the outcome start
 * switched off or empty and wait for the page's logic. Creation order is also drawing order, so
 * the hosted gift panel is made last to cover the rest.
 */
#include "content/pages/game_over_page.h"

#include <string>

#include "content/pages/character_gift_panel.h"
#include "content/pages/ui_sprites.h"
#include "content/pages/ui_style.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"
#include "game/foundation/simple_rotation.h"
#include "game/screens/ui_button.h"
#include "game/screens/ui_game_over.h"
#include "game/screens/ui_game_over_score.h"
#include "game/screens/ui_panel_switch.h"
#include "game/services/ui_character_gift.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::UIFactory;
using engine::Vector2;

const Color kBackdrop{0.03f, 0.04f, 0.08f, 0.62f};
const Color kConfetti[] = {{1.f, 0.84f, 0.25f, 1},
                           {0.35f, 0.9f, 0.45f, 1},
                           {0.2f, 0.62f, 0.95f, 1},
                           {0.95f, 0.3f, 0.5f, 1},
                           {1.f, 0.55f, 0.15f, 1}};

// From the top: banner, gift-box bar; the coin panel about the middle; offers and retry at the bottom.
constexpr float kBannerTop = -(kMargin + kBarHeight + 20);
// The banner is 110 high, so a step of 130 leaves 20 between it and the gift bar.
constexpr float kGiftTop = kBannerTop - 130;
constexpr float kCoinPanelY = -30;
constexpr float kOffersBottom = 124;
// The offer boxes are 108 high, which leaves 8 of room; change this together with kSize in
// BuildOffers.
constexpr float kScoreGap = 116;  // the offers' height and a little room

// Makes an image that takes no presses and has no place yet, so the caller has to follow up with
// Place or Stretch. Without a sprite it is a flat rectangle.
Image* Plain(engine::Transform* parent, const std::string& name, Color color,
             engine::SpritePtr sprite = nullptr) {
    Image* image = UIFactory::CreateImage(name, parent, std::move(sprite));
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The win and the failed banner share one spot and both are returned switched on, so it is up to
// the page to show just the one that applies.
GameObject* Banner(engine::Transform* root, const std::string& name, const std::string& caption,
                   Color color) {
    Image* panel = AddPanel(root, name);
    Place(panel->gameObject(), {0.5f, 1}, {460, 110}, {0, kBannerTop});
    AddLabel(panel->transform(), "Label", caption, kTextTitle, color);
    return panel->gameObject();
}

// Coloured pieces scattered about the win banner.
GameObject* Confetti(engine::Transform* root) {
    GameObject* confetti = UIFactory::CreateObject("Confetti", root);
    Stretch(confetti);
    constexpr int kPieces = 26;
    for (int i = 0; i < kPieces; ++i) {
        // 37 and 26 have no common factor, so each piece gets a height of its own: the first four
        // values of i give 0, 11, 22 and 7 twenty-sixths. A piece count divisible by 37 would put
        // them all at one height.
        const float u = static_cast<float>((i * 37) % kPieces) / kPieces;  // spread without a pattern
        // Spreads the pieces evenly from -250 to 250, which is 20 apart for 26 pieces. The
        // division needs kPieces to be at least 2.
        const float x = -250 + 500.f * i / (kPieces - 1);
        const float y = kBannerTop + 40 - 170 * u;
        Image* piece = Plain(confetti->transform(), "Piece", kConfetti[i % 5]);
        // Every third piece is narrow and upright, the others are wide and flat.
        Place(piece->gameObject(), {0.5f, 1}, {i % 3 == 0 ? 8.f : 14.f, i % 3 == 0 ? 18.f : 7.f}, {x, y});
        // Starting angles are scattered the same way: 0, 53, 106, 159, then 212 wraps to 32.
        piece->transform()->SetLocalEulerAngles({0, 0, static_cast<float>((i * 53) % 180)});
        // Pieces tumble both ways at their own pace.
        piece->gameObject()->AddComponent<game::SimpleRotation>()->rotationSpeed =
            (i % 2 == 0 ? 1.f : -1.f) * (90.f + static_cast<float>((i * 29) % 120));
    }
    // Stays hidden until it is switched on through page.confettiParticle.
    confetti->SetActive(false);
    return confetti;
}

// The closed box with its lid and ribbon, the part picture in its place and the glow behind it.
void BuildGiftBox(game::UIGameOver& page, engine::Transform* root) {
    Image* panel = AddPanel(root, "ChaseBoxPanel");
    Place(panel->gameObject(), {0.5f, 1}, {460, 118}, {0, kGiftTop});
    page.chaseBoxPanel = panel->gameObject();
    engine::Transform* t = panel->transform();

    // Made before the box and the part picture so that it shines from behind them.
    GameObject* glow = UIFactory::CreateObject("Glow", t);
    Place(glow, {0, 0.5f}, {150, 150}, {-6, 0});
    for (int ring = 0; ring < 4; ++ring) {
        Image* layer = Plain(glow->transform(), "Layer", Color(1, 0.9f, 0.5f, 0.16f), DiscSprite());
        Stretch(layer->gameObject());
        // Each disc is 14 smaller on every side than the one before, giving widths of 150, 122, 94
        // and 66. The faint layers add up where they overlap, so the glow is strongest in the
        // middle and fades outwards.
        const float inset = 14.f * ring;
        auto* rect = static_cast<engine::RectTransform*>(layer->transform());
        rect->SetOffsetMin({inset, inset});
        rect->SetOffsetMax({-inset, -inset});
    }
    page.glow = glow;

    Image* box = Plain(t, "SkinBox", kGift, RoundedPanelSprite());
    box->type = Image::Type::Sliced;
    Place(box->gameObject(), {0, 0.5f}, {84, 72}, {27, -8});
    // The lid and ribbon are children of the box and the bow is a child of the lid, so moving or
    // scaling the box takes the whole parcel along.
    Image* lid = Plain(box->transform(), "Lid", Color(0.85f, 0.42f, 0.95f, 1), RoundedPanelSprite());
    lid->type = Image::Type::Sliced;
    Place(lid->gameObject(), {0.5f, 1}, {96, 26}, {0, 18});
    Image* ribbon = Plain(box->transform(), "Ribbon", kCoinGold);
    Place(ribbon->gameObject(), {0.5f, 0.5f}, {14, 72}, {0, 0});
    Image* bow = Plain(lid->transform(), "Bow", kCoinGold, DiscSprite());
    Place(bow->gameObject(), {0.5f, 1}, {28, 28}, {0, 16});
    page.skinBox = box;

    Image* part = Plain(t, "GiftSkin", kTextWhite, DiscSprite());
    // The x values line up the centres: taken as left edges, glow -6 + 75, box 27 + 42, picture 21
    // + 48 and burst 64 + 5 all come to 69. Moving one means moving the others.
    Place(part->gameObject(), {0, 0.5f}, {96, 96}, {21, 0});
    // Fits pictures of other proportions into the square without distorting them.
    part->preserveAspect = true;
    page.giftSkin = part;

    auto* burst = UIFactory::CreateObject("BoxOpenParticle", t)->AddComponent<engine::ParticleSystem>();
    Place(burst->gameObject(), {0, 0.5f}, {10, 10}, {64, 0});
    burst->main.loop = false;
    burst->main.playOnAwake = false;
    burst->main.duration = 0.5f;
    burst->main.startLifetime = 0.6f;
    burst->main.startSize = 8;
    burst->main.startColor = kCoinGold;
    // No steady flow: when the page plays the effect, its particles come from the burst alone.
    burst->emission.rateOverTime = 0;
    burst->emission.bursts = {{0, 24, 1, 0.01f}};
    page.skinBoxOpenParticleSystem = burst;

    engine::Text* caption = AddLabel(t, "Caption", "NEW PART", kTextBody, kCoinGold);
    Place(caption->gameObject(), {1, 1}, {290, 40}, {-kMargin, -14});
    Image* back = AddPanel(t, "ChaseBoxBar", kBarBack);
    Place(back->gameObject(), {1, 0}, {290, 36}, {-kMargin, 20});
    Image* fill = Plain(back->transform(), "ChaseBoxFill", kAccent);
    Stretch(fill->gameObject());
    auto* rect = static_cast<engine::RectTransform*>(fill->transform());
    // An inset of 4 on each side leaves the bar's back visible as a frame around the fill.
    rect->SetOffsetMin({4, 4});
    rect->SetOffsetMax({-4, -4});
    // In filled mode the image is cut off rather than squeezed: an amount of 0.5 shows its left
    // half. It starts at 0, so the bar is empty until the page sets progress.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = static_cast<int>(Image::OriginHorizontal::Left);
    fill->SetFillAmount(0);
    page.chaseBoxFillupImage = fill;
}

// The coins with the 3x-bonus button under the same parent (so a loss hides both), the countdown ring
// and continue in its place.
void BuildCoinCollectPanel(game::UIGameOver& page, engine::Transform* root) {
    GameObject* panel = UIFactory::CreateObject("CoinCollectPanel", root);
    Place(panel, {0.5f, 0.5f}, {460, 330}, {0, kCoinPanelY});
    page.CoinCollectPanel = panel;
    engine::Transform* t = panel->transform();

    Image* amount = AddPanel(t, "CoinAmount");
    Place(amount->gameObject(), {0.5f, 1}, {300, 96}, {0, 0});
    Image* coin = Plain(amount->transform(), "Coin", kCoinGold, DiscSprite());
    Place(coin->gameObject(), {0, 0.5f}, {56, 56}, {28, 0});
    Image* rim = Plain(coin->transform(), "Rim", Color(0.75f, 0.55f, 0.1f, 1), RingSprite());
    Stretch(rim->gameObject());
    engine::Text* text = AddLabel(amount->transform(), "CoinText", "+0", kTextTitle, kCoinGold);
    // Keeps the number clear of the coin, which takes up 28 + 56 = 84 on the left.
    static_cast<engine::RectTransform*>(text->transform())->SetOffsetMin({84, 0});
    page.CoinCollectPanel_CoinText = text;

    engine::Button* video = AddTextButton(amount->transform(), "WatchAdButton", "3X COINS", kVideo, {0.5f, 0},
                                          {300, 76}, {0, -92});
    auto* label = static_cast<engine::RectTransform*>(video->transform()->Find("Label"));
    // Moves the caption right to make room for the play icon. If the button has no child named
    // Label, the caption simply keeps its place.
    if (label) label->SetOffsetMin({56, 0});
    Image* play = Plain(video->transform(), "Icon", kTextWhite, PlayIcon());
    Place(play->gameObject(), {0, 0.5f}, {44, 44}, {26, 0});
    page.CoinCollectPanel_WatchAd = video;
    // The page keeps both the button and its object, so the two fields have to refer to the same
    // control.
    page.coinVideoButtonl = video->gameObject();

    Image* ring = Plain(t, "LoadingImg", kTextWhite, RingSprite());
    Place(ring->gameObject(), {0.5f, 0}, {96, 96}, {0, 0});
    // A radial fill starting at the top lets the countdown be drawn by changing the fill amount
    // alone.
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = static_cast<int>(Image::Origin360::Top);
    page.CoinCollectPanel_LoadingImg = ring;

    // The ring is 96 high at 0 and this button 84 high at 6, so both are centred at the same
    // height and can take each other's place.
    engine::Button* next =
        AddTextButton(t, "ContinueButton", "CONTINUE", kGood, {0.5f, 0}, {280, 84}, {0, 6});
    page.CoinCollectPanel_ContinueButton = next;
    page.nextButton = next->gameObject();
    // Switched off only after its children are built and stored; the page reaches them through its
    // fields while the panel is hidden.
    panel->SetActive(false);
}

// The gift-box panel over the whole page, switched off; the unlock box shows it and its back button hides
// it again.
game::UIPanelSwitch* HostGiftPanel(engine::Transform* root, GameObject* unlockBox) {
    // Builds a panel of its own directly under the page, using the template's name but not the
    // registered template.
    GameObject* panel = UIFactory::CreateObject(kCharacterGiftPanel, root);
    game::UICharacterGift* gift = BuildCharacterGiftPanel(panel);
    // BuildCharacterGiftPanel leaves the panel switched on, so without this it would cover the
    // page from the start.
    panel->SetActive(false);
    // The switch sits on the unlock box rather than on the panel, so the object that shows the
    // panel is not the one being hidden.
    auto* opener = unlockBox->AddComponent<game::UIPanelSwitch>();
    opener->panel = panel;
    // The builder has already bound this button to UICharacterGift::Back; Hide is added beside it,
    // not in its stead. UIBackButton is set by the builder, so this has to come after it.
    gift->UIBackButton->GetComponent<engine::Button>()->onClick.AddPersistentListener(
        opener, &game::UIPanelSwitch::Hide);
    return opener;
}

// Four offer boxes in a row, each bound to its action: the coin video, the free gift (shown while due),
// the unlock offer opening the gift-box panel, and the social page.
void BuildOffers(game::UIGameOver& page, game::UIButton& actions, engine::Transform* root) {
    // The two member pointers let one loop store each box in its own page field and bind its own
    // action, so a new offer needs a row here and a higher loop limit below.
    struct Offer {
        const char* name;
        const char* caption;
        Color color;
        engine::Ref<GameObject> game::UIGameOver::*field;
        void (game::UIButton::*action)();
    };
    const Offer offers[] = {
        {"WatchAdBox", "FREE\nCOINS", kVideo, &game::UIGameOver::watchAd, &game::UIButton::WatchAd},
        {"FreeGiftBox", "FREE\nGIFT", kGift, &game::UIGameOver::freeGift, &game::UIButton::FreeGift},
        {"UnlockItemBox", "UNLOCK", kAccent, &game::UIGameOver::unlockItem, &game::UIButton::UnlockItem},
        {"FbLikeBox", "LIKE", kGood, &game::UIGameOver::fbLike, &game::UIButton::Like}};
    constexpr float kSize = 108;
    // Centres the row: with p as box size plus gap, the boxes sit at -1.5p, -0.5p, 0.5p and 1.5p.
    // The factor 1.5 holds for four boxes only.
    const float first = -1.5f * (kSize + kGap);
    for (int i = 0; i < 4; ++i) {
        const Offer& offer = offers[i];
        engine::Button* box =
            AddTextButton(root, offer.name, offer.caption, kHudShade, {0.5f, 0}, {kSize, kSize},
                          {first + i * (kSize + kGap), kOffersBottom}, kTextSmall);
        Image* stripe = Plain(box->transform(), "Stripe", offer.color, RoundedPanelSprite());
        stripe->type = Image::Type::Sliced;
        Place(stripe->gameObject(), {0.5f, 0}, {kSize - 16, 10}, {0, 8});
        page.*offer.field = box->gameObject();
        box->onClick.AddPersistentListener(&actions, offer.action);
    }
    // Reads the field the loop has just filled, so this cannot move above it. The unlock box ends
    // up with three listeners: UnlockItem from the table, OpenCharacterGiftPanel, and Show on the
    // panel's switch.
    engine::Button* unlock = page.unlockItem->GetComponent<engine::Button>();
    unlock->onClick.AddPersistentListener(&actions, &game::UIButton::OpenCharacterGiftPanel);
    // This call also creates the gift panel, as the last child of the page so far.
    unlock->onClick.AddPersistentListener(HostGiftPanel(root, page.unlockItem.get()),
                                          &game::UIPanelSwitch::Show);
}

// The level's score over the offers, with a drop shadow (the second current-score label); the page
// writes both when it shows.
void BuildScore(engine::Transform* root) {
    GameObject* holder = UIFactory::CreateObject("Score", root);
    Place(holder, {0.5f, 0}, {260, 40}, {0, kOffersBottom + kScoreGap});
    AddLabel(holder->transform(), "Caption", "SCORE", kTextBody, kAccent)->alignment =
        engine::TextAnchor::MiddleLeft;
    // Made before the main value so that it is drawn underneath, then shifted 2 right and 2 down.
    engine::Text* shadow =
        AddLabel(holder->transform(), "CurrentScoreText2", "", kTextButton, Color(0, 0, 0, 0.6f));
    shadow->alignment = engine::TextAnchor::MiddleRight;
    static_cast<engine::RectTransform*>(shadow->transform())->SetAnchoredPosition({2, -2});
    engine::Text* value = AddLabel(holder->transform(), "CurrentScoreText", "", kTextButton);
    value->alignment = engine::TextAnchor::MiddleRight;
    auto* score = holder->AddComponent<game::UIGameOverScore>();
    // Both labels must show the same text, or the shadow no longer matches; they are empty until
    // the score component writes them.
    score->currentScoreText = value;
    score->currentScoreText2 = shadow;
}

}  // namespace

void BuildGameOverPage(GameObject* root) {
    auto* page = root->AddComponent<game::UIGameOver>();
    engine::Transform* t = root->transform();
    // Only dims what is behind it: as a Plain image it does not stop presses, unlike the gift
    // panel's own backdrop.
    Image* backdrop = Plain(t, "Backdrop", kBackdrop);
    Stretch(backdrop->gameObject());

    page->confettiParticle = Confetti(t);
    page->win = Banner(t, "Win", "LEVEL COMPLETE!", kGood);
    page->failed = Banner(t, "Failed", "LEVEL FAILED", kBad);
    BuildGiftBox(*page, t);
    BuildCoinCollectPanel(*page, t);
    // Added before the retry button and the offers, whose listeners point at it.
    auto* actions = root->AddComponent<game::UIButton>();
    BuildScore(t);

    engine::Button* retry =
        AddTextButton(t, "RetryButton", "RETRY", kBad, {0.5f, 0}, {220, 72}, {0, kMargin});
    // Hidden until the page switches it on through page->retryButton.
    retry->gameObject()->SetActive(false);
    page->retryButton = retry->gameObject();
    retry->onClick.AddPersistentListener(actions, &game::UIButton::Replay);
    BuildOffers(*page, *actions, t);  // last: the gift-box panel covers the page
}

}  // namespace content
