/*
 * Exercises pointer handling both through simulated input, which runs the full press, move and
 * release path, and through direct RaycastAll and ExecuteEvents calls. Recorder components append
 * "object:event" strings to one shared log, and tests compare the whole log, so the order of
 * events matters as much as their presence. The fixture empties the log and builds a canvas before
 * each test, and tests with several phases clear it again between them. Button tests count clicks
 * instead, to tell apart the listeners that were called.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

using namespace engine;

namespace {

// Shared by the recorders on different objects, so it also shows the order of events between
// objects. It outlives a single test, hence the clear in SetUp.
std::vector<std::string> gLog;

// Only the object's name identifies the source, so boxes with recorders in one test need different
// names.
std::string Tag(const Component* c, const char* what) {
    return c->gameObject()->name + ":" + what;
}

// Press-type handlers only (no drag handler, so nothing steals the press).
class PressRecorder : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
    ENGINE_COMPONENT(PressRecorder)
public:
    void OnPointerDown(PointerEventData&) override { gLog.push_back(Tag(this, "down")); }
    void OnPointerUp(PointerEventData&) override { gLog.push_back(Tag(this, "up")); }
    void OnPointerClick(PointerEventData&) override { gLog.push_back(Tag(this, "click")); }
};

// The label goes at the end of the entry, as in "panel:init1", so that two recorders on one object
// can be told apart. Drag moves are counted and not logged, because their number depends on how
// many steps the pointer takes.
class DragRecorder : public Behaviour,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    ENGINE_COMPONENT(DragRecorder)
public:
    std::string label;
    int drags = 0;
    void OnInitializePotentialDrag(PointerEventData&) override { gLog.push_back(Tag(this, "init") + label); }
    void OnBeginDrag(PointerEventData&) override { gLog.push_back(Tag(this, "begin") + label); }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { gLog.push_back(Tag(this, "end") + label); }
};

// Keeps its count in a component field, so copying the object copies the count too, and the copy
// then counts on its own.
class ClickCounter : public Behaviour {
    ENGINE_COMPONENT(ClickCounter)
public:
    int clicks = 0;
    void Count() { ++clicks; }
};

RectTransform* Rt(Component* c) {
    return static_cast<RectTransform*>(c->transform());
}

// A 100 x 100 image centred at (x, y) from the canvas centre.
Image* Box(const char* name, Transform* parent, float x, float y, Vector2 size = {100, 100}) {
    Image* image = UIFactory::CreateImage(name, parent);
    Rt(image)->SetSizeDelta(size);
    Rt(image)->SetAnchoredPosition({x, y});
    return image;
}

// The default screen is 540 x 960 at canvas scale 1, so the canvas centre is the screen point (270, 480).
constexpr float kCx = 270, kCy = 480;

class EventSystemTest : public testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        h.LoadScene([this] { canvas = UIFactory::CreateCanvas("canvas"); });
    }
    test::Harness h;
    // Built from h, so it must stay declared after it: members are initialised in declaration
    // order.
    test::UiInput input{h};
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(EventSystemTest, PressCapturesThePointerAndClicksOnlyOverThePressedElement) {
    Box("A", canvas->transform(), -100, 0)->gameObject()->AddComponent<PressRecorder>();
    Box("B", canvas->transform(), 100, 0)->gameObject()->AddComponent<PressRecorder>();
    // The boxes span x 120 to 220 and 320 to 420 on screen. The third point, (270, 780), is well
    // above both, so it hits neither.
    const Vector2 a(kCx - 100, kCy), b(kCx + 100, kCy), outside(kCx, kCy + 300);
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // press at the first point, move through the rest, release at the last
        std::vector<std::string> log;
    };
    // Leaving and coming back still clicks, because only the element under the pointer at release
    // is compared with the pressed one. The up event goes to the pressed element wherever the
    // release happens, and a press on nothing sends B no events at all.
    const Case cases[] = {
        {"tap on A", {a}, {"A:down", "A:up", "A:click"}},
        {"press A, release over B", {a, b}, {"A:down", "A:up"}},
        {"press A, leave, come back", {a, b, a}, {"A:down", "A:up", "A:click"}},
        {"press A, release outside any element", {a, outside}, {"A:down", "A:up"}},
        {"press on nothing, release over B", {outside, b}, {}},
    };
    for (const Case& c : cases) {
        gLog.clear();
        input.Press(c.path.front());
        // A path of one point skips this loop and becomes a plain tap. Paths must not be empty,
        // since the first point is the press.
        for (size_t i = 1; i < c.path.size(); ++i) input.MoveTo(c.path[i], 3);
        input.Release();
        h.Step(1);
        EXPECT_EQ(gLog, c.log) << c.name;
    }
}

TEST_F(EventSystemTest, DragEventsReachEveryHandlerOnTheDraggedObjectAndStealThePress) {
    Image* panel = Box("panel", canvas->transform(), 0, 0, {400, 400});
    auto* first = panel->gameObject()->AddComponent<DragRecorder>();
    auto* second = panel->gameObject()->AddComponent<DragRecorder>();
    first->label = "1";
    second->label = "2";
    // A pressable child inside the draggable panel (a button in a scroll view).
    Box("item", panel->transform(), 0, 0)->gameObject()->AddComponent<PressRecorder>();

    input.Press({kCx, kCy});
    // The item has no drag handler, so the potential drag goes up to the panel while the press
    // stays with the item. Both recorders on the panel are told, in the order they were added.
    EXPECT_EQ(gLog, (std::vector<std::string>{"item:down", "panel:init1", "panel:init2"}));
    input.MoveTo({kCx + 5, kCy});  // under the drag threshold
    EXPECT_EQ(first->drags, 0);
    gLog.clear();
    input.MoveTo({kCx + 60, kCy}, 4);
    // Once the threshold is passed the drag begins first, and then the item gets its up event,
    // although the button is still held. That early up ends the press.
    EXPECT_EQ(gLog, (std::vector<std::string>{"panel:begin1", "panel:begin2", "item:up"}));
    EXPECT_GT(first->drags, 0);
    // Equal counts show that a drag move reaches both handlers on the object, not just the first
    // one found.
    EXPECT_EQ(first->drags, second->drags);
    gLog.clear();
    input.MoveTo({kCx, kCy}, 2);  // back over the item: still no click, the drag owns the pointer
    input.Release();
    EXPECT_EQ(gLog, (std::vector<std::string>{"panel:end1", "panel:end2"}));
}

TEST_F(EventSystemTest, TopmostTargetBySortingOrderThenSiblingOrderAndThroughNonTargets) {
    Box("back", canvas->transform(), 0, 0, {300, 300});
    Image* front = Box("front", canvas->transform(), 0, 0, {300, 300});
    Image* label = Box("label", front->transform(), 0, 0, {50, 50});
    label->raycastTarget = false;
    EventSystem* es = EventSystem::GetOrCreate();

    // Returns the names of the hit objects with the topmost first. An empty result makes front()
    // invalid, so callers use it only where something is sure to be hit.
    auto hitsAt = [&](Vector2 p) {
        PointerEventData e;
        e.position = p;
        std::vector<RaycastResult> hits;
        es->RaycastAll(e, hits);
        std::vector<std::string> names;
        for (auto& r : hits) names.push_back(r.gameObject->name);
        return names;
    };
    // The label is drawn above front but is not a raycast target, so it is missing from the list
    // and does not block what lies below it.
    EXPECT_EQ(hitsAt({kCx, kCy}), (std::vector<std::string>{"front", "back"}));
    front->raycastTarget = false;
    EXPECT_EQ(hitsAt({kCx, kCy}), (std::vector<std::string>{"back"}));
    front->raycastTarget = true;

    // A second canvas made later but sorted lower stays below; raising its order puts it on top.
    Canvas* popup = UIFactory::CreateCanvas("popup");
    popup->sortingOrder = -1;
    Box("dialog", popup->transform(), 0, 0, {100, 100});
    EXPECT_EQ(hitsAt({kCx, kCy}).front(), "front");
    popup->sortingOrder = 10;
    EXPECT_EQ(hitsAt({kCx, kCy}), (std::vector<std::string>{"dialog", "front", "back"}));
    // Equal orders: the canvas later in the hierarchy is on top.
    popup->sortingOrder = 0;
    EXPECT_EQ(hitsAt({kCx, kCy}).front(), "dialog");
    GameObject* holder = GameObject::Create("holder");
    // The holder was created after the popup, so moving the first canvas under it places that
    // canvas later in the hierarchy. With both orders at 0, that alone brings front back to the
    // top.
    canvas->transform()->SetParent(holder->transform());
    EXPECT_EQ(hitsAt({kCx, kCy}).front(), "front");

    // The pointer over any target counts as over the UI; inactive objects take nothing.
    popup->gameObject()->SetActive(false);
    input.MoveTo({kCx, kCy});
    EXPECT_TRUE(es->IsPointerOverGameObject());
    // The boxes left active cover x 120 to 420 and y 330 to 630, so (5, 5) is over the bare
    // canvas, which does not count as UI.
    input.MoveTo({5, 5});
    EXPECT_FALSE(es->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, HitTestsSurviveZeroDepthScaleAndFollowRotation) {
    Image* box = Box("box", canvas->transform(), 0, 0, {200, 100});
    EventSystem* es = EventSystem::GetOrCreate();
    auto topAt = [&](Vector2 p) -> std::string {
        PointerEventData e;
        e.position = p;
        std::vector<RaycastResult> hits;
        es->RaycastAll(e, hits);
        return hits.empty() ? "" : hits.front().gameObject->name;
    };
    // With a depth scale of 0 the transform has no inverse, yet the box must still be hit. Its
    // half width is 100 * 1.1 = 110, so 105 is inside and 115 outside.
    box->transform()->SetLocalScale({1.1f, 1.1f, 0});  // a pop-up zooming in
    EXPECT_EQ(topAt({kCx + 105, kCy}), "box");
    EXPECT_EQ(topAt({kCx + 115, kCy}), "");
    box->transform()->SetLocalScale({0, 0, 0});  // fully zoomed out: no area, no hit
    EXPECT_EQ(topAt({kCx, kCy}), "");
    box->transform()->SetLocalScale({1, 1, 0});
    box->transform()->SetLocalEulerAngles({0, 0, 90});  // now 100 wide and 200 tall on screen
    EXPECT_EQ(topAt({kCx, kCy + 90}), "box");
    EXPECT_EQ(topAt({kCx + 90, kCy}), "");
}

TEST_F(EventSystemTest, ButtonListenersInteractableTintAndCopiesCallTheirOwnTargets) {
    Button* button = UIFactory::CreateButton("play", canvas->transform());
    Rt(button)->SetSizeDelta({100, 100});
    auto* counter = button->gameObject()->AddComponent<ClickCounter>();
    button->onClick.AddPersistentListener(counter, &ClickCounter::Count);
    int runtimeClicks = 0;
    button->onClick.AddListener([&] { ++runtimeClicks; });
    const Vector2 centre(kCx, kCy);

    input.Press(centre);
    EXPECT_EQ(button->targetGraphic->transitionTint, button->colors.pressedColor);
    input.Release();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(runtimeClicks, 1);
    // The pointer is still over the button after the release, so the tint goes to highlighted and
    // not back to normal.
    EXPECT_EQ(button->targetGraphic->transitionTint, button->colors.highlightedColor);

    button->onClick.RemoveAllListeners();  // run-time listeners only
    input.Tap(centre);
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_EQ(runtimeClicks, 1);

    button->SetInteractable(false);
    input.Tap(centre);
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_EQ(button->targetGraphic->transitionTint, button->colors.disabledColor);
    // Turned on again before the copy is made, because the copy has to react to a tap.
    button->SetInteractable(true);

    // A copy's content binding calls the copy's counter, not the original's.
    GameObject* copy = Instantiate(button->gameObject(), canvas->transform());
    // Both buttons are 100 high, so moving the copy up by 200 keeps them from overlapping and the
    // tap reaches the copy alone.
    Rt(copy->GetComponent<Button>())->SetAnchoredPosition({0, 200});
    input.Tap({kCx, kCy + 200});
    EXPECT_EQ(copy->GetComponent<ClickCounter>()->clicks, 3);  // copied at 2, then clicked
    EXPECT_EQ(counter->clicks, 2);
    // A destroyed target is skipped.
    Destroy(counter);
    h.Step(1);
    // Nothing is asserted here: the step lets the destruction take effect, and the test passes if
    // the call returns without touching the removed counter.
    button->onClick.Invoke();
}

TEST_F(EventSystemTest, ManualDispatchReachesTheNearestHandlerUpTheHierarchy) {
    Image* parent = Box("parent", canvas->transform(), 0, 0, {300, 300});
    parent->gameObject()->AddComponent<PressRecorder>();
    Image* child = Box("child", parent->transform(), 0, 0);  // no handlers of its own
    PointerEventData e;
    // Execute tries only the given object, while ExecuteHierarchy walks up and returns the object
    // that handled the event. GetEventHandler only searches, which is why the log below holds a
    // single entry.
    EXPECT_FALSE(ExecuteEvents::Execute(child->gameObject(), e, ExecuteEvents::pointerDownHandler));
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(child->gameObject(), e, ExecuteEvents::pointerDownHandler),
              parent->gameObject());
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(child->gameObject()),
              parent->gameObject());
    EXPECT_EQ(gLog, (std::vector<std::string>{"parent:down"}));
    // The pointer path bubbles the same way: a press on the child is the parent's.
    gLog.clear();
    input.Tap({kCx, kCy});
    EXPECT_EQ(gLog, (std::vector<std::string>{"parent:down", "parent:up", "parent:click"}));
}
