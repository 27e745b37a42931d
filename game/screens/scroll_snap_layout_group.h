#pragma once
// The snapping carousel: lays its items out in a row (or column) at a fixed spacing under the moving
// content, lets the player drag the row through the scroll view on the same object, and when no drag runs
// glides so that the item nearest the centre marker stands at the centre. The centred item grows, the
// others shrink back; items leaving the screen are switched off (one per frame); every new centred item is
// reported on OnSelect. In circular mode the list bends into a chevron around the centred item.
#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/event_interfaces.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

// Whether item's screen x lies beyond the screen by more than margin pixels; UI items are projected by their
// own canvas, others by cam (never out without a camera). The snapping lists share it.
bool IsItemOutOfScreen(const engine::GameObject* item, const engine::Camera* cam, float margin);

class ScrollSnapLayoutGroup : public engine::Behaviour,
                              public engine::IBeginDragHandler,
                              public engine::IEndDragHandler {
    ENGINE_COMPONENT(ScrollSnapLayoutGroup)
public:
    enum class ScrollType { Horizontal = 0, Verical = 1 };
    using Select = engine::Event<engine::GameObject*>;

    ScrollType scrollType = ScrollType::Horizontal;
    ScrollType currentScrollType = ScrollType::Horizontal;  // axis the layout was last built for
    bool circular = false;                                  // bend the list
    bool rightCircular = false;                             // bend toward +x (true) or -x
    float curveAmount = 35;                                 // sideways shift per item step in circular mode
    std::vector<engine::Ref<engine::GameObject>> items;     // active direct children of scrollPanel
    float spacing = 150;                                    // between neighbouring items along the axis
    float selectedSize = 2;                                 // scale of the centred item
    float deselectedSize = 1;                               // scale of the others
    float offsetToHideItems = 50;  // screen margin (pixels) beyond which items are switched off
    engine::Ref<engine::RectTransform> scrollPanel;  // the moving content holding the items
    engine::Ref<engine::Transform> centerTransform;  // the centre marker
    std::vector<float> distance;  // per item, its distance to the centre marker along the axis
    bool isDragging = false;
    bool initializeDone = false;  // a layout of at least two items exists
    int itemDistance = 0;         // between the first two items' anchored positions, truncated
    int minItemNum = 0;           // index of the item nearest the centre
    engine::Ref<engine::GameObject> selectedObject;           // the item last reported on OnSelect
    float currentSpacing = 0;                                 // spacing of the last layout
    Select OnSelect;                                          // raised with each new centred item
    engine::Ref<engine::GameObject> putItemsUnderThisObject;  // scrollPanel's object
    engine::Ref<engine::Camera> cam;  // off-screen test for items outside a canvas; main camera when empty
    engine::Vector3 initialPos{0, 0, 0};  // content's local position at every layout
    int CURRENT_ITEM_IND = 0;             // index of the centred item, for circular mode

    // Takes the main camera when none is set, collects the items and lays them out.
    void Initialize();
    // Records the content offset that centres item; it takes effect at the next layout.
    void MoveTo(engine::GameObject* item);
    // items = the active direct children of scrollPanel, in hierarchy order.
    void SetItems();
    void SetHorizontalSpacing();
    void SetHorizontalDistance();
    void SetVerticalSpacing();
    void SetVerticalDistance();
    int GetItemCount() const { return static_cast<int>(items.size()); }
    // Initializes again when the number of active children differs from the items'.
    void RefreshList();
    // Whether item's screen x lies beyond the screen by more than offsetToHideItems.
    bool IsOutOfScreen(engine::GameObject* item) const;
    // Moves the content's anchored position along the axis toward position (one frame's share).
    void LerpToItem(float position);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool vertical() const { return scrollType == ScrollType::Verical; }
    // Spacing then distance along the current axis.
    void LayOut();
    // Step 4 of a frame: distances, hiding, selection, scaling and the glide. False when the frame's work
    // ends here (an item was hidden).
    bool Snap();
    void Bend();
    // Whether scrollPanel (and the centre marker) are set; logged once when not.
    bool HasSetUp();
    bool setUpLogged_ = false;
};

}  // namespace game
