#include "content/pages/page_templates.h"

#include "content/pages/game_play_page.h"
#include "content/pages/menu_page.h"
#include "content/pages/page_placeholder.h"
#include "content/pages/ui_style.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/economy/ui_purchase_page_currency.h"

namespace content {
namespace {

// The purchase page's own coin counter, top right.
void AddPurchaseCoinLabel(engine::GameObject* page) {
    engine::Text* label = AddCoinCounter(page->transform(), "PurchaseCoins", {-24, -24});
    auto* currency = label->gameObject()->AddComponent<game::UIPurchasePageCurrency>();
    currency->currencyText = label;
}

}  // namespace

void BuildPage(engine::GameObject* root, const std::string& name) {
    Stretch(root);
    if (name == kMenuPage) {
        BuildMenuPage(root);
    } else if (name == kGamePlayPage) {
        BuildGamePlayPage(root);
    } else {
        root->AddComponent<PagePlaceholder>();
        if (name == kPurchasePage) AddPurchaseCoinLabel(root);
    }
}

engine::GameObject* PageTemplate(const std::string& name) {
    if (engine::Templates::Has(name)) return engine::Templates::Get(name);
    engine::GameObject* root = engine::Templates::Create(name, std::make_unique<engine::RectTransform>());
    BuildPage(root, name);
    return root;
}

}  // namespace content
