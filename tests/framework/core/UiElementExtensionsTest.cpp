// The element-tree helpers and the query helpers over a small tree built with them.
#include "framework/core/UiElementExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/sprite/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "framework/core/ElementQueryExtensions.h"
#include "support/HeadlessWorld.h"

namespace {

using E = UiElementExtensions;
using Q = ElementQueryExtensions;

// A manipulator: a component that takes the element's events.
class Clicker : public eng::Component {
 public:
  // Declines per-frame updates, since the test only checks that the component was added to the
  // element.
  bool WantsUpdate() const override { return false; }
};

// Gives each test a fresh element named Root to build under. The helpers below reach elements
// through their game objects, because names live there and not on the transform.
class UiElementExtensionsTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    eng::UiTypes::Register();
    // The downcast holds because the object is created with a RectTransform as its transform.
    root = static_cast<eng::RectTransform*>(eng::GameObject::CreateWith<eng::RectTransform>("Root")->transform());
  }
  // Keeps list order, so a sorted result can be compared as plain strings.
  static std::vector<std::string> Names(const std::vector<eng::RectTransform*>& list) {
    std::vector<std::string> out;
    for (auto* r : list) out.push_back(r->gameObject()->name());
    return out;
  }
  eng::RectTransform* Named(const char* name, E::Classes classes) {
    eng::RectTransform* e = E::CreateChild(root, classes);
    e->gameObject()->SetName(name);
    return e;
  }
  eng::RectTransform* root = nullptr;
};

TEST_F(UiElementExtensionsTest, ChildrenAreMadeClassedAttachedAndDetached) {
  // The empty class name is dropped on creation, so {"row", "", "odd"} leaves row and odd in that
  // order.
  eng::RectTransform* a = Named("A", {"row", "", "odd"});
  // The typed form still returns the RectTransform, so the Button has to be looked up on its game
  // object.
  eng::RectTransform* b = E::CreateChild<eng::Button>(root, {"row"});
  EXPECT_EQ(a->parent(), root);
  EXPECT_EQ(root->GetChild(1), b);
  EXPECT_EQ(a->classList(), (std::vector<std::string>{"row", "odd"}));
  EXPECT_NE(b->gameObject()->GetComponent<eng::Button>(), nullptr);

  EXPECT_EQ(E::AddClass(b, {"even", ""}), b);
  // Only odd is removed. The empty name and a class the element never had are ignored.
  E::RemoveClass(a, {"odd", "", "missing"});
  EXPECT_EQ(a->classList(), (std::vector<std::string>{"row"}));
  EXPECT_EQ(b->classList(), (std::vector<std::string>{"row", "even"}));

  // Attached last; taken out only from its own parent.
  EXPECT_EQ(E::AddTo(a, root), a);
  // A was child 0 and B child 1. Adding A again to the same parent moves it behind B, so A is now
  // child 1.
  EXPECT_EQ(root->GetChild(1), a);
  eng::RectTransform* other = E::CreateChild(b);
  // A is not a child of this element, so the call must leave its parent as it was.
  E::RemoveFrom(a, other);
  EXPECT_EQ(a->parent(), root);
  E::RemoveFrom(a, root);
  EXPECT_EQ(a->parent(), nullptr);
  // Only B is left directly under Root; the element made from B sits one level lower.
  EXPECT_EQ(root->childCount(), 1);

  EXPECT_EQ(E::WithManipulator<Clicker>(b), b);
  EXPECT_NE(b->gameObject()->GetComponent<Clicker>(), nullptr);
}

TEST_F(UiElementExtensionsTest, ABackgroundFromASpriteShowsItsWholeTextureAndNothingWithoutOne) {
  auto texture = std::make_shared<eng::TextureData>();
  texture->width = 64;
  texture->height = 32;
  // The sprite covers a 16x16 region at (8, 8) of a 64x32 texture. The image must not reuse that
  // region: its sprite has to start at 0 and span 64x32.
  auto sprite = std::make_shared<eng::Sprite>("icon", texture, eng::Rect(8, 8, 16, 16));
  eng::RectTransform* box = E::CreateChild(root);
  E::SetImageFromSprite(box, sprite);
  auto* image = box->gameObject()->GetComponent<eng::Image>();
  ASSERT_NE(image, nullptr);
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->texture(), texture);
  EXPECT_EQ(image->sprite()->rect().width, 64.f);
  EXPECT_EQ(image->sprite()->rect().height, 32.f);
  EXPECT_EQ(image->sprite()->rect().x, 0.f);

  eng::RectTransform* bare = E::CreateChild(root);
  // Neither a sprite without a texture nor a null sprite may add an Image component.
  E::SetImageFromSprite(bare, std::make_shared<eng::Sprite>());
  E::SetImageFromSprite(bare, nullptr);
  EXPECT_EQ(bare->gameObject()->GetComponent<eng::Image>(), nullptr);
}

TEST_F(UiElementExtensionsTest, QueriesCountTakeTheFirstAndSortStably) {
  // Widths act as sort keys, in tree order c=3, a1=1, b=2, a2=1. The repeated 1 is what makes
  // stability visible.
  const float keys[] = {3.f, 1.f, 2.f, 1.f};
  const char* names[] = {"c", "a1", "b", "a2"};
  for (int i = 0; i < 4; ++i) {
    eng::RectTransform* e = Named(names[i], {"item"});
    e->SetSizeDelta({keys[i], 0.f});
  }
  const eng::UiQuery items = eng::UiQuery(root).Class("item");
  // Widths 1, 2 and 1 are below 2.5 and 3 is not, which gives three.
  EXPECT_EQ(Q::CountWhere(items, [](const eng::RectTransform& e) { return e.sizeDelta().x < 2.5f; }), 3u);
  ASSERT_NE(Q::FirstOrDefault(items), nullptr);
  EXPECT_EQ(Q::FirstOrDefault(items)->gameObject()->name(), "c");
  EXPECT_EQ(Q::FirstOrDefault(eng::UiQuery(root).Class("none")), nullptr);

  auto width = [](const eng::RectTransform& e) { return e.sizeDelta().x; };
  // Equal keys keep their tree order (a1 before a2).
  EXPECT_EQ(Names(Q::SortByNumericValue(items, width)), (std::vector<std::string>{"a1", "a2", "b", "c"}));
  // The reversed comparison gives 3, 2, 1, 1. The tie still reads a1 before a2, so a descending
  // sort is not the ascending result turned round.
  EXPECT_EQ(Names(Q::OrderBy(items, width, std::greater<float>())), (std::vector<std::string>{"c", "b", "a1", "a2"}));
}

}  // namespace
