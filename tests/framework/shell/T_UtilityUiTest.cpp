/*
 * Checks the button, visibility and tutorial-step helpers of T_Utility on live objects in a
 * headless world. Button handlers are told apart by what each adds to one shared counter, and the
 * step helper is followed through a log that the fake steps write to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/T_Utility.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

class T_UtilityUiTest : public testing_support::HeadlessWorld {
 protected:
  Button* MakeButton(const char* name) {
    return GameObject::CreateWith<RectTransform>(name)->AddComponent<Button>();
  }
};

TEST_F(T_UtilityUiTest, OneHandlerOnManyButtonsAddedAndRemovedByItsKey) {
  Button* a = MakeButton("A");
  Button* b = MakeButton("B");
  int calls = 0;
  // The null entry must be skipped. One key covers the handler on both buttons.
  const auto key = T_Utility::RegisterListener({a, nullptr, b}, [&] { ++calls; });
  // Adding 100 keeps the two handlers apart in one sum: A gives 1 + 100 and B gives 1, so 102.
  const auto other = T_Utility::RegisterListener({a}, [&] { calls += 100; });
  a->Press();
  b->Press();
  EXPECT_EQ(calls, 102);
  // B is not listed, so it keeps its handler under the same key.
  T_Utility::RemoveListener({a}, key);
  calls = 0;
  a->Press();
  b->Press();
  EXPECT_EQ(calls, 101) << "only the keyed handler of the listed button went";
  // With no buttons the key is 0, and removing key 0 below must do nothing.
  EXPECT_EQ(T_Utility::RegisterListener({}, [] {}), 0u);
  T_Utility::RegisterListener({a}, nullptr);
  a->Press();  // a null action is skipped
  T_Utility::RemoveListener({a, b}, other);
  T_Utility::RemoveListener({a}, 0);

  T_Utility::SetActive(b, false);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  T_Utility::SetActive(static_cast<Button*>(nullptr), true);
}

// Has no base class: PlayStep gets by with StepIndex and ShowStep.
struct TutorialStep {
  int index;
  std::vector<std::string>* log;
  int StepIndex() const { return index; }
  void ShowStep(bool show) { log->push_back(std::to_string(index) + (show ? "+" : "-")); }
};

TEST_F(T_UtilityUiTest, PlayStepShowsOnlyTheMatchingStep) {
  std::vector<std::string> log;
  TutorialStep s0{0, &log}, s1{1, &log}, s2{2, &log};
  T_Utility::PlayStep(std::vector<TutorialStep*>{&s0, nullptr, &s1, &s2}, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+", "2-"}));
  log.clear();
  T_Utility::PlayStep(std::vector<TutorialStep*>{}, 1);
  EXPECT_TRUE(log.empty());
}

}  // namespace
