/*
 * Builds the scroll content at run time and moves it by hand. CreatePanels needs a RectTransform
 * on its own object; it makes the content if there is none, then sets up the scroll view and the
 * background image where they exist. MoveTo needs scrollPanel, so it comes after CreatePanels
 * unless that field was filled beforehand.
 */
#include "game/screens/vertical_scroll_grid_layout_group.h"

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"

namespace game {

namespace {

// Makes rect cover its parent and follow its size. Offsets are measured from the anchors, so the
// anchors are set first.
void Stretch(engine::RectTransform* rect) {
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetLocalPosition({0, 0, 0});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

}  // namespace

void VerticalScrollGridLayoutGroup::CreatePanels() {
    auto* own = dynamic_cast<engine::RectTransform*>(transform());
    if (!own) {
        engine::Debug::LogErrorf("VerticalScrollGridLayoutGroup: '{}' is not a UI object",
                                 gameObject()->name);
        return;
    }
    Stretch(own);
    // Content already assigned in either field is kept, and a repeated call finds both filled and
    // builds nothing more.
    if (!scrollPanel && !putItemsUnderThisObject) {
        engine::GameObject* panel = engine::UIFactory::CreateObject("PutItemsUnderThisObject", own);
        auto* rect = static_cast<engine::RectTransform*>(panel->transform());
        Stretch(rect);
        // With the pivot on the top edge, added rows extend the content downwards while its top
        // stays in place.
        rect->SetPivot({0.5f, 1});
        rect->SetLocalScale({1, 1, 1});
        rect->SetLocalPosition({0, 0, 0});
        panel->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::MinSize;
        panel->AddComponent<engine::GridLayoutGroup>()->childAlignment = engine::TextAnchor::UpperCenter;
        putItemsUnderThisObject = panel;
        scrollPanel = rect;
    }
    if (auto* view = GetComponent<engine::ScrollRect>()) {
        view->content = scrollPanel;
        view->horizontal = false;
    }
    if (auto* image = GetComponent<engine::Image>()) image->color = engine::Color(0, 0, 0, 0.3f);
}

void VerticalScrollGridLayoutGroup::MoveTo(engine::GameObject* item) {
    if (!item || !scrollPanel) {
        engine::Debug::LogErrorf("VerticalScrollGridLayoutGroup: '{}' cannot move to {}", gameObject()->name,
                                 item ? "an item without a scrollPanel" : "no item");
        return;
    }
    // Items below the top pivot have a negative y, so the content moves up by that distance: an
    // item at y -300 puts the content at 300. This takes item to be a direct child of the content.
    scrollPanel->SetLocalPosition({scrollPanel->localPosition().x, -item->transform()->localPosition().y, 0});
}

}  // namespace game
