/*
 * Builds the fight page by filling one UIGamePlay with the objects it works on. BuildGamePlayPage
 * adds that component and a UIButton to the root, then hands both the page and the root's
 * transform to a helper for each part of the HUD; a helper creates its objects, places them
 * against an edge of the screen and stores the ones the page needs in its fields. The score is the
 * exception: its panel carries components of its own and leaves the page's fields alone. The
 * UIButton has to be on the root before the boost button is built, since that button looks it up
 * there.
 */
#include "content/pages/game_play_page.h"

#include <string>

#include "content/pages/ui_sprites.h"
#include "content/pages/ui_style.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"
#include "game/control/game_joystick.h"
#include "game/screens/ui_button.h"
#include "game/screens/ui_game_play.h"
#include "game/screens/ui_game_play_score.h"
#include "game/screens/ui_score.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::UIFactory;
using engine::Vector2;

// A thumb's reach at 540 x 960: the handle is half the base.
constexpr float kStickDiameter = 200;
constexpr float kStickBottom = 56;
constexpr float kBoostButtonSize = 92;  // right of the handle's reach
constexpr float kBoostTop = -(kMargin + kBarHeight + 16);
// Down past the boost bar: 40 is the height BuildBoost gives that bar and 20 is the gap, so a
// taller bar there needs the same change here.
constexpr float kDuelTop = kBoostTop - 40 - 20;

// A horizontal fill bar (back panel and fill image) at a place in parent; returns the fill.
Image* FillBar(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 at,
               Color fillColor, int origin) {
    // The back panel carries the size and the place, and the fill stretches inside it with a rim
    // of 4 on each side. Only the fill is returned; a caller that wants the whole bar goes up to
    // its parent, as BuildBoost does.
    Image* back = AddPanel(parent, name, kBarBack);
    Place(back->gameObject(), anchor, size, at);
    Image* fill = UIFactory::CreateImage(name + "Fill", back->transform());
    Stretch(fill->gameObject());
    auto* rect = static_cast<engine::RectTransform*>(fill->transform());
    rect->SetOffsetMin({4, 4});
    rect->SetOffsetMax({-4, -4});
    // A filled image is cut by its fill amount and keeps its rect, so the rim stays even at any
    // level; the origin is the end that stays covered as the amount falls.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = origin;
    fill->color = fillColor;
    fill->raycastTarget = false;
    return fill;
}

void BuildRank(game::UIGamePlay& page, engine::Transform* root) {
    Image* panel = AddPanel(root, "RankPlacePanel");
    Place(panel->gameObject(), {0, 1}, {150, kBarHeight}, {kMargin, -kMargin});
    engine::Text* caption = AddLabel(panel->transform(), "Caption", "RANK", kTextSmall, kAccent);
    // The anchors split the panel at its middle, caption to the left and number to the right, so
    // both follow a change of the panel's width.
    static_cast<engine::RectTransform*>(caption->transform())->SetAnchors({0, 0}, {0.5f, 1});
    engine::Text* rank = AddLabel(panel->transform(), "PlayerRankText", "1", kTextButton);
    static_cast<engine::RectTransform*>(rank->transform())->SetAnchors({0.5f, 0}, {1, 1});
    page.rankPlacePanel = panel->gameObject();
    page.playerRankText = rank;

    auto* sparks =
        UIFactory::CreateObject("RankParticle", panel->transform())->AddComponent<engine::ParticleSystem>();
    sparks->main.loop = false;
    sparks->main.playOnAwake = false;
    sparks->main.duration = 0.5f;
    sparks->main.startLifetime = 0.4f;
    sparks->main.startSize = 6;
    sparks->main.startColor = kCoinGold;
    // With no steady rate the burst is the one source of particles, and with looping and play on
    // awake off nothing shows until the system is played.
    sparks->emission.rateOverTime = 0;
    sparks->emission.bursts = {{0, 12, 1, 0.01f}};
    page.rankParticle = sparks;
}

void BuildBoost(game::UIGamePlay& page, engine::Transform* root) {
    page.boostFillupImage = FillBar(root, "BoostPanel", {0.5f, 1}, {300, 40}, {0, kBoostTop}, kAccent,
                                    static_cast<int>(Image::OriginHorizontal::Left));
    // The meter starts empty.
    page.boostFillupImage->SetFillAmount(0);
    // FillBar hands back the inner fill, so the panel to tint, label and show or hide is its
    // parent.
    engine::GameObject* panel = page.boostFillupImage->transform()->parent()->gameObject();
    panel->GetComponent<Image>()->color = kHudShade;  // a panel of the top row, like the counters
    AddLabel(panel->transform(), "Label", "BOOST", kTextSmall);
    page.boostPanel = panel;

    engine::Button* button = UIFactory::CreateButton("BoostButton", root, DiscSprite());
    button->gameObject()->GetComponent<Image>()->color = kAccent;
    // Lifted by (200 - 92) / 2 = 54 above the stick's bottom edge, to 110, so the button and the
    // stick share one centre line, 156 above the bottom of the page.
    Place(button->gameObject(), {1, 0}, {kBoostButtonSize, kBoostButtonSize},
          {-kMargin, kStickBottom + (kStickDiameter - kBoostButtonSize) / 2});
    AddLabel(button->transform(), "Label", "BOOST", kTextSmall);
    // Needs the UIButton that BuildGamePlayPage puts on the root before it calls this.
    button->onClick.AddPersistentListener(root->gameObject()->GetComponent<game::UIButton>(),
                                          &game::UIButton::DoBoost);
    page.boostButton = button->gameObject();
}

void BuildStick(game::UIGamePlay& page, engine::Transform* root) {
    auto* stick = UIFactory::CreateJoystick<game::GameJoystick>("Joystick", root, kStickDiameter,
                                                                DiscSprite(), DiscSprite());
    Place(stick->gameObject(), {0.5f, 0}, {kStickDiameter, kStickDiameter}, {0, kStickBottom});
    // A dark base with a white rim and handle reads on light and dark arenas alike.
    stick->background->gameObject()->GetComponent<Image>()->color = Color(0.05f, 0.07f, 0.12f, 0.45f);
    stick->handle->gameObject()->GetComponent<Image>()->color = Color(1, 1, 1, 0.9f);
    Image* rim = UIFactory::CreateImage("Rim", stick->background->transform(), RingSprite());
    Stretch(rim->gameObject());
    rim->transform()->SetAsFirstSibling();  // under the handle
    rim->color = Color(1, 1, 1, 0.6f);
    rim->raycastTarget = false;
    page.joystick = stick;
}

engine::GameObject* Hint(engine::Transform* root, const std::string& name, const std::string& text, float y,
                         Vector2 size, int fontSize) {
    Image* hint = AddPanel(root, name);
    Place(hint->gameObject(), {0.5f, 0}, size, {0, y});
    AddLabel(hint->transform(), "Label", text, fontSize, kCoinGold);
    return hint->gameObject();
}

// Pictures at the ends, each robot's bar beside its own picture.
void BuildDuel(game::UIGamePlay& page, engine::Transform* root) {
    Image* panel = AddPanel(root, "BossFightPanel");
    Place(panel->gameObject(), {0.5f, 1}, {492, 88}, {0, kDuelTop});
    auto picture = [&](const char* name, float anchorX, float x) {
        Image* image = UIFactory::CreateImage(name, panel->transform(), DiscSprite());
        Place(image->gameObject(), {anchorX, 0.5f}, {68, 68}, {x, 0});
        image->preserveAspect = true;
        image->raycastTarget = false;
        return image;
    };
    page.playerImage = picture("PlayerImage", 0, 10);
    page.opponentPlayerImage = picture("OpponentPlayerImage", 1, -10);
    // A picture ends 10 + 68 = 78 in from its side and the bar runs from 88 to 238; the mirrored
    // pair leaves 492 - 2 * 238 = 16 between the bars. The fill origins are the outer ends, so a
    // bar that loses health shrinks towards its own picture.
    page.playerHealthFill = FillBar(panel->transform(), "PlayerHealth", {0, 0.5f}, {150, 28}, {88, 0}, kGood,
                                    static_cast<int>(Image::OriginHorizontal::Left));
    page.opponentHealthFill = FillBar(panel->transform(), "OpponentHealth", {1, 0.5f}, {150, 28}, {-88, 0},
                                      kBad, static_cast<int>(Image::OriginHorizontal::Right));
    AddLabel(panel->transform(), "Versus", "VS", kTextBody, kAccent);
    page.bossFightPanel = panel->gameObject();
}

}  // namespace

// The score at the top centre: a ring icon kept left of the growing number.
void BuildScore(engine::Transform* root) {
    Image* panel = AddPanel(root, "ScorePanel");
    Place(panel->gameObject(), {0.5f, 1}, {150, kBarHeight}, {0, -kMargin});
    GameObject* holder = UIFactory::CreateObject("Score", panel->transform());
    // A point without size, 40 right of the panel's centre, that the number and the icon are both
    // measured from.
    Place(holder, {0.5f, 0.5f}, {0, 0}, {40, 0});
    engine::Text* value = AddLabel(holder->transform(), "CurrentScoreText", "0", kTextButton);
    value->alignment = engine::TextAnchor::MiddleRight;
    value->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    auto* rect = static_cast<engine::RectTransform*>(value->transform());
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With the pivot on the right edge, right alignment and overflow, the last digit stays at the
    // holder and a longer number grows to the left.
    rect->SetPivot({1, 0.5f});
    rect->SetSizeDelta({200, 44});
    rect->SetAnchoredPosition({0, 0});
    Image* icon = UIFactory::CreateImage("ScoreIcon", holder->transform(), RingSprite());
    icon->color = kAccent;
    icon->raycastTarget = false;
    // The icon is 28 wide and centred at -34, so it ends 20 short of the holder: room for a short
    // number until the icon is moved further.
    Place(icon->gameObject(), {0.5f, 0.5f}, {28, 28}, {-34, 0});

    auto* score = panel->gameObject()->AddComponent<game::UIGamePlayScore>();
    score->currentScoreText = value;
    auto* follow = holder->AddComponent<game::UIScore>();
    follow->icon = icon->transform();
    follow->text = value;
    follow->textSize = 17;
}

void BuildGamePlayPage(engine::GameObject* root) {
    auto* page = root->AddComponent<game::UIGamePlay>();
    // Added before the helpers run, because BuildBoost fetches it from the root to wire its
    // button.
    root->AddComponent<game::UIButton>();
    engine::Transform* t = root->transform();
    BuildRank(*page, t);
    BuildScore(t);
    BuildBoost(*page, t);
    BuildDuel(*page, t);
    BuildStick(*page, t);
    // Clear of the handle at full deflection (it travels one base radius and is half the base wide).
    const float above = kStickBottom + kStickDiameter + kStickDiameter / 4 + 16;
    page->loopTutorial =
        Hint(t, "LoopTutorial", "DRAG TO STEER, LET GO TO FIRE", above, {440, 52}, kTextBody);
    // The lower hint starts at 56 + 200 + 50 + 16 = 322 and is 52 high, so it ends at 374; 80
    // further up, at 402, this one clears it by 28 and both can show at once.
    page->tapTapTutorial = Hint(t, "TapTapTutorial", "TAP TAP TAP!", above + 80, {300, 72}, kTextTitle);
}

}  // namespace content
