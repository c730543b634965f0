/*
 * Checks how download speeds, sizes and times are written, and how the download screen turns the
 * DownloadManager's events into rows. No test downloads anything: they raise the events on the
 * manager's shared instance and read the texts and sliders of the matching row. The fixture wires
 * a screen and a hidden row template by hand, while the last test loads the shipped screen from
 * its JSON file. In both setups a step must run before the first event, since the screen
 * subscribes in Start.
 */
#include <gtest/gtest.h>

#include "content/ContentTypes.h"
#include "content/download/DownloadManager.h"
#include "content/download/DownloadScreens.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "support/HeadlessWorld.h"
#include "ui/framework/WidgetTypes.h"

namespace {

using namespace std::chrono_literals;

// The tables sit on the unit boundaries. The unit is chosen before rounding: 1048575 is still
// below 1 MB, so it is divided by 1024 to 1023.999 and prints as "1024.0 KB/s".
TEST(DownloadFormats, SpeedsSizesAndTimes) {
  const std::pair<double, const char*> speeds[] = {
      {0, "0.0 B/s"}, {1023, "1023.0 B/s"}, {1024, "1.0 KB/s"}, {1536, "1.5 KB/s"}, {1048575, "1024.0 KB/s"}, {1048576, "1.0 MB/s"}};
  for (const auto& [v, text] : speeds) EXPECT_EQ(DownloadManagerUI::FormatSpeed(v), text) << v;
  // Unlike speeds, sizes below 1024 are whole bytes without a decimal. The 3 GB entry does not fit
  // a signed 32-bit integer, so the values are 64-bit.
  const std::pair<std::int64_t, const char*> sizes[] = {{0, "0 B"},           {1023, "1023 B"},           {1024, "1.0 KB"},
                                                        {1048576, "1.0 MB"},  {5767168, "5.5 MB"},        {1073741824, "1.0 GB"},
                                                        {3221225472, "3.0 GB"}};
  for (const auto& [v, text] : sizes) EXPECT_EQ(DownloadItemUI::FormatSize(v), text) << v;
  // Spans under a tenth of a second count as no estimate and give "--". Seconds are cut, not
  // rounded (59.9 gives 00:59), and the hours part appears from 3600 seconds on.
  const std::pair<std::chrono::duration<double>, const char*> times[] = {
      {0s, "--"}, {0.09s, "--"}, {0.1s, "00:00"}, {59.9s, "00:59"}, {3599s, "59:59"}, {3600s, "01:00:00"},
      {25h + 2min + 3s, "01:02:03"},  // the hours of the day: days are not shown
      {DownloadManager::MaxTimeSpan(), "02:48:05"}};
  for (const auto& [v, text] : times) EXPECT_EQ(DownloadManagerUI::FormatTime(v), text) << v.count();
}

class DownloadScreenTest : public testing_support::HeadlessWorld {
 protected:
  // The total texts, total slider and buttons stay unset here, so tests on this fixture also show
  // that the screen runs without them.
  void SetUp() override {
    HeadlessWorld::SetUp();
    eng::UiTypes::Register();
    ContentTypes::Register();
    // The row template: a DownloadItemUI with its texts and slider.
    row = eng::GameObject::CreateWith<eng::RectTransform>("Row").Get();
    auto* item = row->AddComponent<DownloadItemUI>().Get();
    item->fileNameText = Child(row, "Name")->AddComponent<eng::Text>();
    item->statusText = Child(row, "Status")->AddComponent<eng::Text>();
    item->sizeText = Child(row, "Size")->AddComponent<eng::Text>();
    item->progressSlider = Child(row, "Bar")->AddComponent<eng::Slider>();
    // Rows are made from this object, so it must not show up as a row itself.
    row->SetActive(false);
    auto* screenObject = eng::GameObject::CreateWith<eng::RectTransform>("Downloads").Get();
    screen = screenObject->AddComponent<DownloadManagerUI>().Get();
    screen->itemPrefab = row;
    screen->contentRoot = Child(screenObject, "Rows")->transform();
    MapDownloadData doll, city;
    doll.addressableKey = "Map_DollTunnel1";
    city.addressableKey = "Map_RuinedCity1";
    // Two entries, so download-all has to add exactly two tasks.
    screen->mapDataList = {doll, city};
    Step();  // Start subscribes
  }
  static eng::GameObject* Child(eng::GameObject* parent, const char* name) {
    return eng::GameObject::CreateWith<eng::RectTransform>(name, parent->transform()).Get();
  }
  // Both are plain borrowed pointers, filled in by SetUp for each test.
  eng::GameObject* row = nullptr;
  DownloadManagerUI* screen = nullptr;
};

// Rows follow the downloader's events: one per id, whatever is raised twice.
TEST_F(DownloadScreenTest, RowsFollowTheDownloads) {
  DownloadManager* dm = DownloadManager::Instance();
  dm->OnTaskAdded.Invoke("a", "Map_A_a.bin");
  dm->OnTaskAdded.Invoke("a", "Map_A_a.bin");
  dm->OnTaskAdded.Invoke("b", "Map_B_b.bin");
  // Three events but two ids: the second "a" must find the existing row. The handlers run inside
  // Invoke, so no step is needed before reading the rows.
  ASSERT_EQ(screen->rowCount(), 2u);
  DownloadItemUI* a = screen->Row("a");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->fileNameText->text(), "Map_A_a.bin");
  EXPECT_EQ(a->statusText->text(), "Waiting");
  // The fraction and the byte counts agree (1024 of 4096 is 0.25), and one event updates status,
  // size and slider together.
  dm->OnTaskProgress.Invoke("a", 0.25f, 1024, 4096);
  EXPECT_EQ(a->statusText->text(), "Downloading (25.0%)");
  EXPECT_EQ(a->sizeText->text(), "1.0 KB / 4.0 KB");
  EXPECT_FLOAT_EQ(a->progressSlider->value(), 0.25f);
  // This event carries only the id, so the row itself has to move its bar from 0.25 to full.
  dm->OnTaskCompleted.Invoke("a");
  EXPECT_EQ(a->statusText->text(), "Completed");
  EXPECT_FLOAT_EQ(a->progressSlider->value(), 1.f);
  dm->OnTaskError.Invoke("b", "Unable to resolve addressable URL");
  EXPECT_EQ(screen->Row("b")->statusText->text(), "Error: Unable to resolve addressable URL");
  dm->OnTaskProgress.Invoke("unknown", 0.5f, 1, 2);  // no row: nothing happens

  // Download-all enqueues every map; with no catalogue each fails unresolved on its row.
  std::vector<std::string> added;
  // The ids of these tasks are not known beforehand, so a second listener collects them for
  // looking up the rows later.
  dm->OnTaskAdded.Add([&added](std::string id, std::string) { added.push_back(id); });
  screen->OnDownloadAllClicked();
  // Adding is immediate, within the click: two rows from before plus two maps make four. The
  // errors are checked only after some steps.
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(screen->rowCount(), 4u);
  Step(5);
  for (const std::string& id : added) EXPECT_EQ(screen->Row(id)->statusText->text(), "Error: Unable to resolve addressable URL");
}

// With nothing measured the totals show no speed and the greatest time span.
TEST_F(DownloadScreenTest, TotalsShowSpeedAndRemainingTime) {
  // These widgets are attached after Start has already run, so the screen must read the fields
  // while it updates, not just once at the start.
  auto* texts = Child(screen->gameObject(), "Totals");
  screen->totalSpeedText = Child(texts, "Speed")->AddComponent<eng::Text>();
  screen->totalRemainingText = Child(texts, "Remaining")->AddComponent<eng::Text>();
  screen->totalProgressSlider = Child(texts, "Bar")->AddComponent<eng::Slider>();
  Step(40);
  EXPECT_EQ(screen->totalSpeedText->text(), "0.0 B/s");
  EXPECT_EQ(screen->totalRemainingText->text(), "02:48:05");
  EXPECT_EQ(screen->totalProgressSlider->value(), 0.f);
}

// The shipped screen: every setting bound, and a download shows as a visible row of its own
// while the row template stays hidden.
class DownloadScreenTemplate : public testing_support::HeadlessWorld {};

TEST_F(DownloadScreenTemplate, OpensBoundAndShowsRows) {
  eng::UiTypes::Register();
  WidgetTypes::Register();
  ContentTypes::Register();
  std::string error;
  auto t = eng::Template::Load((eng::Application::assetsPath() / "ui/screens/DownloadScreen.json").string(), &error);
  ASSERT_TRUE(t) << error;
  eng::Ref<eng::GameObject> go = eng::Instantiate(*t);
  ASSERT_TRUE(go);
  DownloadManagerUI* screen = go->GetComponent<DownloadManagerUI>();
  ASSERT_TRUE(screen);
  // A reference that did not bind would be null, so each one is tested before any is used.
  EXPECT_TRUE(screen->contentRoot && screen->totalProgressSlider && screen->totalSpeedText && screen->totalRemainingText &&
              screen->downloadAllButton && screen->checkUpdatesButton);
  ASSERT_TRUE(screen->itemPrefab);
  EXPECT_FALSE(screen->itemPrefab->activeSelf());
  auto* prefabRow = screen->itemPrefab->GetComponent<DownloadItemUI>();
  ASSERT_TRUE(prefabRow);
  EXPECT_TRUE(prefabRow->fileNameText && prefabRow->statusText && prefabRow->sizeText && prefabRow->progressSlider);
  Step();
  DownloadManager::Instance()->OnTaskAdded.Invoke("a", "Map_A_a.bin");
  DownloadItemUI* row = screen->Row("a");
  ASSERT_TRUE(row);
  // This needs the row and all its parents to be active, although the template it was copied from
  // is inactive.
  EXPECT_TRUE(row->gameObject()->activeInHierarchy());
  EXPECT_EQ(row->transform()->parent(), screen->contentRoot.Get());
  EXPECT_EQ(row->fileNameText->text(), "Map_A_a.bin");
  // References inside a copied row must point at the copy's own children. Otherwise each row would
  // write into the template's texts.
  EXPECT_EQ(row->fileNameText->transform()->parent(), row->transform());  // its own texts, not the template's
  EXPECT_FALSE(screen->itemPrefab->activeSelf());
}

}  // namespace
