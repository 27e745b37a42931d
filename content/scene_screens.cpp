/*
 * Builds the scene's user interface in code, one overlay canvas for each layer, with the stacking
 * decided by the order constants and not by the order of creation. BuildSceneScreens runs three
 * independent builders: the page manager with its menu page and loading image, the coin label, and
 * the busy overlay. Each creates its own objects and hands the component the references it needs;
 * they share only OrderedCanvas. The two covering images start inactive.
 */
#include "content/scene_screens.h"

#include "content/pages/page_templates.h"
#include "content/pages/ui_style.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/economy/loader_service.h"
#include "game/economy/ui_game_play_currency.h"
#include "game/screens/ui.h"

namespace content {
namespace {

using engine::UIFactory;

// Canvas order, back to front.
constexpr int kMarkersOrder = 0;
constexpr int kPagesOrder = 10;
constexpr int kCoinsOrder = 20;
// The gap above kCoinsOrder holds kRewardPopUpOrder (30) and kDialogOrder (40) from
// scene_dialogs.h, so a renumbering has to keep 20 < 30 < 40 < 100.
constexpr int kLoadingOrder = 100;
constexpr int kBusyOrder = 200;

engine::Canvas* OrderedCanvas(const char* name, int order) {
    engine::Canvas* canvas = UIFactory::CreateCanvas(name);
    canvas->sortingOrder = order;
    // The whole 540 x 960 layout stays on screen whatever the window's shape: the canvas grows instead.
    canvas->GetComponent<engine::CanvasScaler>()->screenMatchMode =
        engine::CanvasScaler::ScreenMatchMode::Expand;
    return canvas;
}

void BuildPageManager() {
    auto* ui = engine::GameObject::Create("UI")->AddComponent<game::UI>();
    ui->targetIndicatoreCanvas = OrderedCanvas("TargetIndicatorCanvas", kMarkersOrder);
    engine::Canvas* pages = OrderedCanvas("UICanvas", kPagesOrder);
    ui->UICanvas = pages;

    // The menu page is placed, not instantiated; its name matches its template's.
    engine::GameObject* menu = UIFactory::CreateObject(kMenuPage, pages->transform());
    BuildPage(menu, kMenuPage);
    // The active page is the placed object, while the fields below hold templates; the two must
    // not be mixed up.
    ui->currentActivePage = menu;

    ui->menuTemplate = PageTemplate(kMenuPage);
    ui->gamePlayTemplate = PageTemplate(kGamePlayPage);
    ui->gameOverTemplate = PageTemplate(kGameOverPage);
    ui->purchaseTemplate = PageTemplate(kPurchasePage);
    ui->pages = {ui->menuTemplate, ui->gamePlayTemplate, ui->gameOverTemplate, ui->purchaseTemplate};

    // Above the pages: covers the swap, starts clear and switched off.
    engine::Canvas* loading = OrderedCanvas("LoadingCanvas", kLoadingOrder);
    engine::Image* panel = UIFactory::CreateImage("LoadingPanel", loading->transform());
    Stretch(panel->gameObject());
    // The colour is dark with alpha 0, so switching the object on shows nothing until the alpha is
    // raised.
    panel->color = engine::Color(0.04f, 0.05f, 0.09f, 0);
    panel->gameObject()->SetActive(false);
    ui->iLoadingPanel = panel;
}

void BuildCoinLabel() {
    engine::Canvas* canvas = OrderedCanvas("CoinCanvas", kCoinsOrder);
    engine::Text* label = AddCoinCounter(canvas->transform(), "Coins", {-24, -24});
    label->gameObject()->AddComponent<game::UIGamePlayCurrency>()->currencyText = label;
}

void BuildBusyOverlay() {
    engine::Canvas* canvas = OrderedCanvas("LoaderService", kBusyOrder);
    // The service sits on the canvas object and not on the overlay, so switching the overlay off
    // leaves the service's own object active.
    auto* service = canvas->gameObject()->AddComponent<game::LoaderService>();
    engine::Image* overlay = UIFactory::CreateImage("Loader", canvas->transform());
    Stretch(overlay->gameObject());
    overlay->color = kPanelShade;  // also swallows presses while a purchase runs
    overlay->gameObject()->SetActive(false);
    service->loader = overlay->gameObject();
}

}  // namespace

void BuildSceneScreens() {
    BuildPageManager();
    BuildCoinLabel();
    BuildBusyOverlay();
}

}  // namespace content
