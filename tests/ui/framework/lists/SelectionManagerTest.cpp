/*
 * Checks when a selection manager notifies its subscribers and what happens when one of them
 * throws. Subscribers append to a list, so both the number and the order of calls are compared.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/framework/selection/MultiSelectionManager.h"
#include "ui/framework/selection/SingleSelectionManager.h"

namespace {

TEST(SelectionManagerTest, NoticesFollowChangesAndEveryClear) {
  SingleSelectionManager<std::string> m;
  std::vector<std::string> heard;
  m.OnSelectionChanged.AddListener([&](std::string k) { heard.push_back("a:" + k); });
  m.OnSelectionChanged.AddListener([&](std::string k) { heard.push_back("b:" + k); });
  EXPECT_EQ(m.CurrentSelected(), "");

  m.Select("fund_1");
  m.Select("fund_1");  // the selected key again: nothing
  m.ClearSelection();
  m.ClearSelection();  // nothing was selected: still a notice
  m.Select("fund_2");
  // Each notice reaches a before b, the order in which they were added. Four of the five calls
  // give a notice, hence eight entries.
  const std::vector<std::string> expected = {"a:fund_1", "b:fund_1", "a:", "b:", "a:", "b:", "a:fund_2", "b:fund_2"};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(m.CurrentSelected(), "fund_2");
}

TEST(SelectionManagerTest, AFailingSubscriberStopsTheNoticeAndReachesTheCaller) {
  SingleSelectionManager<int> m;
  std::vector<int> heard;
  m.OnSelectionChanged.AddListener([&](int k) { heard.push_back(k); });
  m.OnSelectionChanged.AddListener([&](int k) {
    if (k == 7) throw std::runtime_error("panel failed");
  });
  m.OnSelectionChanged.AddListener([&](int k) { heard.push_back(100 + k); });
  // The exception leaves Select before the third subscriber runs, so 107 is missing below. The
  // subscribers stay registered, and selecting 8 reaches all of them again.
  EXPECT_THROW(m.Select(7), std::runtime_error);
  EXPECT_EQ(m.CurrentSelected(), 7) << "already changed when the subscriber failed";
  EXPECT_EQ(heard, std::vector<int>({7}));
  m.Select(8);
  EXPECT_EQ(heard, std::vector<int>({7, 8, 108}));
  // An empty class has size 1 in C++, so adding a pointer or container member breaks the build
  // here.
  static_assert(sizeof(MultiSelectionManager) == 1, "holds no state");
}

}  // namespace
