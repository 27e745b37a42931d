#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

using namespace engine;

namespace {

// Records what an updating behaviour sees of one key and the primary button, frame by frame.
class InputProbe : public Behaviour {
    ENGINE_COMPONENT(InputProbe)
public:
    std::vector<std::string> frames;
    void OnUpdate() override {
        std::string f;
        if (Input::GetKeyDown(KeyCode::Escape)) f += "kd ";
        if (Input::GetKey(KeyCode::Escape)) f += "k ";
        if (Input::GetKeyUp(KeyCode::Escape)) f += "ku ";
        if (Input::GetMouseButtonDown(0)) f += "md ";
        if (Input::GetMouseButton(0)) f += "m ";
        if (Input::GetMouseButtonUp(0)) f += "mu ";
        frames.push_back(f);
    }
};

}  // namespace

TEST(Input, EdgesLastExactlyOneFrameAndNoEdgeIsLostWithinAFrame) {
    test::Harness h;
    InputProbe* probe = nullptr;
    h.LoadScene([&] { probe = GameObject::Create("probe")->AddComponent<InputProbe>(); });
    test::UiInput input(h);

    input.KeyDown(KeyCode::Escape);  // frame 0: down
    h.Step(2);                       // frames 1, 2: held only
    input.KeyUp(KeyCode::Escape);    // frame 3: up
    h.Step(1);                       // frame 4: nothing
    // Press and release queued before one frame: down in that frame, up in the next.
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueKey(KeyCode::Escape, false);
    Input::QueuePointerButton(0, true, {10, 10});
    Input::QueuePointerButton(0, false, {10, 10});
    h.Step(3);

    const std::vector<std::string> expected = {"kd k ", "k ", "k ", "ku ", "", "kd k md m ", "ku mu ", ""};
    EXPECT_EQ(probe->frames, expected);
}

TEST(Input, PointerPositionTouchCountAndBadCodes) {
    test::Harness h;
    h.LoadScene([] {});
    test::UiInput input(h);
    input.MoveTo({100, 200});
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    EXPECT_EQ(Input::touchCount(), 0);
    input.Press({120, 220});
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 220, 0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));

    // Out-of-range reads are false; bad queued codes are logged and dropped.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));
    Input::QueuePointerButton(9, true, {0, 0});
    Input::QueueKey(KeyCode::None, true);
    h.Step(1);
    EXPECT_TRUE(h.LogContains("button 9 is not tracked"));
    EXPECT_TRUE(h.LogContains("is not a key"));
    EXPECT_EQ(Input::KeyName(KeyCode::Alpha3), "Alpha3");
    EXPECT_EQ(Input::KeyName(KeyCode::U), "U");
    Input::Reset();
    EXPECT_FALSE(Input::GetMouseButton(0));
}
