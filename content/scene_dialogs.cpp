/*
 * Creates the scene's dialogs and two service objects in code: the yes/no pop-up, the reward
 * pop-up with its coin variant, the ad service and the navigation with its loading overlay. Each
 * builder makes a root object, adds the game component and fills its fields with what it has just
 * built; showing and hiding is left to that component. The helpers at the top do the repeated work
 * of placing, labelling and boxing. BuildSceneDialogs runs the builders and skips the navigation
 * when an instance already exists.
 */
#include "content/scene_dialogs.h"

#include <memory>
#include <string>

#include "content/pages/ui_sprites.h"
#include "content/pages/ui_style.h"
#include "engine/services/service_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/foundation/dont_destroy.h"
#include "game/screens/navigation.h"
#include "game/screens/pop_up.h"
#include "game/services/ad_service.h"
#include "game/services/incentive_pop_up.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::UIFactory;
using engine::Vector2;

const Color kBackdrop{0, 0, 0, 0};  // faded to 0.7 when open
// Also the caption's box and the height of the dialog's button row, so a change here moves more
// than the buttons.
constexpr Vector2 kButtonSize{180, 72};

// The cast is unchecked, so pass only UI objects, whose transform really is a RectTransform.
RectTransform* RectOf(GameObject* obj) {
    return static_cast<RectTransform*>(obj->transform());
}

// A rectangle of `size` centred on the parent's centre, moved by `offset`.
void Place(GameObject* obj, Vector2 size, Vector2 offset = {0, 0}) {
    RectTransform* rect = RectOf(obj);
    // With both anchors on one point the size delta is the rectangle's actual size; with spread
    // anchors it would be added to the parent's extent.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
}

Text* AddLabel(const std::string& name, Transform* parent, const std::string& text, int size, Vector2 box,
               Vector2 offset, Color color = Color(1, 1, 1, 1)) {
    Text* label = UIFactory::CreateText(name, parent, text);
    Place(label->gameObject(), box, offset);
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = color;
    // Labels never take a press themselves, so one on a button's caption is left to the button's
    // image.
    label->raycastTarget = false;
    return label;
}

// A rounded box with a lighter edge, as the pages' panels: the edge is the box's own image, the face an
// inset child.
GameObject* AddBox(const std::string& name, Transform* parent, Vector2 size) {
    // Returns the edge object, with the face already its first child. Whatever a caller adds to
    // the box later is therefore drawn over the face.
    Image* edge = UIFactory::CreateImage(name, parent, RoundedPanelSprite());
    edge->type = Image::Type::Sliced;
    edge->color = kNeutral;
    Place(edge->gameObject(), size);
    Image* face = UIFactory::CreateImage("Face", edge->transform(), RoundedPanelSprite());
    face->type = Image::Type::Sliced;
    face->color = kBoxFace;
    face->raycastTarget = false;
    // Taking 8 off each dimension of a centred child leaves a rim of 4 on every side: a 460 by 340
    // box gets a 452 by 332 face.
    Place(face->gameObject(), {size.x - 8, size.y - 8});
    return edge->gameObject();
}

// A coloured button with a caption; returns the button, its caption in *caption.
engine::Button* AddButton(const std::string& name, Transform* parent, const std::string& text, Color color,
                          Vector2 offset, Text** caption) {
    engine::Button* button = UIFactory::CreateButton(name, parent, RoundedPanelSprite());
    auto* image = button->gameObject()->GetComponent<Image>();
    image->type = Image::Type::Sliced;
    image->color = color;
    Place(button->gameObject(), kButtonSize, offset);
    Text* label = AddLabel(name + "Text", button->transform(), text, kTextButton, kButtonSize, {0, 0});
    // Callers whose caption stays fixed pass null, as the coin box's close button does.
    if (caption) *caption = label;
    return button;
}

// The service's object stays active; its canvas is what shows and hides.
engine::Canvas* AddCanvas(GameObject* owner, const std::string& name, int order, Image** backdrop) {
    // The backdrop pointer is written without a check, so unlike AddButton's caption it must not
    // be null. The panel is created before any box, which keeps it behind them.
    engine::Canvas* canvas =
        UIFactory::CreateCanvas(name, engine::RenderMode::ScreenSpaceOverlay, owner->transform());
    canvas->sortingOrder = order;
    Image* panel = UIFactory::CreateImage("Panel", canvas->transform());
    Stretch(panel->gameObject());
    panel->color = kBackdrop;  // also takes the presses meant for what lies under the dialog
    *backdrop = panel;
    return canvas;
}

// Both boxes hang under one canvas, and the details text starts empty for the pop-up to fill.
// Submit and cancel are stored as objects beside their captions, so that each can be hidden or
// relabelled on its own.
void BuildDialog() {
    GameObject* root = GameObject::Create("PopUp");
    auto* popUp = root->AddComponent<game::PopUp>();
    Image* panel = nullptr;
    popUp->canvas = AddCanvas(root, "PopUpCanvas", kDialogOrder, &panel);
    popUp->panel = panel;

    GameObject* box = AddBox("PopUpBox", popUp->canvas->transform(), {460, 340});
    popUp->popUpBox = box;
    Image* title = UIFactory::CreateImage("Title", box->transform(), RoundedPanelSprite());
    title->type = Image::Type::Sliced;
    title->color = kCoinGold;
    title->raycastTarget = false;
    // A thin gold bar and not a text: the box reaches 170 above its centre, and the bar covers 142
    // to 150.
    Place(title->gameObject(), {400, 8}, {0, 146});
    popUp->details = AddLabel("Details", box->transform(), "", kTextButton, {400, 170}, {0, 50});

    // The shown buttons share the row, so a lone button sits in the middle.
    GameObject* row = UIFactory::CreateObject("Buttons", box->transform());
    // Wide enough for both buttons: 180 + 40 + 180 = 400 of the 420.
    Place(row, {420, kButtonSize.y}, {0, -100});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 40;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // The group only positions its children. Controlling or expanding them would override the size
    // that Place gave the buttons.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    Text* submitText = nullptr;
    Text* cancelText = nullptr;
    // The zero offsets have no lasting effect, since the layout group sets the positions in the
    // row.
    engine::Button* submit = AddButton("Submit", row->transform(), "YES", kGood, {0, 0}, &submitText);
    engine::Button* cancel = AddButton("Cancel", row->transform(), "NO", kBad, {0, 0}, &cancelText);
    submit->onClick.AddPersistentListener(popUp, &game::PopUp::Submit);
    cancel->onClick.AddPersistentListener(popUp, &game::PopUp::Cancel);
    popUp->submit = submit->gameObject();
    popUp->cancel = cancel->gameObject();
    popUp->submitTextValue = submitText;
    popUp->cancelTextValue = cancelText;

    // Nothing opens the revive box; it holds the timer ring its code never reads.
    GameObject* revive = AddBox("RevivePopUp", popUp->canvas->transform(), {460, 340});
    Image* ring = UIFactory::CreateImage("ReviveSlice", revive->transform());
    ring->color = kCoinGold;
    ring->type = Image::Type::Filled;
    ring->raycastTarget = false;
    Place(ring->gameObject(), {140, 140}, {0, 30});
    popUp->revivePopUp = revive;
    popUp->reviveSliceImage = ring;
    // It has the size and place of the main box and is created later, so if left active it would
    // cover that box.
    revive->SetActive(false);
}

// Builds two alternative boxes of equal size at the same spot under one canvas; the second starts
// hidden. The component gets a reference to each, and to the parts that change between rewards.
void BuildRewardPopUp() {
    GameObject* root = GameObject::Create("IncentivePopUp");
    auto* reward = root->AddComponent<game::IncentivePopUp>();
    Image* panel = nullptr;
    reward->canvas = AddCanvas(root, "IncentivePopUpCanvas", kRewardPopUpOrder, &panel);
    reward->panel = panel;
    Transform* parent = reward->canvas->transform();

    // The reward box: a coin, the amount (or a character in its holder) and one button.
    GameObject* box = AddBox("PopUpBox", parent, {440, 400});
    reward->popUpBox = box;
    Image* coin = UIFactory::CreateImage("Coin", box->transform(), DiscSprite());
    coin->color = kCoinGold;
    coin->raycastTarget = false;
    Place(coin->gameObject(), {84, 84}, {0, 120});
    reward->details = AddLabel("Details", box->transform(), "", kTextTitle, {400, 90}, {0, 20}, kCoinGold);
    Image* holder = UIFactory::CreateImage("CharacterHolder", box->transform());
    holder->color = kPanelShade;
    holder->raycastTarget = false;
    Place(holder->gameObject(), {170, 170}, {0, 30});
    Image* character = UIFactory::CreateImage("CharacterImage", holder->transform());
    character->raycastTarget = false;
    Place(character->gameObject(), {140, 140});
    reward->characterHolder = holder->gameObject();
    reward->characterImage = character;
    // The holder spans -55 to 115 in height and the amount text -25 to 65, so the two would
    // overlap if both showed.
    holder->gameObject()->SetActive(false);
    Text* caption = nullptr;
    // Only the caption is kept in the component; the button itself needs no field because its
    // action is bound here.
    AddButton("Button", box->transform(), "OK", kGood, {0, -130}, &caption)
        ->onClick.AddPersistentListener(reward, &game::IncentivePopUp::ButtonAction);
    reward->buttonTextValue = caption;

    // The coin variant: what it offers is filled in by the buttons that act on it (the video offer).
    GameObject* coinBox = AddBox("CoinPopUpBox", parent, {440, 400});
    reward->coinPopUpBox = coinBox;
    AddLabel("Title", coinBox->transform(), "NOT ENOUGH COINS", kTextButton, {400, 60}, {0, 140}, kCoinGold);
    Image* coins = UIFactory::CreateImage("Coin", coinBox->transform(), DiscSprite());
    coins->color = kCoinGold;
    coins->raycastTarget = false;
    Place(coins->gameObject(), {84, 84}, {0, 50});
    // An empty area of 300 by 80 between the coin and the close button, handed to the component as
    // the place for the offer.
    GameObject* watchAd = UIFactory::CreateObject("WatchAd", coinBox->transform());
    Place(watchAd, {300, 80}, {0, -45});
    reward->watchAd = watchAd;
    engine::Button* close = AddButton("Close", coinBox->transform(), "CLOSE", kBad, {0, -140}, nullptr);
    // A lambda, because Cancel is to be called with true. It holds a Ref and tests it, so a press
    // does nothing once the pop-up is gone.
    close->onClick.AddListener([popUp = engine::Ref<game::IncentivePopUp>(reward)] {
        if (popUp) popUp->Cancel(true);
    });
    coinBox->SetActive(false);
}

// The keys are copied from the current settings after the component has been added, so code that
// runs during AddComponent cannot count on them.
void BuildAdService() {
    auto* ads = GameObject::Create("AdService")->AddComponent<game::AdService>();
    const engine::ServiceSettings& settings = engine::ServiceSettings::Current();
    ads->AdAndroidAppKey = settings.adsAndroidAppKey;
    ads->AdIosAppKey = settings.adsIosAppKey;
}

// The canvas is a child of the root that carries DontDestroy, so the overlay stays with the
// navigation across scene loads.
void BuildNavigation() {
    GameObject* root = GameObject::Create("Navigation");
    root->AddComponent<game::DontDestroy>();
    auto* navigation = root->AddComponent<game::Navigation>();
    engine::Canvas* canvas = UIFactory::CreateCanvas(
        "LoadingSceneCanvas", engine::RenderMode::ScreenSpaceOverlay, root->transform());
    canvas->sortingOrder = kReloadOverlayOrder;
    Image* overlay = UIFactory::CreateImage("LoadingScenePanel", canvas->transform());
    Stretch(overlay->gameObject());
    overlay->color = Color(0.04f, 0.05f, 0.09f, 0);  // the page swap's shade; it covers presses too
    navigation->canvas = canvas;
    navigation->panel = overlay;
    // A transparent overlay would still catch presses, so the whole canvas object stays inactive
    // until it is needed.
    canvas->gameObject()->SetActive(false);
}

}  // namespace

// The first three builders create new objects on every call without looking for existing ones, so
// call this once per scene load.
void BuildSceneDialogs() {
    BuildDialog();
    BuildRewardPopUp();
    BuildAdService();
    // Built once: the first scene's navigation carries every later load across.
    if (!game::Navigation::Instance) BuildNavigation();
}

}  // namespace content
