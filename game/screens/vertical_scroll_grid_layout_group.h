#pragma once
// A vertical scroll grid: CreatePanels builds the grid content under the scroll view on the same object,
// and MoveTo brings an item's row to the top of the view.
#include "engine/core/core.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class VerticalScrollGridLayoutGroup : public engine::Behaviour {
    ENGINE_COMPONENT(VerticalScrollGridLayoutGroup)
public:
    engine::Ref<engine::RectTransform> scrollPanel;           // the grid content
    engine::Ref<engine::GameObject> putItemsUnderThisObject;  // scrollPanel's object

    // Stretches this object over its parent and, when it has no content yet, builds one
    // ("PutItemsUnderThisObject": a top-pivoted grid that grows with its rows) for the scroll view here,
    // which then scrolls only vertically over a dim background.
    void CreatePanels();
    // Moves the content so that item's local y stands at the view's top.
    void MoveTo(engine::GameObject* item);
};

}  // namespace game
