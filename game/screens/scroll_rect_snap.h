#pragma once
// A second snapping carousel: the items are spread by a padding step under the scroll view's content, the
// item nearest this object grows and is reported on OnSelect, the others shrink (reported on OnDeselect
// every frame), items leaving the screen are switched off one per frame, and when no drag runs the content
// glides to the selected item. A press on the carousel's own background raises OnPanelSelect.
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/event_interfaces.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

class ScrollRectSnap : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IEndDragHandler {
    ENGINE_COMPONENT(ScrollRectSnap)
public:
    using Initialize = engine::Event<>;
    using PanelSelect = engine::Event<>;
    using Select = engine::Event<engine::GameObject*>;
    using Deselect = engine::Event<engine::GameObject*>;

    engine::Ref<engine::RectTransform> itemHolderRectTransform;
    engine::Ref<engine::RectTransform> scrollPanel;  // the moving content holding the items
    std::vector<engine::Ref<engine::GameObject>> items;
    engine::Vector2 padding{200, 0};    // step between neighbouring items
    float selectedItemZposition = 300;  // kept for editing; nothing reads it
    float selectedSize = 2;             // scale of the selected item
    float rotateSpeed = 20;             // degrees per second of Rotate
    bool alwaysInFocus = true;          // the selection runs whatever the pointer does
    bool isFocus = true;
    Initialize OnInitialized;     // after the items were spread
    PanelSelect OnPanelSelect;    // a press on the carousel's own object
    Select OnSelect;              // with each newly selected item
    Deselect OnDeselect;          // with every unselected item, every frame
    std::vector<float> distance;  // per item, its x distance to this object
    bool isDragging = false;
    int itemDistance = 0;             // between the first two items' anchored x, truncated
    int minItemNum = 0;               // index of the selected item
    engine::Ref<engine::Camera> cam;  // off-screen test for items outside a canvas
    engine::Ref<engine::GameObject> lastSelectedItem;
    engine::Ref<engine::GameObject> lastDeselctedItem;
    float offsetToHideItems = 50;  // screen margin (pixels) beyond which items are switched off

    // Builds a carousel under canvas: "ItemHolder" scaled by itemHolderSize, its content "ScrollPanel" with
    // copies of items, a scroll view, a background image and the component, which it returns.
    static ScrollRectSnap* Create(const std::vector<engine::GameObject*>& items, engine::Canvas* canvas,
                                  const engine::Vector3& itemHolderSize);
    // Items 1 on are placed padding steps apart (item 0 stays); then OnInitialized is raised.
    void SetPadding();
    // A press this frame on the carousel's own object raises OnPanelSelect; without alwaysInFocus the
    // selection runs only in frames whose press hit some UI.
    void CheckFocus();
    // Whether item's screen x lies beyond the screen by more than offsetToHideItems.
    bool IsOutOfScreen(engine::GameObject* item) const;
    // Moves the content's anchored x toward position (one frame's share).
    void LerpToItem(float position);
    // Turns g about this object's up axis by one frame of rotateSpeed.
    void Rotate(engine::GameObject* g);
    void BeginDrag() { isDragging = true; }
    void EndDrag() { isDragging = false; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // Distances, hiding, selection and scaling; false when the frame's work ends early.
    bool Snap();
    bool ready_ = false;  // set up with at least two items
};

}  // namespace game
