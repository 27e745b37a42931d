/*
 * Chooses the builder for a page by its name and keeps the result as a template, so a page is
 * built on its first request and looked up after that.
 */
#include "content/pages/page_templates.h"

#include "content/pages/game_over_page.h"
#include "content/pages/game_play_page.h"
#include "content/pages/menu_page.h"
#include "content/pages/page_placeholder.h"
#include "content/pages/purchase_page.h"
#include "content/pages/ui_style.h"

namespace content {
void BuildPage(engine::GameObject* root, const std::string& name) {
    Stretch(root);
    if (name == kMenuPage) {
        BuildMenuPage(root);
    } else if (name == kGamePlayPage) {
        BuildGamePlayPage(root);
    } else if (name == kGameOverPage) {
        BuildGameOverPage(root);
    } else if (name == kPurchasePage) {
        BuildPurchasePage(root);
    } else {
        // A name that matches no page is not an error: it gets a page that merely answers the hide
        // message.
        root->AddComponent<PagePlaceholder>();
    }
}

engine::GameObject* PageTemplate(const std::string& name) {
    if (engine::Templates::Has(name)) return engine::Templates::Get(name);
    engine::GameObject* root = engine::Templates::Create(name, std::make_unique<engine::RectTransform>());
    BuildPage(root, name);
    return root;
}

}  // namespace content
