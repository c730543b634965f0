/*
 * Drives the confirm popup and the feedback notice through simulated taps on a layer stack whose
 * root is the main menu. Ask builds a confirm request, shows it and hands the same object back, so
 * a test can read what the popup wrote into it or replace its callbacks while it is on screen.
 * Callbacks append to actions, which shows what ran and when. Time moves only through Step, so the
 * frame counts are part of what is checked.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSimulator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Text.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/popups/UIPopupConfirmLayer.h"
#include "ui/screens/popups/UIPopupFeedbackLayer.h"

namespace {

using layer_test::LayerFixture;
using L = LayerType;
using eng::InputSimulator;

// Shown layers carry the "(Clone)" suffix, and both taps and text lookups go by these full paths.
constexpr const char* kConfirm = "Canvas/Layers/PopupConfirmLayer(Clone)";
constexpr const char* kFeedback = "Canvas/Layers/PopupFeedbackLayer(Clone)";

class ConfirmAndFeedbackPopupsTest : public LayerFixture {
 protected:
  // The main menu lies below as its own group, so tests can check that closing a popup leaves it
  // visible.
  void SetUp() override {
    LayerFixture::SetUp();
    Start({L::MainMenuLayer});
    Show(LayerGroupType::Root, {L::MainMenuLayer});
  }
  // fill runs after the defaults are set, so it can override or clear any of them. The request is
  // shared with the popup, not copied. done is a local of this call, so the callback has to arrive
  // within the four steps.
  std::shared_ptr<PopupConfirmLayerData> Ask(std::function<void(PopupConfirmLayerData&)> fill) {
    auto data = std::make_shared<PopupConfirmLayerData>();
    data->Title = "Leave the run?";
    data->Content = "Your progress will be lost.";
    data->OnOkClick = [this] { actions.push_back("ok"); };
    data->OnCancelClick = [this] { actions.push_back("cancel"); };
    if (fill) fill(*data);
    bool done = false;
    manager->ShowPopupConfirmLayer(data, [&](LayerGroup&) { done = true; });
    Step(4);
    EXPECT_TRUE(done);
    return data;
  }
  UIPopupConfirmLayer* Confirm() const { return dynamic_cast<UIPopupConfirmLayer*>(Layer(L::PopupConfirmLayer)); }
  eng::GameObject* Node(const std::string& path) const { return eng::GameObject::Find(path); }
  // The path must lead to an active node with a Text, as the result is dereferenced directly. For
  // a node that may be hidden, use Node and test for null.
  std::string TextAt(const std::string& path) const { return Node(path)->GetComponent<eng::Text>()->text(); }
  void Tap(const std::string& path) {
    InputSimulator::Tap(path);
    Step(2);
  }
  std::vector<std::string> actions;
};

TEST_F(ConfirmAndFeedbackPopupsTest, OkClosesThePopupFirstAndRunsItsActionOneFrameLater) {
  auto data = Ask(nullptr);
  ASSERT_NE(Confirm(), nullptr);
  EXPECT_TRUE(Visible(L::PopupConfirmLayer));
  EXPECT_EQ(Order(L::PopupConfirmLayer), 4000);  // above the stack's own orders
  EXPECT_EQ(TextAt(std::string(kConfirm) + "/Window/Title"), "Leave the run?");
  // The default labels are written back into the caller's request.
  EXPECT_EQ(data->OkText, TextUtility::GetI2("btn_yes"));
  EXPECT_EQ(data->CancelText, TextUtility::GetI2("btn_no"));
  EXPECT_EQ(TextAt(std::string(kConfirm) + "/Window/Buttons/Ok/Label"), data->OkText);

  bool closedBeforeAction = false;
  // Replacing the callback while the popup is open works because the popup reads it from the
  // shared request at the click. Tap advances two frames, in which the popup closes; the action
  // runs only in the next one.
  data->OnOkClick = [&] {
    closedBeforeAction = !Visible(L::PopupConfirmLayer);
    actions.push_back("ok");
  };
  Tap(std::string(kConfirm) + "/Window/Buttons/Ok");
  EXPECT_FALSE(Visible(L::PopupConfirmLayer));
  EXPECT_TRUE(actions.empty());
  Step(1);
  EXPECT_EQ(actions, (std::vector<std::string>{"ok"}));
  EXPECT_TRUE(closedBeforeAction);
  EXPECT_TRUE(Visible(L::MainMenuLayer));
}

TEST_F(ConfirmAndFeedbackPopupsTest, CancelAndTheCloseButtonEachCloseAndOnlyCancelRunsItsAction) {
  Ask(nullptr);
  Tap(std::string(kConfirm) + "/Window/Close");
  // Actions run a frame after closing, so these extra steps give a stray one time to appear before
  // the list is checked as empty.
  Step(2);
  EXPECT_FALSE(Visible(L::PopupConfirmLayer));
  EXPECT_TRUE(actions.empty());

  Ask([](PopupConfirmLayerData& d) { d.OnCancelClick = nullptr; });
  Tap(std::string(kConfirm) + "/Window/Buttons/Cancel");
  Step(2);
  EXPECT_FALSE(Visible(L::PopupConfirmLayer));
  EXPECT_TRUE(actions.empty());  // nothing to run, only closed

  Ask(nullptr);
  Tap(std::string(kConfirm) + "/Window/Buttons/Cancel");
  Step(2);
  EXPECT_EQ(actions, (std::vector<std::string>{"cancel"}));
}

TEST_F(ConfirmAndFeedbackPopupsTest, HiddenButtonsGetNoDefaultLabelAndReversingSwapsTheOrder) {
  auto data = Ask([](PopupConfirmLayerData& d) {
    d.IsHideOkButton = true;
    d.IsHideCancelButton = true;
  });
  EXPECT_FALSE(Confirm()->okButton->gameObject()->activeSelf());
  EXPECT_FALSE(Confirm()->cancelButton->gameObject()->activeSelf());
  // Default labels are written only for buttons that are shown, so both texts stay empty here.
  EXPECT_TRUE(data->OkText.empty());
  EXPECT_TRUE(data->CancelText.empty());
  Tap(std::string(kConfirm) + "/Window/Close");  // the only way out
  EXPECT_FALSE(Visible(L::PopupConfirmLayer));

  Ask(nullptr);
  // Sibling index sets the order of the buttons: cancel comes first by default, and
  // IsReverseButton puts ok first.
  EXPECT_EQ(Confirm()->cancelButton->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(Confirm()->okButton->transform()->GetSiblingIndex(), 1);
  manager->CloseLastLayerGroup();
  Ask([](PopupConfirmLayerData& d) { d.IsReverseButton = true; });
  EXPECT_EQ(Confirm()->okButton->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(Confirm()->cancelButton->transform()->GetSiblingIndex(), 1);

  // A null request keeps what the popup showed.
  Confirm()->InitData(std::shared_ptr<PopupConfirmLayerData>());
  EXPECT_EQ(TextAt(std::string(kConfirm) + "/Window/Title"), "Leave the run?");
}

TEST_F(ConfirmAndFeedbackPopupsTest, AnActionMayOpenTheConfirmPopupAgain) {
  auto data = Ask(nullptr);
  // This relies on the popup closing before its action runs: the new request arrives when the old
  // one is already gone, so it is not closed along with it.
  data->OnOkClick = [this] {
    auto next = std::make_shared<PopupConfirmLayerData>();
    next->Title = "Sure?";
    manager->ShowPopupConfirmLayer(next);
  };
  Tap(std::string(kConfirm) + "/Window/Buttons/Ok");
  Step(4);
  EXPECT_TRUE(Visible(L::PopupConfirmLayer));
  EXPECT_EQ(TextAt(std::string(kConfirm) + "/Window/Title"), "Sure?");
}

TEST_F(ConfirmAndFeedbackPopupsTest, TheNotifyQuestionShowsOnlyAnOkButton) {
  manager->ShowPopupNotifyLayer("The season has ended.");
  Step(4);
  EXPECT_FALSE(Confirm()->cancelButton->gameObject()->activeSelf());
  EXPECT_TRUE(Confirm()->okButton->gameObject()->activeSelf());
  // The notice brings its own label, "btn_ok", where a plain confirm request falls back to
  // "btn_yes".
  EXPECT_EQ(TextAt(std::string(kConfirm) + "/Window/Buttons/Ok/Label"), TextUtility::GetI2("btn_ok"));
  EXPECT_EQ(TextAt(std::string(kConfirm) + "/Window/Title"), TextUtility::GetI2("ui_popup_notify_title"));
  EXPECT_EQ(TextAt(std::string(kConfirm) + "/Window/Content"), "The season has ended.");
}

TEST_F(ConfirmAndFeedbackPopupsTest, AFeedbackNoticeHidesAnEmptyTitleAndGoesOnATapOrTheNextRequest) {
  manager->ShowPopupNoInternet();
  Step(4);
  EXPECT_TRUE(Visible(L::PopupFeedbackLayer));
  EXPECT_FALSE(Node(std::string(kFeedback) + "/Window/Title"));  // inactive: not found
  EXPECT_EQ(TextAt(std::string(kFeedback) + "/Window/Content"), TextUtility::GetI2("ui_no_internet"));
  Tap(std::string(kFeedback) + "/Window/Close");
  EXPECT_FALSE(Visible(L::PopupFeedbackLayer));
  EXPECT_TRUE(Visible(L::MainMenuLayer));  // a tap closes the notice alone, never the group below

  manager->ShowPopupFeedbackLayer("Saved.", "Profile");
  Step(4);
  EXPECT_EQ(TextAt(std::string(kFeedback) + "/Window/Title"), "Profile");
  // The notice on screen has a title and this request has none, so the title must be hidden again
  // and not carried over. The popup is already visible after one frame, but its content is read
  // only after three more.
  manager->ShowPopupNoAds();  // the next request closes the notice; the new one shows
  Step(1);
  EXPECT_TRUE(Visible(L::PopupFeedbackLayer));
  Step(3);
  EXPECT_EQ(TextAt(std::string(kFeedback) + "/Window/Content"), TextUtility::GetI2("ui_no_ads"));
  EXPECT_FALSE(Node(std::string(kFeedback) + "/Window/Title"));
}

}  // namespace
