/*
 * Checks a set of static helpers: finding children by tag or by name, drawing numbers without
 * repeats, turning towards a target on the ground, switching a material to blending and testing
 * whether a pointer is over a canvas. The fixture loads an empty scene before each test, and Child
 * builds the small hierarchies in it. Some results can only be seen in the Debug log, which is
 * shared, so it is cleared just before the call whose lines are examined.
 */
#include "game/foundation/game_behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/harness.h"

using engine::Debug;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using game::GameBehaviour;

namespace {

class GameBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([] {});
    }
    GameObject* Child(const char* name, GameObject* parent, const char* tag = "Untagged") {
        // Without a parent the object becomes a root of the scene.
        GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->tag = tag;
        return go;
    }
    test::Harness h;
};

TEST_F(GameBehaviourTest, TaggedChildrenAreTheDirectOnesInOrder) {
    GameObject* root = Child("root", nullptr);
    GameObject* a = Child("a", root, "Enemy");
    Child("b", root, "Player");
    GameObject* c = Child("c", root, "Enemy");
    // This grandchild has the right tag and the next child has a tag that merely begins with it;
    // neither may be in the result.
    Child("deep", a, "Enemy");
    Child("near", root, "Enemy2");
    EXPECT_EQ(GameBehaviour::FindObjectsWithTagInChild(root, "Enemy"), (std::vector<GameObject*>{a, c}));
    // Tags are compared with upper and lower case kept apart, and no match gives an empty list.
    EXPECT_TRUE(GameBehaviour::FindObjectsWithTagInChild(root, "enemy").empty());
}

TEST_F(GameBehaviourTest, UniqueRandomNumberFillsTheRangeThenFailsClearly) {
    struct Case {
        bool doubled;
        std::vector<int> range;
    };
    // With the same 4, the three-argument form yields the doubles 0, 2, 4, 6 of the numbers 0 to 3
    // that the plain form yields.
    for (const Case& c : {Case{false, {0, 1, 2, 3}}, Case{true, {0, 2, 4, 6}}}) {
        SCOPED_TRACE(c.doubled ? "doubled" : "plain");
        std::vector<int> list;
        for (size_t i = 0; i < c.range.size(); ++i) {
            const int n = c.doubled ? GameBehaviour::UniqueRandomNumber(4, 7, list)
                                    : GameBehaviour::UniqueRandomNumber(4, list);
            // Each number drawn is appended to the caller's list, and that list is the only record
            // of what is taken; the caller has to pass the same one each time.
            EXPECT_EQ(list.back(), n);
        }
        // The draws come in random order, so a sorted copy is compared. Having as many draws as
        // numbers in the range, it can match only if none was repeated.
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, c.range);
        // The range is used up: a clear failure instead of drawing forever, and the list is kept.
        Debug::ClearLines();
        const int n = c.doubled ? GameBehaviour::UniqueRandomNumber(4, 7, list)
                                : GameBehaviour::UniqueRandomNumber(4, list);
        // -1 cannot be mistaken for a draw, as the range starts at 0.
        EXPECT_EQ(n, -1);
        EXPECT_EQ(list.size(), c.range.size());
        EXPECT_TRUE(Debug::Contains("UniqueRandomNumber"));
    }
    std::vector<int> none;
    // An empty range fails on the first request and must not add the -1 to the list.
    EXPECT_EQ(GameBehaviour::UniqueRandomNumber(0, none), -1);
    EXPECT_TRUE(none.empty());
}

TEST_F(GameBehaviourTest, UniqueRandomNumberSkipsTakenNumbers) {
    std::vector<int> list{0, 1, 3};
    // Only 2 is left, which makes the random draw predictable.
    EXPECT_EQ(GameBehaviour::UniqueRandomNumber(4, list), 2);
    EXPECT_EQ(list, (std::vector<int>{0, 1, 3, 2}));
}

TEST_F(GameBehaviourTest, LookAtIsTheGroundYawTowardTheTarget) {
    struct Case {
        Vector3 from, to;
        float yaw;
    };
    // The yaw is the angle of (dx, dz) measured from forward, and height is left out: a target 5
    // up and 3 ahead still gives 0. From (1, 0, 1) to (0, 0, 1) dx is -1 and dz is 0, which gives
    // -90.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 5, 3}, 0},
        {{0, 0, 0}, {2, 0, 0}, 90},
        {{1, 0, 1}, {0, 0, 1}, -90},
        {{0, 0, 0}, {1, 9, 1}, 45},
    };
    for (const Case& c : cases) {
        // Forward turned by the yaw must be (sin, 0, cos). Comparing the turned vector avoids
        // comparing quaternions, where two opposite sets of numbers mean the same rotation.
        const Vector3 facing = GameBehaviour::LookAt(c.from, c.to) * Vector3(0, 0, 1);
        EXPECT_NEAR(facing.x, std::sin(c.yaw * 0.0174532924f), 1e-5f) << c.yaw;
        EXPECT_NEAR(facing.z, std::cos(c.yaw * 0.0174532924f), 1e-5f) << c.yaw;
        EXPECT_NEAR(facing.y, 0, 1e-5f);
    }
}

TEST_F(GameBehaviourTest, AlphaModeSwitchesBlendingOn) {
    engine::Material m;
    // The material starts with the opposite settings, so the checks below fail if the call merely
    // leaves a keyword or the depth write as it was.
    m.EnableKeyword("_ALPHATEST_ON");
    m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    m.SetInt("_ZWrite", 1);
    GameBehaviour::SetAlphaRendererMode(m);
    EXPECT_EQ(m.GetFloat("_Mode"), 2);
    EXPECT_EQ(m.GetInt("_SrcBlend"), 5);
    EXPECT_EQ(m.GetInt("_DstBlend"), 10);
    EXPECT_EQ(m.GetInt("_ZWrite"), 0);
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    EXPECT_EQ(m.renderQueue(), 3000);
    EXPECT_TRUE(m.isTransparent());
}

TEST_F(GameBehaviourTest, PointerOverUIObjectHitsOnlyTheCanvasGraphics) {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("canvas");
    engine::EventSystem::GetOrCreate();
    engine::Image* image = engine::UIFactory::CreateImage("box", canvas->transform());
    static_cast<engine::RectTransform*>(image->transform())->SetSizeDelta({100, 100});
    h.Step();
    // The default screen is 540 x 960, so the canvas centre is (270, 480).
    EXPECT_TRUE(GameBehaviour::IsPointerOverUIObject(canvas, {270, 480}));
    // The box is 100 high around the centre, so it covers 430 to 530; 700 is still on the canvas
    // but misses the image.
    EXPECT_FALSE(GameBehaviour::IsPointerOverUIObject(canvas, {270, 700}));
    // No canvas counts as no hit.
    EXPECT_FALSE(GameBehaviour::IsPointerOverUIObject(nullptr, {270, 480}));
}

TEST_F(GameBehaviourTest, GetChildTransformStopsAtTheFirstChildWithChildren) {
    GameObject* root = Child("root", nullptr);
    Child("leaf", root);
    // The order of creation is the order of the children, and the test rests on it: a leaf, then a
    // child with children, then one more leaf.
    GameObject* branch = Child("branch", root);
    GameObject* inner = Child("inner", branch);
    GameObject* later = Child("later", root);
    Debug::ClearLines();
    // The leaf does not match and has no children, so the search moves on; at the branch it goes
    // down and finds the name there.
    EXPECT_EQ(GameBehaviour::GetChildTransform(root->transform(), "inner"), inner->transform());
    EXPECT_EQ(GameBehaviour::GetChildTransform(root->transform(), "leaf"), root->transform()->GetChild(0));
    EXPECT_EQ(GameBehaviour::GetChildTransform(root->transform(), "branch"), branch->transform());
    // "later" comes after a searched branch, so it is never reached.
    Debug::ClearLines();
    EXPECT_EQ(GameBehaviour::GetChildTransform(root->transform(), "later"), nullptr);
    // The search logs the name of each transform it visits, so the log shows the path taken as
    // well as where it stopped.
    std::vector<std::string> visited;
    for (const auto& line : Debug::Lines()) visited.push_back(line.text);
    EXPECT_EQ(visited, (std::vector<std::string>{"leaf", "branch", "inner"}));
    // A transform without children and a null transform both give null.
    EXPECT_EQ(GameBehaviour::GetChildTransform(later->transform(), "x"), nullptr);
    EXPECT_EQ(GameBehaviour::GetChildTransform(nullptr, "x"), nullptr);
}

}  // namespace
