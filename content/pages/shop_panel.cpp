/*
 * Builds the whole parts shop out of code: a canvas with the shop component on it, the widgets
 * that component points to, and one preview model and one icon per item. The helpers create their
 * objects and hand back pointers, which BuildShopPanel stores in the component's fields; no clicks
 * are handled here. One category index, 0 to 4, ties together the tab names, the table rows, the
 * icon shapes and the models, so their orders must stay the same. The widgets hang under the
 * canvas, while the models hang under the camera and show through a gap left in the page.
 */
#include "content/pages/shop_panel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/pages/ui_sprites.h"
#include "content/pages/ui_style.h"
#include "content/robot/robot_shapes.h"
#include "content/weapons/weapon_models.h"
#include "engine/render_state/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_factory.h"
#include "game/economy/shop_menu_buttons.h"
#include "game/economy/shop_ui_panel.h"
#include "game/economy/store_item_card_view.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Transform;
using engine::UIFactory;
using engine::Vector2;
using engine::Vector3;

// Canvas y positions measured from the top edge, so lower means more negative. Each is derived
// from the one above it, and moving one moves everything below: the grid starts 52 + 10 + 220 + 14
// = 296 units under the top of the tabs.
constexpr float kTabsTop = -(kMargin + kBarHeight + 12);
constexpr float kTabHeight = 52;
constexpr float kPreviewTop = kTabsTop - kTabHeight - 10;
constexpr float kPreviewHeight = 220;
// Narrow enough to stay clear of the menu's shop button and stat counters, which the panel leaves uncovered.
constexpr float kPreviewWidth = 240;
constexpr float kCard = 144;
constexpr float kCardGap = 12;
constexpr float kGridTop = kPreviewTop - kPreviewHeight - 14;
constexpr float kFooterHeight = 48;  // two lines of small type

const Color kCardFace{0.14f, 0.18f, 0.28f, 1};
const Color kSoonFace{0.1f, 0.12f, 0.18f, 0.8f};
const Color kLockedTint{0.3f, 0.32f, 0.4f, 1};
// Indexed by card row together with kRarityNames, so both need an entry for each row of the grid.
// The last colour also marks the texts about items won in a fight.
const Color kRarityColors[] = {{1.f, 0.75f, 0.2f, 1}, {0.75f, 0.45f, 1.f, 1}, {0.35f, 0.85f, 0.55f, 1}};
const char* const kRarityNames[] = {"VIP", "EPIC", "RARE"};
// The position here is the category number used by the table rows, ItemIcon and ItemModel; 4 is
// the weapons.
const char* const kTabNames[] = {"TORSO", "LEGS", "HANDS", "HEAD", "GUNS"};
// One colour per suit set and per weapon, as the item's icon and model show it.
const Color kItemColors[] = {{0.75f, 0.78f, 0.82f, 1}, {0.3f, 0.6f, 1.f, 1},   {0.95f, 0.35f, 0.3f, 1},
                             {0.35f, 0.85f, 0.45f, 1}, {0.95f, 0.7f, 0.2f, 1}, {0.7f, 0.4f, 0.95f, 1}};

Color ItemColor(int n) {
    // Wraps round when there are more items than colours: with six colours, item number 7 gets
    // colour 1. The number must not be negative, which ItemNumber ensures.
    return kItemColors[n % std::size(kItemColors)];
}

// The number at the end of an item id ("torso3" -> 2, 0-based; 0 when there is none).
int ItemNumber(const std::string& id) {
    // Walks back over the trailing digits only, so digits earlier in the id do not count. For
    // "torso3" it stops at i = 5, reads "3" and returns 2. An id ending in 0 would give -1 and is
    // raised to 0. The digits have to fit an int, because std::stoi throws otherwise.
    size_t i = id.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(id[i - 1]))) --i;
    return i < id.size() ? std::max(0, std::stoi(id.substr(i)) - 1) : 0;
}

// Icons: a white-edged silhouette of the category in the item's colour, drawn once per item.
engine::SpritePtr ItemIcon(size_t category, const std::string& id) {
    // Tests every pixel against a shape made of boxes and discs, with y growing upward: the
    // torso's neck lies at y 50 to 56, over a chest from 12 to 50. The shape depends on the
    // category and only the fill colour on the item number, so items whose colours wrap to the
    // same entry look alike.
    constexpr int kSize = 64;
    const Color colour = ItemColor(ItemNumber(id));
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, "ShopIcon_" + id);
    auto inBox = [](float x, float y, float x0, float y0, float x1, float y1) {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1;
    };
    auto inDisc = [](float x, float y, float cx, float cy, float r) {
        return std::hypot(x - cx, y - cy) <= r;
    };
    auto inside = [&](float x, float y) {
        switch (category) {
            case 0:
                return inBox(x, y, 14, 12, 50, 50) || inBox(x, y, 24, 50, 40, 56);
            case 1:
                return inBox(x, y, 16, 6, 28, 52) || inBox(x, y, 36, 6, 48, 52) ||
                       inBox(x, y, 14, 46, 50, 56);
            case 2:
                return inBox(x, y, 26, 20, 38, 58) || inDisc(x, y, 32, 14, 10);
            case 3:
                return inDisc(x, y, 32, 30, 20) || inBox(x, y, 18, 10, 46, 22);
            // Category 4, the guns: a long barrel, a grip below its left end and a sight on top.
            default:
                return inBox(x, y, 6, 30, 58, 42) || inBox(x, y, 14, 14, 26, 32) ||
                       inBox(x, y, 40, 42, 52, 48);
        }
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            Color c(0, 0, 0, 0);
            if (inside(px, py)) {
                // A pixel is edge when a point two pixels away in one of the four directions falls
                // outside, which gives an outline two pixels wide. On the torso's left side, which
                // starts at x = 14, the centres 14.5 and 15.5 turn white, while 16.5 looks back to
                // 14.5, still inside, and keeps the item's colour.
                const bool edge =
                    !inside(px - 2, py) || !inside(px + 2, py) || !inside(px, py - 2) || !inside(px, py + 2);
                c = edge ? Color(1, 1, 1, 1) : colour;
            }
            texture->SetPixel(x, y, c);
        }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = texture->name();
    sprite->texture = texture;
    sprite->rect = engine::Rect(0, 0, kSize, kSize);
    return sprite;
}

// A turning preview of a suit part: a few primitives in the set's colour.
void BuildSuitModel(GameObject* root, size_t category, const Color& colour) {
    using robot::Primitive;
    using robot::Shape;
    // Details that should face the viewer sit at negative z, because the holder is placed along
    // the camera's positive z. The core at z = -0.13 lies at half the chest's depth of 0.26, and
    // the visor is set forward in the same way.
    const Color dark(0.2f, 0.22f, 0.28f, 1);
    switch (category) {
        case 0:
            Shape("Chest", root, Primitive::Box, {0, 0, 0}, {0.38f, 0.42f, 0.26f}, colour);
            Shape("Neck", root, Primitive::Cylinder, {0, 0.25f, 0}, {0.14f, 0.08f, 0.14f}, dark);
            Shape("Core", root, Primitive::Sphere, {0, 0.04f, -0.13f}, {0.14f, 0.14f, 0.06f}, dark);
            break;
        case 1:
            for (float x : {-0.13f, 0.13f})
                Shape("Leg", root, Primitive::Box, {x, 0, 0}, {0.15f, 0.6f, 0.2f}, colour);
            Shape("Hip", root, Primitive::Box, {0, 0.3f, 0}, {0.45f, 0.12f, 0.22f}, dark);
            break;
        case 2:
            Shape("Arm", root, Primitive::Cylinder, {0, 0.05f, 0}, {0.16f, 0.5f, 0.16f}, colour);
            Shape("Fist", root, Primitive::Sphere, {0, -0.26f, 0}, {0.22f, 0.22f, 0.22f}, dark);
            break;
        // Takes the head. Weapons do not come here, since ItemModel sends category 4 to the weapon
        // builders.
        default:
            Shape("Helmet", root, Primitive::Sphere, {0, 0, 0}, {0.42f, 0.4f, 0.42f}, colour);
            Shape("Visor", root, Primitive::Box, {0, 0.02f, -0.18f}, {0.3f, 0.1f, 0.1f}, dark);
            break;
    }
}

using WeaponBuilder = void (*)(GameObject*);
// By item number: gun1 is the laser, then the assembly's order of the weapon kinds.
constexpr WeaponBuilder kWeaponModels[] = {
    weapons::BuildLaserGunModel,      weapons::BuildShotGunModel,         weapons::BuildHookModel,
    weapons::BuildMissilePodModel,    weapons::BuildGranadeLauncherModel, weapons::BuildClawsModel,
    weapons::BuildCrossbowModel,      weapons::BuildBoomerangModel,       weapons::BuildSiFiGunModel,
    weapons::BuildSharkLauncherModel, weapons::BuildPoisonStrikeModel,
};

// The item's model in the preview window, hidden until its card is selected.
// A dark backdrop behind it hides the arena and the assembly robot inside the window.
GameObject* ItemModel(GameObject* holder, size_t category, const std::string& id) {
    // The backdrop is a child of the model node and not of the tilted item, so it stays square to
    // the camera while the item is turned. Switching the one model node shows or hides both
    // together.
    GameObject* model = robot::Node("Model_" + id, holder, {0, 0, 0});
    robot::Shape("Backdrop", model, robot::Primitive::Box, {0, 0, 1.5f}, {2.4f, 1.6f, 0.02f},
                 Color(0.1f, 0.13f, 0.2f, 1));
    const bool weapon = category == 4;
    GameObject* item =
        robot::Node("Item", model, {0, 0, 0}, weapon ? Vector3{10, 115, 0} : Vector3{12, 20, 0});
    const int n = ItemNumber(id);
    if (weapon) {
        // Wraps like the colours do: with eleven builders, gun12 has number 11 and gets the first
        // model again.
        kWeaponModels[n % std::size(kWeaponModels)](item);
        item->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
    } else {
        BuildSuitModel(item, category, ItemColor(n));
    }
    // Every model sits at the same spot in front of the camera, so they all start hidden; two
    // active at once would overlap.
    model->SetActive(false);
    return model;
}

// Adds a panel that covers its parent, drawn in by inset on all four sides. A negative inset makes
// it stick out instead: -5 on a 144 unit card gives a 154 unit square, which shows as a rim of 5.
Image* Filled(Transform* parent, const std::string& name, Color color, float inset = 0) {
    Image* image = AddPanel(parent, name, color);
    Stretch(image->gameObject());
    auto* rect = static_cast<engine::RectTransform*>(image->transform());
    rect->SetOffsetMin({inset, inset});
    rect->SetOffsetMax({-inset, -inset});
    return image;
}

game::ShopMenuButtons* Tab(Transform* parent, int index) {
    // Five tabs and the four gaps of 8 between them fill the 540 units left after both margins.
    // Index 2 is the middle tab, so its offset is 0 and the others step outward by width + 8.
    const float width = (540 - 2 * kMargin - 4 * 8) / 5;
    engine::Button* button = UIFactory::CreateButton(std::string("Tab") + kTabNames[index], parent);
    // The button's own image is made clear, since the two backgrounds below give the tab its look.
    // Both cover the whole tab and both are left active here.
    button->gameObject()->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    Place(button->gameObject(), {0.5f, 1}, {width, kTabHeight}, {(index - 2) * (width + 8), kTabsTop});
    auto* tab = button->gameObject()->AddComponent<game::ShopMenuButtons>();
    tab->m_Selected = Filled(button->transform(), "Selected", kAccent)->gameObject();
    tab->m_DeSelected = Filled(button->transform(), "DeSelected", kHudShade)->gameObject();
    AddLabel(button->transform(), "Label", kTabNames[index], kTextSmall);
    return tab;
}

// Builds one card with every look it can take and leaves the choice between them to
// StoreItemCardView. The three columns sit at x = -156, 0 and 156, one card plus one gap apart,
// and rows step down by the same 156. The 3 in the name is the number of columns, so row 1, column
// 2 is Card5. The row also picks the rarity colour and name, so it has to stay within those
// tables.
game::StoreItemCardView* Card(Transform* parent, int row, int column) {
    engine::Button* button = UIFactory::CreateButton("Card" + std::to_string(row * 3 + column), parent);
    button->gameObject()->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    const float x = -(kCard + kCardGap) + column * (kCard + kCardGap);
    Place(button->gameObject(), {0.5f, 1}, {kCard, kCard}, {x, kGridTop - row * (kCard + kCardGap)});
    auto* card = button->gameObject()->AddComponent<game::StoreItemCardView>();
    Transform* t = button->transform();

    // Added before the content, so that the card face covers all of it but the rim of 5 units,
    // which fits into the gap of 12 between cards.
    card->m_CardSelected = Filled(t, "Selected", kAccent, -5)->gameObject();
    card->m_CardSelected->SetActive(false);
    GameObject* content = UIFactory::CreateObject("Content", t);
    Stretch(content);
    // Holds everything of a normal card apart from the selection rim and the "coming soon" cover,
    // which are its siblings, so each can be hidden without touching the others.
    card->m_ParentObj = content;
    Filled(content->transform(), "Face", kCardFace);
    Image* rarity = AddPanel(content->transform(), "Rarity", kRarityColors[row]);
    Place(rarity->gameObject(), {0, 1}, {72, 26}, {6, -6});
    AddLabel(rarity->transform(), "Label", kRarityNames[row], kTextSmall, Color(0.05f, 0.05f, 0.1f, 1));

    auto icon = [&](const char* name, Color tint) {
        Image* image = UIFactory::CreateImage(name, content->transform());
        Place(image->gameObject(), {0.5f, 1}, {64, 64}, {0, -36});
        image->preserveAspect = true;
        image->raycastTarget = false;
        image->color = tint;
        return image;
    };
    // Both icons occupy the same place and differ only in tint: the dark one is for a locked item,
    // the white one leaves the sprite's colours as drawn. They get no sprite here.
    card->m_ItemIcon = icon("IconLocked", kLockedTint);
    card->m_ItemIconUnlocked = icon("IconUnlocked", kTextWhite);

    Image* footer = AddPanel(content->transform(), "Footer", Color(0, 0, 0, 0.5f));
    Place(footer->gameObject(), {0.5f, 0}, {kCard - 8, kFooterHeight}, {0, 4});
    card->m_Footer = footer->gameObject();
    // Each badge fills the same footer, so the four lie on top of each other and the footer is
    // readable only with one of them active. All are still active when the card is returned.
    auto badge = [&](const char* name) {
        GameObject* obj = UIFactory::CreateObject(name, footer->transform());
        Stretch(obj);
        return obj;
    };
    GameObject* priced = badge("Priced");
    Image* coin = UIFactory::CreateImage("Coin", priced->transform(), DiscSprite());
    Place(coin->gameObject(), {0, 0.5f}, {22, 22}, {14, 0});
    coin->color = kCoinGold;
    coin->raycastTarget = false;
    card->m_CoinTxt = AddLabel(priced->transform(), "Coins", "0", kTextBody, kCoinGold);
    card->m_Priced = priced;
    GameObject* watch = badge("WatchAd");
    Image* play = UIFactory::CreateImage("Play", watch->transform(), PlayIcon());
    Place(play->gameObject(), {0, 0.5f}, {22, 22}, {14, 0});
    play->color = kVideo;
    play->raycastTarget = false;
    card->m_AdsTxt = AddLabel(watch->transform(), "Videos", "0/0", kTextBody, kVideo);
    card->m_WatchAd = watch;
    GameObject* rare = badge("RareLock");
    AddLabel(rare->transform(), "Label", "WIN IN A FIGHT", kTextSmall, kRarityColors[2]);
    card->m_RareLock = rare;
    GameObject* chosen = badge("Choosed");
    AddLabel(chosen->transform(), "Label", "IN USE", kTextSmall);
    card->m_Choosed = chosen;

    GameObject* soon = UIFactory::CreateObject("ComingSoon", t);
    Stretch(soon);
    Filled(soon->transform(), "Face", kSoonFace);
    AddLabel(soon->transform(), "Label", "COMING\nSOON", kTextSmall, Color(1, 1, 1, 0.45f));
    // Hidden at first; its half-clear face covers the whole card area when it is switched on.
    soon->SetActive(false);
    card->m_ComingSoonObj = soon;
    return card;
}

// The models stand in front of the camera where the preview window lies on a 540 x 960 screen.
GameObject* PreviewHolder(engine::Camera* camera) {
    // Without a camera there is no place for models; BuildShopPanel then stores null models but
    // still makes the icons.
    if (!camera) return nullptr;
    constexpr float kDistance = 5;
    // Half the height the camera sees at that distance, from its vertical field of view in
    // degrees. At 60 degrees this is 5 * tan(30°), about 2.89.
    const float halfHeight = kDistance * std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180);
    const float windowCentre = -(-kPreviewTop + kPreviewHeight / 2);  // canvas units below the top
    // Maps canvas units below the top to a height in view: 0 gives +halfHeight, -480 gives 0 and
    // -960 gives -halfHeight. A window centred at -240 would put the models at half of halfHeight.
    // Changing the preview constants moves the models along with the window.
    const float y = (1 + 2 * windowCentre / 960) * halfHeight;
    return robot::Node("ShopPreview", camera->gameObject(), {0, y, kDistance});
}

// Copies each row into an object of its own, so the panel's pointers do not reach into the
// caller's table.
std::vector<game::ShopDataPtr> Assets(const std::vector<game::ShopData>& rows) {
    std::vector<game::ShopDataPtr> assets;
    for (const auto& row : rows) assets.push_back(std::make_shared<game::ShopData>(row));
    return assets;
}

}  // namespace

// Reads table.rows 0 to 4, which must be in the order of the tabs: torso, legs, hands, head,
// weapons.
void BuildShopPanel(const ShopTable& table, engine::Camera* camera) {
    engine::Canvas* canvas = UIFactory::CreateCanvas("ShopCanvas");
    canvas->sortingOrder = kShopOrder;
    canvas->GetComponent<engine::CanvasScaler>()->screenMatchMode =
        engine::CanvasScaler::ScreenMatchMode::Expand;
    // The component goes on the canvas object and not on the panel, so that it stays on an active
    // object when the panel is switched off.
    auto* shop = canvas->gameObject()->AddComponent<game::ShopUIPanel>();

    GameObject* panel = UIFactory::CreateObject("ShopPanel", canvas->transform());
    Stretch(panel);
    shop->m_Panel = panel;
    Transform* p = panel->transform();
    // Three bands over the page, the preview window between them left clear for the model.
    // Plain rectangles reaching the canvas edges, whatever the window's shape.
    auto band = [&](const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                    Vector2 offsetMax) {
        Image* image = UIFactory::CreateImage(name, p);
        image->color = kPageFace;
        Span(image->gameObject(), anchorMin, anchorMax, offsetMin, offsetMax);
    };
    // The offsets count from the anchors. The top and bottom bands span the full width and meet
    // the side bands exactly at the window's edges; the side bands stop 120 units either side of
    // the centre line, which leaves the 240 wide gap.
    const float previewBottom = kPreviewTop - kPreviewHeight;
    band("TopBand", {0, 1}, {1, 1}, {0, kPreviewTop}, {0, 0});
    band("BottomBand", {0, 0}, {1, 1}, {0, 0}, {0, previewBottom});
    band("LeftBand", {0, 1}, {0.5f, 1}, {0, previewBottom}, {-kPreviewWidth / 2, kPreviewTop});
    band("RightBand", {0.5f, 1}, {1, 1}, {kPreviewWidth / 2, previewBottom}, {0, kPreviewTop});
    Image* window = AddPanel(p, "PreviewWindow", Color(1, 1, 1, 0.04f));
    // The window is almost clear but takes pointer hits, so that a press in the gap does not fall
    // through to the page below.
    window->raycastTarget = true;
    Place(window->gameObject(), {0.5f, 1}, {kPreviewWidth, kPreviewHeight}, {0, kPreviewTop});
    shop->m_ItemDisplay = window->gameObject();

    shop->m_BackButton =
        AddTextButton(p, "BackButton", "<", kNeutral, {0, 1}, {kBarHeight, kBarHeight}, {kMargin, -kMargin});
    Text* title = AddLabel(p, "Title", "PARTS SHOP", kTextButton);
    Place(title->gameObject(), {0, 1}, {240, kBarHeight}, {kMargin + kBarHeight + kGap, -kMargin});
    title->alignment = engine::TextAnchor::MiddleLeft;

    game::ShopMenuButtons* tabs[5];
    for (int i = 0; i < 5; ++i) tabs[i] = Tab(p, i);
    // These fields are matched to the tabs by position, so a change in the order of kTabNames has
    // to be repeated here and in the row lists further down.
    shop->m_TorsoBtn = tabs[0];
    shop->m_LegBtn = tabs[1];
    shop->m_HandBtn = tabs[2];
    shop->m_HeadBtn = tabs[3];
    shop->m_WeaponBtn = tabs[4];

    // A child of the window, so it is placed from the window's bottom edge and lies over the
    // model.
    Image* message = AddPanel(window->transform(), "MsgUnlockByGameplay", Color(0, 0, 0, 0.6f));
    Place(message->gameObject(), {0.5f, 0}, {kPreviewWidth - 8, 52}, {0, 4});
    AddLabel(message->transform(), "Label", "WIN IT IN A FIGHT\nTO UNLOCK IT", kTextSmall, kRarityColors[2]);
    message->gameObject()->SetActive(false);
    shop->m_MsgUnlockByGameplay = message->gameObject();

    // The grid is stored by rows, top to bottom, with the cards of a row from left to right. More
    // rows or columns would also need changes in the rarity tables, in Card's numbering and in
    // gridBottom, which count three of each.
    for (int r = 0; r < game::ShopUIPanel::kRows; ++r) {
        game::RowOFCardView row;
        row.s = kRarityNames[r];
        for (int c = 0; c < game::ShopUIPanel::kColumns; ++c) row.CardViews.push_back(Card(p, r, c));
        shop->m_allcardVieds.push_back(row);
    }

    const float gridBottom = kGridTop - 3 * kCard - 2 * kCardGap;
    // The dots stand 26 units apart around the centre, at x = -52, -26, 0, 26 and 52. Each has a
    // child of the same size in the accent colour that covers it completely when shown.
    for (int k = 0; k < 5; ++k) {
        Image* dot = UIFactory::CreateImage("PageDot" + std::to_string(k), p, DiscSprite());
        Place(dot->gameObject(), {0.5f, 1}, {16, 16}, {(k - 2) * 26.f, gridBottom - 12});
        dot->color = Color(1, 1, 1, 0.35f);
        dot->raycastTarget = false;
        dot->gameObject()->AddComponent<game::ShopPageIndicator>();
        Image* mark = UIFactory::CreateImage("Current", dot->transform(), DiscSprite());
        Stretch(mark->gameObject());
        mark->color = kAccent;
        mark->raycastTarget = false;
        shop->m_AllPageIndicators.push_back(dot->gameObject());
    }
    // These three are anchored to the bottom edge, while the tabs, window and grid hang from the
    // top, so a taller canvas widens the space between them.
    shop->m_PagePrevBtn = AddTextButton(p, "PagePrev", "<", kHudShade, {0, 0}, {72, 64}, {kMargin, kMargin});
    shop->m_PageNxtBtn = AddTextButton(p, "PageNext", ">", kHudShade, {1, 0}, {72, 64}, {-kMargin, kMargin});
    shop->m_UnlockButton =
        AddTextButton(p, "UnlockButton", "UNLOCK", kAccent, {0.5f, 0}, {240, 64}, {0, kMargin});

    // The holder belongs to the camera, so switching off the panel does not hide a model; each has
    // to be switched off by itself.
    GameObject* holder = PreviewHolder(camera);
    const std::vector<game::ShopData>* rows[] = {&table.rows[0], &table.rows[1], &table.rows[2],
                                                 &table.rows[3], &table.rows[4]};
    std::vector<game::ShopItemRefs>* items[] = {&shop->m_Torsos, &shop->m_Legs, &shop->m_Hands,
                                                &shop->m_Heads, &shop->m_Weapons};
    // Runs through categories, rows and cards in the table's own order, so that each entry in the
    // item lists has the same indexes as its data in the m_DataFor lists filled below. A row
    // without cards still adds an empty entry, which keeps those indexes in step.
    for (size_t c = 0; c < std::size(rows); ++c) {
        for (const game::ShopData& row : *rows[c]) {
            game::ShopItemRefs refs;
            refs.s = row.NameofData;
            for (const game::ShopCardInfo& card : row.Info)
                refs.ShopItems.push_back(
                    {holder ? ItemModel(holder, c, card.StoreID) : nullptr, ItemIcon(c, card.StoreID)});
            items[c]->push_back(std::move(refs));
        }
    }
    shop->m_DataForTorso = Assets(table.rows[0]);
    shop->m_DataForLeg = Assets(table.rows[1]);
    shop->m_DataForHand = Assets(table.rows[2]);
    shop->m_DataForHead = Assets(table.rows[3]);
    shop->m_DataForWeapons = Assets(table.rows[4]);
    // The shop starts closed. This comes last, once all the widgets are in place.
    panel->SetActive(false);
}

}  // namespace content
