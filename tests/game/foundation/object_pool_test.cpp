/*
 * Checks a pool that hands out instances of templates and makes new ones when none is free. An
 * instance is free while it is inactive: the caller takes it by activating it and gives it back by
 * deactivating it. Instances are matched to templates by name, and the pool knows only the objects
 * in its list. The fixture makes two templates, and LoadPool builds a pool with the wanted
 * settings in a fresh scene. Destroyed objects disappear at the end of a frame, so tests step once
 * before checking for that.
 */
#include "game/foundation/object_pool.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/harness.h"

using engine::GameObject;
using game::ObjectPool;

namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        bolt = engine::Templates::Create("Bolt");
        spark = engine::Templates::Create("Spark");
        // A position unlike the pool's own lets the preload test tell which of the two an instance
        // took.
        spark->transform()->SetPosition({0, 2, 0});
    }
    // A pool on its own object at (5, 0, 0), built in a fresh scene.
    void LoadPool(std::vector<GameObject*> templates, int preload = 3, bool autoPreload = true) {
        h.LoadScene([&] {
            GameObject* obj = GameObject::Create("Pool");
            obj->transform()->SetPosition({5, 0, 0});
            pool = obj->AddComponent<ObjectPool>();
            // Templates and settings are filled in within the scene function, because the preload
            // that follows depends on them.
            for (GameObject* t : templates) pool->templates.emplace_back(t);
            pool->noOfPreloadObjects = preload;
            pool->autoPreload = autoPreload;
        });
    }
    int CountNamed(const std::string& name) const {
        int n = 0;
        // An entry may refer to an object that is gone, so it is checked before its name is read.
        for (const auto& o : pool->list) n += o && o->name == name ? 1 : 0;
        return n;
    }

    test::Harness h;
    GameObject* bolt = nullptr;
    GameObject* spark = nullptr;
    engine::Ref<ObjectPool> pool;
};

TEST_F(ObjectPoolTest, PreloadMakesInactiveChildrenNamedLikeTheirTemplatesInTemplateOrder) {
    LoadPool({bolt, spark}, 3);
    // Three instances for each of two templates; the list holds 0 to 2 as bolts and 3 to 5 as
    // sparks.
    ASSERT_EQ(pool->count, 6);
    ASSERT_EQ(pool->list.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        GameObject* o = pool->list[i].get();
        ASSERT_TRUE(o);
        EXPECT_EQ(o->name, i < 3 ? "Bolt" : "Spark") << i;
        EXPECT_FALSE(o->activeSelf()) << i;
        EXPECT_FALSE(o->isTemplate()) << i;
        EXPECT_EQ(o->transform()->parent(), pool->transform()) << i;
    }
    // World placement kept: the template's position, not the pool's.
    EXPECT_FLOAT_EQ(pool->list[3]->transform()->position().y, 2);
    // Had the template's position been taken as relative to the pool, x would be 5.
    EXPECT_FLOAT_EQ(pool->list[3]->transform()->position().x, 0);
    EXPECT_EQ(pool->firstTemplate(), bolt);
}

TEST_F(ObjectPoolTest, FreeInstancesAreReusedAndTheStockGrowsOnlyWhenAllAreTaken) {
    LoadPool({bolt, spark}, 2);
    GameObject* first = pool->Pool(bolt);
    // Handing out marks nothing. A caller that does not activate the instance before the next
    // request gets the same one again.
    EXPECT_EQ(pool->Pool(bolt), first) << "not activated, so still free";
    EXPECT_FALSE(first->activeSelf());

    first->SetActive(true);
    GameObject* second = pool->Pool(bolt);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->name, "Bolt");
    second->SetActive(true);
    // Two bolts and two sparks were preloaded, and both requests were met from them.
    EXPECT_EQ(pool->count, 4);

    GameObject* third = pool->Pool(bolt);  // both bolts taken: a new one, inactive
    EXPECT_EQ(pool->count, 5);
    EXPECT_FALSE(third->activeSelf());
    EXPECT_EQ(CountNamed("Bolt"), 3);
    EXPECT_EQ(CountNamed("Spark"), 2) << "sparks are never handed out for bolts";

    first->SetActive(false);  // handed back
    EXPECT_EQ(pool->Pool(bolt), first);
    EXPECT_EQ(pool->count, 5);
}

TEST_F(ObjectPoolTest, ATemplateThePoolWasNeverGivenGetsInstancesNamedLikeIt) {
    LoadPool({bolt}, 1);
    GameObject* stranger = engine::Templates::Create("Stranger");
    GameObject* made = pool->Pool(stranger);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name, "Stranger");
    // One preloaded bolt plus the instance made for the request.
    EXPECT_EQ(pool->count, 2);
    // Once taken and given back, the new instance is found again like a preloaded one.
    made->SetActive(true);
    made->SetActive(false);
    EXPECT_EQ(pool->Pool(stranger), made);
    EXPECT_EQ(pool->count, 2);
}

TEST_F(ObjectPoolTest, TemplatesWithOneNameShareTheirInstances) {
    GameObject* twin = engine::Templates::Create("Bolt");  // another template, the same name
    LoadPool({bolt}, 1);
    // The lookup goes by name and not by template, so the bolt made from the first template also
    // serves its twin.
    EXPECT_EQ(pool->Pool(twin), pool->list[0].get());
}

TEST_F(ObjectPoolTest, DestroyingEmptiesTheListAndTheNextRequestMakesAFreshInstance) {
    LoadPool({bolt}, 3);
    engine::Ref<GameObject> old = pool->list[0];
    // The list is emptied at once, while the objects themselves last until the frame ends. The
    // request below therefore cannot pick one of them, though they are inactive and have the right
    // name.
    pool->DestroyObjects();
    EXPECT_EQ(pool->count, 0);
    EXPECT_TRUE(pool->list.empty());
    GameObject* fresh = pool->Pool(bolt);
    EXPECT_EQ(pool->count, 1);
    h.Step(1);
    EXPECT_FALSE(old) << "destroyed at the end of the frame";
    // Made in the same frame as the destruction, the new instance must not be swept away with the
    // old ones.
    EXPECT_TRUE(engine::Ref<GameObject>(fresh));
}

TEST_F(ObjectPoolTest, RemoveKeepsTheObjectWhileDestroyObjectDestroysIt) {
    LoadPool({bolt}, 3);
    engine::Ref<GameObject> removed = pool->list[0];
    engine::Ref<GameObject> destroyed = pool->list[1];
    // Both calls take the object off the list, which brings the count from 3 to 1; they differ in
    // what becomes of the object.
    pool->Remove(removed.get());
    pool->DestroyObject(destroyed.get());
    EXPECT_EQ(pool->count, 1);
    h.Step(1);
    ASSERT_TRUE(removed);
    // The removed object stays a child of the pool, so the pool's children can outnumber its list.
    EXPECT_EQ(removed->transform()->parent(), pool->transform());
    EXPECT_FALSE(destroyed);
    EXPECT_NE(pool->Pool(bolt), removed.get()) << "a removed object is no longer handed out";
}

TEST_F(ObjectPoolTest, WithoutAutoPreloadThePoolStartsEmptyAndFillsOnDemand) {
    LoadPool({bolt, spark}, 5, false);
    // The preload number of 5 has no effect when autoPreload is off.
    EXPECT_EQ(pool->count, 0);
    EXPECT_EQ(pool->PoolFirstTemplate()->name, "Bolt");
    // The number is an index into the templates, so 1 is the second one.
    EXPECT_EQ(pool->Pool(1)->name, "Spark");
    EXPECT_EQ(pool->count, 2);
    std::set<std::string> drawn;
    // If both templates are equally likely, the chance that 40 draws miss one of them is 2 in
    // 2^40.
    for (int i = 0; i < 40; ++i) drawn.insert(pool->PoolRandomly()->name);
    EXPECT_EQ(drawn, (std::set<std::string>{"Bolt", "Spark"}));
    EXPECT_EQ(pool->count, 2) << "nothing activated, so nothing new";
}

TEST_F(ObjectPoolTest, RequestsWithoutATemplateAreLoggedAndGiveNothing) {
    LoadPool({}, 3);
    // With no templates there is nothing to preload, whatever the number says.
    EXPECT_EQ(pool->count, 0);
    EXPECT_EQ(pool->PoolFirstTemplate(), nullptr);
    EXPECT_EQ(pool->PoolRandomly(), nullptr);
    EXPECT_EQ(pool->Pool(-1), nullptr);
    EXPECT_EQ(pool->Pool(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(pool->count, 0);
    // A bad index gives null and is named in the log, which tells the caller which request failed.
    EXPECT_TRUE(h.LogContains("ObjectPool: no template -1"));
}

}  // namespace
