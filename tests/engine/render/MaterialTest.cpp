/*
 * Checks where a material value comes from: names are turned into ids, a material answers with its
 * shader's default until a value is set, and a renderer's property block wins over the material it
 * uses. The first two tests touch no scene and run without a fixture. The renderer test needs the
 * headless world, because it creates game objects and destroys one to see that the material copy
 * it owned goes with it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "support/HeadlessWorld.h"

namespace {

using namespace eng;

class MaterialTest : public testing_support::HeadlessWorld {};

TEST(ShaderPropertyIds, SameNameSameIdDifferentNamesDiffer) {
  int a = ShaderProperty::PropertyToID("_FillAmount");
  int b = ShaderProperty::PropertyToID("_Brightness");
  EXPECT_NE(a, 0);
  EXPECT_NE(a, b);
  // The name is put together at run time, so the ids can only match by the text, not by the
  // address of a literal.
  EXPECT_EQ(a, ShaderProperty::PropertyToID(std::string("_Fill") + "Amount"));
  EXPECT_EQ(ShaderProperty::NameOf(a), "_FillAmount");
  EXPECT_EQ(ShaderProperty::NameOf(-3), "");
}

TEST(MaterialValues, ShaderDefaultsUntilSetAndUnknownPropertiesAreAbsent) {
  auto m = Material::Create("Dovaleth/FillBar");
  EXPECT_TRUE(m->HasProperty("_FillAmount"));
  EXPECT_FLOAT_EQ(m->GetFloat("_FillAmount"), 1.f);
  EXPECT_FALSE(m->HasProperty("_SwirlStrength"));
  m->SetFloat("_FillAmount", 0.25f);
  EXPECT_FLOAT_EQ(m->GetFloat("_FillAmount"), 0.25f);
  // A value set on the material makes it a property even if the shader lacks it.
  m->SetFloat("_Custom", 3.f);
  EXPECT_TRUE(m->HasProperty("_Custom"));

  auto d = Material::Create("Dovaleth/Diffuse");
  EXPECT_EQ(d->GetTextureScale("_MainTex"), Vector2(1.f, 1.f));
  d->SetTextureOffset("_MainTex", {0.5f, 0.f});
  EXPECT_EQ(d->GetTextureOffset("_MainTex"), Vector2(0.5f, 0.f));
  EXPECT_EQ(d->GetTextureScale("_MainTex"), Vector2(1.f, 1.f));
  // Scale sits in x and y and offset in z and w, so setting only the offset to (0.5, 0) gives (1,
  // 1, 0.5, 0).
  EXPECT_EQ(d->GetVector("_MainTex_ST"), Vector4(1.f, 1.f, 0.5f, 0.f));
  auto before = d->version();
  d->SetColor(Color::red());
  EXPECT_GT(d->version(), before);
}

TEST_F(MaterialTest, SharedOwnCopyAndPropertyBlockStayApart) {
  auto shared = Material::Create("Dovaleth/Diffuse", "Road");
  shared->SetColor(Color::green());
  MeshRenderer* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
  MeshRenderer* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  // A property block overrides for one renderer without touching the material.
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::red());
  a->SetPropertyBlock(block);
  int colorId = ShaderProperty::PropertyToID("_Color");
  EXPECT_EQ(a->ResolveColor(colorId), Color::red());
  EXPECT_EQ(b->ResolveColor(colorId), Color::green());
  EXPECT_EQ(shared->color(), Color::green());
  EXPECT_EQ(a->sharedMaterial(), shared);

  // The own copy is made once, replaces the shared one on that renderer only.
  int live = Material::LiveCount();
  // The count is taken before this call because material() itself makes the copy.
  auto own = b->material();
  EXPECT_EQ(Material::LiveCount(), live + 1);
  EXPECT_NE(own, shared);
  EXPECT_EQ(b->material(), own);
  EXPECT_EQ(b->sharedMaterial(), own);
  EXPECT_EQ(own->name(), "Road (Instance)");
  own->SetColor(Color::blue());
  EXPECT_EQ(shared->color(), Color::green());
  EXPECT_EQ(b->ResolveColor(colorId), Color::blue());

  // Destroying the owner frees its copy.
  own.reset();
  // The local pointer is dropped first; while it held the copy, destroying the renderer could not
  // bring the live count back down.
  Object::DestroyImmediate(b->gameObject());
  EXPECT_EQ(Material::LiveCount(), live);
  EXPECT_EQ(shared.use_count(), 2);  // this test and renderer A
}

}  // namespace
