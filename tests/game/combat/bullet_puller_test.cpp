/*
 * Pins down how the projectile pool lends and takes back objects. GetThisBullet finds an entry by
 * the template's tag, making one with an inactive source copy on the first request, and returns an
 * idle object or a new copy. RestockToPull switches an object off and lists it as idle, at once or
 * after a delay in game time. The fixture loads a new scene with one pool for each test, and the
 * checks read the puller list directly.
 */
#include "game/combat/bullet_puller.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

using namespace engine;
using game::BulletPuller;

namespace {

// Counts inactive objects too, which the first-request test depends on, as both of its objects are
// switched off. Each match adds 1 through the comparison's bool.
int CountTagged(const std::string& tag) {
    int n = 0;
    World::Get().ForEachObject([&](GameObject* o) { n += o->tag == tag; });
    return n;
}

class BulletPullerTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([this] {
            pool = GameObject::Create("BulletPuller")->AddComponent<BulletPuller>();
            scene = GameObject::Create("scene");
        });
        shotA = Templates::Create("shotA");
        shotA->tag = "ShotA";
        // Differs from shotA in name but not in tag, so the name of a copy tells which template it
        // came from.
        sameTag = Templates::Create("shotA-lookalike");
        sameTag->tag = "ShotA";
    }
    test::Harness h;
    BulletPuller* pool = nullptr;
    GameObject* scene = nullptr;
    GameObject* shotA = nullptr;
    GameObject* sameTag = nullptr;
};

TEST_F(BulletPullerTest, RegistersFirstPoolOnly) {
    EXPECT_EQ(BulletPuller::Instance.get(), pool);
    GameObject::Create("second")->AddComponent<BulletPuller>();
    EXPECT_EQ(BulletPuller::Instance.get(), pool);
}

TEST_F(BulletPullerTest, FirstRequestMakesSourceAndCopyBothInactiveAtRoot) {
    GameObject* shot = pool->GetThisBullet(shotA);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(pool->puller.size(), 1u);
    GameObject* source = pool->puller[0].orgObj.get();
    EXPECT_NE(source, shot);
    EXPECT_FALSE(source->isTemplate());
    EXPECT_EQ(CountTagged("ShotA"), 2);  // the scene's source copy and the returned one
    for (GameObject* o : {source, shot}) {
        EXPECT_FALSE(o->activeInHierarchy());
        EXPECT_EQ(o->transform()->parent(), nullptr);
    }
    EXPECT_TRUE(pool->puller[0].objList.empty());  // handed-out copies are recorded nowhere
}

TEST_F(BulletPullerTest, HandsOutLongestIdleFirstAndCopiesWhileAllFly) {
    GameObject* a = pool->GetThisBullet(shotA);
    GameObject* b = pool->GetThisBullet(shotA);
    GameObject* c = pool->GetThisBullet(shotA);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    b->SetActive(true);
    pool->RestockToPull(b, 0);
    // b went back before a, so it has been idle longer and leaves first. A delay of 0 and a
    // negative one both act within the call.
    pool->RestockToPull(a, -1);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool->GetThisBullet(shotA), b);
    EXPECT_EQ(pool->GetThisBullet(shotA), a);
    // Both idle objects are out again and c was never handed back, so a new copy has to be made.
    GameObject* d = pool->GetThisBullet(shotA);
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c);
}

TEST_F(BulletPullerTest, SameTagSharesTheFirstTemplatesEntry) {
    pool->GetThisBullet(shotA);
    GameObject* other = pool->GetThisBullet(sameTag);
    EXPECT_EQ(pool->puller.size(), 1u);
    EXPECT_EQ(other->name, "shotA");
}

TEST_F(BulletPullerTest, DoubleHandBackListsOnceAndUnknownTagsAreLeftAlone) {
    GameObject* a = pool->GetThisBullet(shotA);
    pool->RestockToPull(a, 0);
    pool->RestockToPull(a, 0);
    EXPECT_EQ(pool->puller[0].objList.size(), 1u);

    GameObject* stray = GameObject::Create("stray");
    stray->tag = "NoEntry";
    pool->RestockToPull(stray, 0);
    EXPECT_TRUE(stray->activeSelf());
    EXPECT_EQ(pool->GetThisBullet(nullptr), nullptr);
    EXPECT_TRUE(h.LogContains("BulletPuller: GetThisBullet without a template"));
}

TEST_F(BulletPullerTest, DelayedHandBackWaitsGameTime) {
    GameObject* a = pool->GetThisBullet(shotA);
    a->SetActive(true);
    Time::timeScale = 0.5f;
    pool->RestockToPull(a, 0.5f);
    h.StepSeconds(0.9f, 0.02f);  // 0.45 s of game time
    EXPECT_TRUE(a->activeSelf());
    // 0.2 s more at half speed brings the total to 0.55 s, past the delay of 0.5.
    h.StepSeconds(0.2f, 0.02f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->puller[0].objList.size(), 1u);
    Time::timeScale = 1;
}

TEST_F(BulletPullerTest, EntriesMadeInAdvanceSharingATagBothReceive) {
    for (int i = 0; i < 2; ++i) {
        GameObject* src = GameObject::Create("advance", scene->transform());
        src->tag = "Shared";
        src->SetActive(false);
        pool->puller.push_back({src, {}});
    }
    GameObject* shot = GameObject::Create("shot");
    shot->tag = "Shared";
    // The search does not stop at the first entry with this tag: one object ends up idle in both
    // lists.
    pool->RestockToPull(shot, 0);
    EXPECT_EQ(pool->puller[0].objList.size(), 1u);
    EXPECT_EQ(pool->puller[1].objList.size(), 1u);
}

}  // namespace
