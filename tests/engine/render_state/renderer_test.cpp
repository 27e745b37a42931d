/*
 * Exercises materials, renderers, lights and the registry that lists them, inside scenes built by
 * the test harness. Objects are created in the LoadScene callback, which hands raw component
 * pointers out to the test body for later checks. The tests cover when a material is copied, how
 * its properties and queue resolve, how bounds follow the transform, and how enabling, disabling
 * and destroying change the registry.
 */
#include <gtest/gtest.h>

#include "engine/render_state/light.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/render_state/render_registry.h"
#include "engine/render_state/sprite_renderer.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so a harness is not carried from one test to the
// next.
class RendererTest : public ::testing::Test {
protected:
    test::Harness h;
};

TEST_F(RendererTest, MaterialIsCopiedOnFirstAccessSoSharersAreUntouched) {
    auto shared = Material::Create("Robot", ShaderKind::Opaque, Color::white());
    MeshRenderer *a = nullptr, *b = nullptr;
    h.LoadScene([&] {
        a = GameObject::Create("a")->AddComponent<MeshRenderer>();
        b = GameObject::Create("b")->AddComponent<MeshRenderer>();
        a->SetSharedMaterial(shared);
        b->SetSharedMaterial(shared);
    });

    // This first call replaces the shared material in the renderer's slot with a copy. From here
    // both accessors on this renderer return that copy, while the other renderer still points at
    // the original.
    MaterialPtr own = a->material();
    own->SetColor("_BaseColor", Color::red());
    own->SetFloat("_clip", 0.5f);
    EXPECT_EQ(a->material(), own) << "one instance per renderer";
    EXPECT_EQ(a->sharedMaterial(), own);
    // The named property and the color field are two views of one value, so a write through the
    // name must show up in the field.
    EXPECT_EQ(own->color, Color::red()) << "_BaseColor is the main colour";
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(shared->color, Color::white());
    EXPECT_FALSE(shared->HasProperty("_clip"));

    // A copy of a renderer shares what the source had, but makes its own instance on first access.
    GameObject* copy = Instantiate(a->gameObject());
    auto* c = copy->GetComponent<MeshRenderer>();
    // Read sharedMaterial() before material(): the second call swaps in a new instance, after
    // which the inherited pointer could no longer be observed.
    EXPECT_EQ(c->sharedMaterial(), own);
    EXPECT_NE(c->material(), own);
    c->material()->color = Color::green();
    EXPECT_EQ(own->color, Color::red());

    // Every slot of materials() becomes the renderer's own.
    b->SetSharedMaterials({shared, shared});
    const auto& list = b->materials();
    ASSERT_EQ(list.size(), 2u);
    list[1]->SetFloat("_clip", 1);
    EXPECT_NE(list[0], shared);
    EXPECT_NE(list[0], list[1]);
    // The shared material never received this property, and an absent float reads as 0.
    EXPECT_EQ(shared->GetFloat("_clip"), 0.f);
}

TEST_F(RendererTest, MaterialPropertiesKeywordsAndQueues) {
    Material m("Cone");
    EXPECT_EQ(m.renderQueue(), Material::kGeometryQueue);
    EXPECT_FALSE(m.isTransparent());
    // The alpha-blend switch the game applies to a standard material.
    m.SetFloat("_Mode", 2);
    m.SetInt("_SrcBlend", 5);
    m.SetInt("_ZWrite", 0);
    m.DisableKeyword("_ALPHATEST_ON");
    m.EnableKeyword("_ALPHABLEND_ON");
    m.SetRenderQueue(3000);
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_EQ(m.GetInt("_SrcBlend"), 5);
    EXPECT_TRUE(m.isTransparent());
    // A negative queue drops the override of 3000, and the value falls back to the default of the
    // shader kind, here the geometry queue.
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), Material::kGeometryQueue);
    EXPECT_EQ(Material("Glass", ShaderKind::Transparent).renderQueue(), Material::kTransparentQueue);
    m.SetColor("_EmissionColor", Color::blue());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::blue());
    // Setting the emission colour must leave the main colour at its white default.
    EXPECT_EQ(m.GetColor("_Color"), Color::white());
    EXPECT_EQ(m.GetFloat("_missing"), 0.f);
}

// The unit box is scaled to 2 x 1 x 1 and then turned 90 degrees about y, so its long side moves
// from x to z while the centre stays at the object's position.
TEST_F(RendererTest, BoundsAreInWorldSpace) {
    MeshRenderer* box = nullptr;
    SpriteRenderer* sprite = nullptr;
    h.LoadScene([&] {
        auto* go = GameObject::Create("box");
        go->transform()->SetPosition({1, 0, 0});
        go->transform()->SetEulerAngles({0, 90, 0});
        go->transform()->SetLocalScale({2, 1, 1});
        box = go->AddComponent<MeshRenderer>();
        box->mesh = Mesh::Box();
        auto* s = GameObject::Create("sprite");
        s->transform()->SetPosition({0, 5, 0});
        sprite = s->AddComponent<SpriteRenderer>();
        auto sp = std::make_shared<Sprite>();
        // 200 x 100 pixels at 100 pixels per unit make a 2 x 1 sprite. With the pivot in the
        // corner and the object at (0, 5), it spans x from 0 to 2 and y from 5 to 6.
        sp->rect = Rect(0, 0, 200, 100);
        sp->pixelsPerUnit = 100;
        sp->pivot = Vector2(0, 0);  // bottom-left corner at the object's position
        sprite->sprite = sp;
    });
    const Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    EXPECT_NEAR(b.size().x, 1, 1e-4f) << "the 2 m scaled axis now lies along z";
    EXPECT_NEAR(b.size().z, 2, 1e-4f);
    const Bounds s = sprite->bounds();
    EXPECT_NEAR(s.min().x, 0, 1e-4f);
    EXPECT_NEAR(s.min().y, 5, 1e-4f);
    EXPECT_NEAR(s.max().x, 2, 1e-4f);
    EXPECT_NEAR(s.max().y, 6, 1e-4f);
}

TEST_F(RendererTest, RegistryListsLiveComponentsInEnableOrder) {
    MeshRenderer *first = nullptr, *second = nullptr;
    Light* light = nullptr;
    h.LoadScene([&] {
        first = GameObject::Create("first")->AddComponent<MeshRenderer>();
        second = GameObject::Create("second")->AddComponent<MeshRenderer>();
        light = GameObject::Create("sun")->AddComponent<Light>();
        // Pitching by 90 degrees turns the forward axis straight down, which the direction check
        // below relies on.
        light->transform()->SetEulerAngles({90, 0, 0});
        auto* hidden = GameObject::Create("hidden");
        hidden->AddComponent<SpriteRenderer>();
        // Switching off the object, not the component, must also keep its renderer out of the
        // list.
        hidden->SetActive(false);
    });
    EXPECT_EQ(RenderRegistry::meshRenderers(), (std::vector<MeshRenderer*>{first, second}));
    EXPECT_TRUE(RenderRegistry::spriteRenderers().empty());
    EXPECT_EQ(RenderRegistry::lights(), (std::vector<Light*>{light}));
    EXPECT_LT(Vector3::Distance(light->direction(), Vector3::down()), 1e-4f);

    // Disabling takes effect in the list at once, with no step in between.
    first->SetEnabled(false);
    EXPECT_EQ(RenderRegistry::meshRenderers(), (std::vector<MeshRenderer*>{second}));
    first->SetEnabled(true);
    // Enabling again appends at the end: the order follows the latest enable, not creation.
    EXPECT_EQ(RenderRegistry::meshRenderers(), (std::vector<MeshRenderer*>{second, first}));
    Destroy(second->gameObject());
    // The step lets the destruction take effect before the list is read again.
    h.Step(1);
    EXPECT_EQ(RenderRegistry::meshRenderers(), (std::vector<MeshRenderer*>{first}));
}

}  // namespace
