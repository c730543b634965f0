// The image component: its vertices are the image mesh of its rect in its colour, its
// natural size is the sprite's, and template fields set it up.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/sprite/SpriteLibrary.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

class ImageTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    UiTypes::Register();
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    canvasRect = static_cast<RectTransform*>(root->transform());
    GameObject* go = GameObject::CreateWith<RectTransform>("Panel", canvasRect);
    rect = static_cast<RectTransform*>(go->transform());
    rect->SetSizeDelta({200, 100});
    image = go->AddComponent<Image>();
  }
  RectTransform* canvasRect = nullptr;
  RectTransform* rect = nullptr;
  Image* image = nullptr;
};

TEST_F(ImageTest, SlicedAndFilledImagesDrawTheirMeshInTheirColour) {
  ASSERT_TRUE(image->SetSprite("ui/panel"));  // 64 x 64, borders of 16
  image->SetType(ImageType::Sliced);
  image->SetColor(Color(0, 0, 1, 0.5f));
  const VertexHelper& vh = image->mesh();
  ASSERT_EQ(vh.currentVertCount(), 36);
  EXPECT_EQ(vh.currentIndexCount(), 54);
  // Corner cell bottom-left: from the rect's corner 16 units in; the rect is centred on its pivot.
  EXPECT_EQ(Vector2(vh.vertex(0).position), Vector2(-100, -50));
  EXPECT_EQ(Vector2(vh.vertex(2).position), Vector2(-84, -34));
  EXPECT_EQ(Vector2(vh.vertex(35).position), Vector2(100, 34));
  EXPECT_EQ(vh.vertex(0).color, Color(0, 0, 1, 0.5f));
  EXPECT_EQ(vh.vertex(0).uv0, Vector2(image->sprite()->outerUV().x, image->sprite()->outerUV().y));
  EXPECT_EQ(image->texture(), image->sprite()->texture().get());

  image->SetType(ImageType::Filled);
  image->SetFillMethod(FillMethod::Horizontal);
  image->SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);
  image->SetFillAmount(0.25f);
  EXPECT_TRUE(image->verticesDirty());
  const VertexHelper& filled = image->mesh();
  ASSERT_EQ(filled.currentVertCount(), 4);
  EXPECT_EQ(Vector2(filled.vertex(2).position), Vector2(-50, 50));
  image->SetFillAmount(0.f);
  EXPECT_EQ(image->mesh().currentVertCount(), 0);
}

TEST_F(ImageTest, NativeAndPreferredSizesComeFromTheSprite) {
  EXPECT_FLOAT_EQ(image->preferredWidth(), 0.f);
  ASSERT_TRUE(image->SetSprite("icons/ads"));  // 96 x 64
  EXPECT_FLOAT_EQ(image->preferredWidth(), 96.f);
  EXPECT_FLOAT_EQ(image->preferredHeight(), 64.f);
  image->SetNativeSize();
  EXPECT_EQ(rect->rect().size(), Vector2(96, 64));
  ASSERT_TRUE(image->SetSprite("ui/panel"));
  image->SetType(ImageType::Sliced);
  EXPECT_FLOAT_EQ(image->preferredWidth(), 32.f);  // the borders
  // An unknown sprite leaves the image as it was.
  EXPECT_FALSE(image->SetSprite("ui/nothing"));
  EXPECT_EQ(image->sprite()->name(), "panel");
  // Without a sprite the rect draws plain.
  image->SetSprite(std::shared_ptr<Sprite>());
  EXPECT_EQ(image->mesh().currentVertCount(), 4);
  EXPECT_EQ(image->texture(), nullptr);
}

TEST_F(ImageTest, TemplateFieldsSetTheImage) {
  OrderedJson j = OrderedJson::parse(R"({"name": "Timer", "rect": {"sizeDelta": [100, 100]},
    "components": [{"type": "Image", "sprite": "ui/circle", "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0.5,
                    "fillClockwise": false, "fillOrigin": 2, "preserveAspect": true, "raycastTarget": false}]})");
  std::string error;
  auto t = Template::FromJson(j, "test", &error);
  ASSERT_TRUE(t) << error;
  GameObject* go = Instantiate(*t, canvasRect);
  auto* img = go->GetComponent<Image>();
  ASSERT_NE(img, nullptr);
  ASSERT_NE(img->sprite(), nullptr);
  EXPECT_EQ(img->sprite()->name(), "circle");
  EXPECT_EQ(img->type(), ImageType::Filled);
  EXPECT_EQ(img->fillMethod(), FillMethod::Radial360);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
  EXPECT_FALSE(img->fillClockwise());
  EXPECT_EQ(img->fillOrigin(), 2);
  EXPECT_TRUE(img->preserveAspect());
  EXPECT_FALSE(img->raycastTarget());
}

}  // namespace

// A clone shares its original's sprite, wherever the sprite came from: one set by code that no
// atlas holds, and one of the library whose name has a slash in it (read by name, the slash
// would be taken for an atlas name).
TEST_F(ImageTest, ACloneKeepsTheSpriteOfItsOriginal) {
  auto texture = std::make_shared<TextureData>();
  const std::shared_ptr<Sprite> sprites[] = {
      std::make_shared<Sprite>("drawn at load", texture, Rect(0, 0, 4, 4)),
      std::make_shared<Sprite>("avatars/avatar_3", texture, Rect(0, 0, 4, 4)),
  };
  for (const auto& sprite : sprites) {
    SCOPED_TRACE(sprite->name());
    image->SetSprite(sprite);
    GameObject* copy = Instantiate(image->gameObject(), canvasRect).Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Image>()->sprite(), sprite);
  }
  // Written by name, as templates hold it.
  EXPECT_EQ(WriteFields(*image).at("sprite"), "avatars/avatar_3");
}
