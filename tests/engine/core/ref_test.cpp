/*
 * Checks that handles of different static types compare by the object they point to, and that they
 * turn empty once it is destroyed.
 */
#include <gtest/gtest.h>

#include "tests/support/harness.h"

using namespace engine;

namespace {

class Base : public Behaviour {
    ENGINE_COMPONENT(Base)
};
class Derived : public Base {
    ENGINE_COMPONENT(Derived)
};

TEST(Ref, ComparesByTargetAndEmptiesWithIt) {
    test::Harness h;
    h.LoadScene([] {});
    GameObject* obj = GameObject::Create("obj");
    Derived* d = obj->AddComponent<Derived>();
    Ref<Derived> derived(d);
    Ref<Base> base(d);
    // Converts from a derived handle to a base one without a cast; the other direction needs
    // RefCast.
    Ref<Component> component = derived;
    Ref<Base> other(GameObject::Create("other")->AddComponent<Base>());
    Ref<Base> never;

    EXPECT_TRUE(derived == base);
    EXPECT_TRUE(base == derived);
    EXPECT_TRUE(component == derived);
    EXPECT_TRUE(base == d);
    EXPECT_TRUE(d == base);
    EXPECT_FALSE(base == other);
    EXPECT_TRUE(base != other);
    EXPECT_TRUE(never == nullptr);
    EXPECT_TRUE(nullptr == never);
    EXPECT_EQ(RefCast<Derived>(base).get(), d);
    // The target is a plain Base, so the cast yields an empty handle instead of a wrongly typed
    // one.
    EXPECT_FALSE(RefCast<Derived>(other));

    Destroy(obj);
    h.Step();
    EXPECT_FALSE(derived);
    EXPECT_TRUE(!base);
    EXPECT_TRUE(component == nullptr);
    EXPECT_EQ(base.get(), nullptr);
    EXPECT_TRUE(base == never) << "two empty handles are equal";
    // The target of "other" is still alive, so a handle that has emptied differs from it.
    EXPECT_FALSE(base == other);
}

TEST(RefDeathTest, DereferencingAnEmptyHandleAbortsNamingTheType) {
    Ref<Derived> empty;
    // The pattern leaves room for a namespace before the type's name.
    EXPECT_DEATH(empty->enabled(), "empty Ref<.*Derived>");
}

}  // namespace
