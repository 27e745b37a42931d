/*
 * Tests that Burn copies the source renderer's bones and root bone into Bones and into the
 * destination renderers that still exist. Each test builds the same small rig in the scene
 * callback and then calls Burn by hand, so the state before the call is known. The cases are a
 * destroyed destination, a missing source and a copied rig.
 */
#include "game/combat/bone_cpier.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::Ref;
using engine::Transform;

// A rig: a skin renderer with three bones, two destination renderers (one already bound to other bones)
// and one destination entry whose renderer is gone.
struct Rig {
    GameObject* root = nullptr;
    GameObject* bin = nullptr;  // destroyed before Burn()
    game::BoneCpier* cpier = nullptr;
    MeshRenderer* source = nullptr;
    MeshRenderer* fresh = nullptr;
    MeshRenderer* bound = nullptr;
    std::vector<Transform*> bones;
};

Rig MakeRig() {
    Rig r;
    r.root = GameObject::Create("Rig");
    Transform* hips = GameObject::Create("Hips", r.root->transform())->transform();
    // Hips comes first because ExpectBound takes the first bone as the root bone.
    r.bones = {hips, GameObject::Create("Spine", hips)->transform(),
               GameObject::Create("Head", hips)->transform()};
    r.source = GameObject::Create("Skin", r.root->transform())->AddComponent<MeshRenderer>();
    for (Transform* b : r.bones) r.source->bones.push_back(b);
    r.source->rootBone = hips;
    r.fresh = GameObject::Create("Helmet", r.root->transform())->AddComponent<MeshRenderer>();
    r.bound = GameObject::Create("Boots", r.root->transform())->AddComponent<MeshRenderer>();
    Transform* other = GameObject::Create("OtherBone", r.root->transform())->transform();
    // One foreign bone against the source's three: Burn has to replace the list, as appending
    // would leave four.
    r.bound->bones = {other};
    r.bound->rootBone = other;
    r.cpier = r.root->AddComponent<game::BoneCpier>();
    r.cpier->Source = r.source;
    r.bin = GameObject::Create("Gone", r.root->transform());
    // The entry to be destroyed sits in the middle, so Burn must get past it to reach the last
    // renderer.
    r.cpier->Destinations = {r.fresh, r.bin->AddComponent<MeshRenderer>(), r.bound};
    return r;
}

void ExpectBound(const MeshRenderer& r, const std::vector<Transform*>& bones) {
    // Stops here on a size mismatch, so the loop cannot read past the end of the renderer's list.
    // bones must not be empty, since its first entry is the expected root.
    ASSERT_EQ(r.bones.size(), bones.size());
    for (size_t i = 0; i < bones.size(); ++i) EXPECT_EQ(r.bones[i].get(), bones[i]) << i;
    EXPECT_EQ(r.rootBone.get(), bones[0]);
}

TEST(BoneCpierTest, BurnHandsTheSourceBonesToEveryLiveDestination) {
    test::Harness h;
    Rig r;
    h.LoadScene([&] { r = MakeRig(); });
    engine::Destroy(r.bin);
    // Lets the destruction take effect, so Burn meets a dead reference in Destinations.
    h.Step(1);
    r.cpier->Burn();
    ASSERT_EQ(r.cpier->Bones.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(r.cpier->Bones[i].get(), r.bones[i]);
    ExpectBound(*r.fresh, r.bones);
    ExpectBound(*r.bound, r.bones);
}

TEST(BoneCpierTest, BurnWithoutASourceChangesNothing) {
    test::Harness h;
    Rig r;
    h.LoadScene([&] { r = MakeRig(); });
    r.cpier->Source = nullptr;
    r.cpier->Burn();
    EXPECT_TRUE(r.cpier->Bones.empty());
    EXPECT_TRUE(r.fresh->bones.empty());
    EXPECT_FALSE(r.fresh->rootBone);
    // The old binding survives: without a source the destinations are left alone, not cleared.
    ASSERT_EQ(r.bound->bones.size(), 1u);
    EXPECT_EQ(r.bound->bones[0]->gameObject()->name, "OtherBone");
}

// A copied rig's renderers name the copy's own bones, so a copy burns its own skeleton.
TEST(BoneCpierTest, ACopiedRigBurnsItsOwnBones) {
    test::Harness h;
    Rig r;
    GameObject* copy = nullptr;
    h.LoadScene([&] {
        r = MakeRig();
        // Copied before any Burn, so bones found on the copy's renderers later can come just from
        // its own Burn, apart from the foreign bone on Boots.
        copy = engine::Instantiate(r.root);
    });
    auto* cpier = copy->GetComponent<game::BoneCpier>();
    cpier->Burn();
    // Bones are looked up by name under the copy. The names match the original's, but the
    // comparison is by address, so a copy bound to the original skeleton would fail.
    Transform* hips = copy->transform()->Find("Hips");
    ASSERT_NE(hips, nullptr);
    const std::vector<Transform*> bones = {hips, hips->Find("Spine"), hips->Find("Head")};
    ExpectBound(*copy->transform()->Find("Helmet")->GetComponent<MeshRenderer>(), bones);
    ExpectBound(*copy->transform()->Find("Boots")->GetComponent<MeshRenderer>(), bones);
    EXPECT_TRUE(r.fresh->bones.empty());  // the original is untouched
}

}  // namespace
