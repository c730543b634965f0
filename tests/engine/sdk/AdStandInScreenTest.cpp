// The ad stand-in's screens are templates: each loads and holds the nodes the stand-in drives
// (the title, the countdown and the close button of the ad; the banner's strip and label).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/widgets/Button.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

class AdStandInScreenTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    UiTypes::Register();
  }
  GameObject* Build(const std::string& name) {
    std::string error;
    auto t = Template::Load("sdk/" + name, &error);
    EXPECT_TRUE(t) << error;
    return t ? Instantiate(*t).Get() : nullptr;
  }
  static Component* At(GameObject* root, const char* path, const char* what) {
    Transform* t = root->transform()->Find(path);
    if (!t) return nullptr;
    if (std::string(what) == "Text") return t->gameObject()->GetComponent<Text>();
    if (std::string(what) == "Button") return t->gameObject()->GetComponent<Button>();
    return dynamic_cast<RectTransform*>(t);
  }
};

TEST_F(AdStandInScreenTest, EachScreenHoldsTheNodesTheStandInDrives) {
  struct Part {
    const char* screen;
    const char* path;
    const char* kind;
  };
  const Part parts[] = {
      {"AdMediationStandInAd", "Title/Text", "Text"},  {"AdMediationStandInAd", "Countdown/Text", "Text"},
      {"AdMediationStandInAd", "Close", "Button"},     {"AdMediationStandInBanner", "Strip", "RectTransform"},
      {"AdMediationStandInBanner", "Strip/Text", "Text"},
  };
  for (const Part& p : parts) {
    SCOPED_TRACE(std::string(p.screen) + " " + p.path);
    GameObject* root = Build(p.screen);
    ASSERT_NE(root, nullptr);
    // Over every layer of the game: the ad at 32000, its banner at 31000.
    ASSERT_NE(root->GetComponent<Canvas>(), nullptr);
    EXPECT_GE(root->GetComponent<Canvas>()->sortingOrder(), 31000);
    EXPECT_NE(At(root, p.path, p.kind), nullptr);
    Object::DestroyImmediate(root);
  }
}

}  // namespace
