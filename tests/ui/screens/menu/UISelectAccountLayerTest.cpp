// The account choice of the boot scene: one row per record that exists, adopted once.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/framework/shell/BootFixture.h"

namespace {

class UISelectAccountLayerTest : public boot_test::BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    Boot(false);
    ASSERT_TRUE(driver_);
    layer = driver_->selectAccountLayer.Get();
    ASSERT_NE(layer, nullptr);
    DataManager::PlayerData = Record(1234, "Local");
    DataManager::ExistPlayerData = true;
    DownloadDataManager::ServerPlayerData = Record(7, "Server");
  }
  void Show() {
    layer->InitData([this] { continued.push_back(eng::Time::frameCount()); });
    layer->ShowLayerAsync();
    Step();
  }
  SelectAccountItem* Row(const std::string& source) {
    for (SelectAccountItem* r : layer->itemPool->Data())
      if (r->source == source) return r;
    return nullptr;
  }
  static std::string TextOf(const eng::Ref<eng::Text>& t) { return t ? t->text() : std::string(); }

  UISelectAccountLayer* layer = nullptr;
  std::vector<int> continued;
};

TEST_F(UISelectAccountLayerTest, ShowsTheLocalRowFirstThenTheServerRowAboveEveryLayer) {
  Show();
  auto rows = layer->itemPool->Data();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->source, "local");
  EXPECT_EQ(rows[1]->source, "server");
  EXPECT_EQ(TextOf(rows[0]->nameText), "Local");
  EXPECT_EQ(TextOf(rows[0]->levelText), "Lv.1,234");
  EXPECT_EQ(TextOf(rows[1]->levelText), "Lv.7");
  EXPECT_TRUE(rows[0]->gameObject()->activeInHierarchy());
  EXPECT_TRUE(rows[1]->gameObject()->activeInHierarchy());
  EXPECT_EQ(layer->canvas->sortingOrder(), 32767);
  EXPECT_TRUE(continued.empty());
}

// A name is what a player typed (here or on another device): tags in it are shown, never
// read as markup, in both rows.
TEST_F(UISelectAccountLayerTest, NamesAreShownAsTypedWithTheirTags) {
  const std::string typed = "<color=#FF0000><b>Bo</b></color>";
  DataManager::PlayerData = Record(3, typed.c_str());
  DownloadDataManager::ServerPlayerData = Record(4, "<size=200>Al");
  Show();
  auto rows = layer->itemPool->Data();
  ASSERT_EQ(rows.size(), 2u);
  for (SelectAccountItem* row : rows) {
    ASSERT_TRUE(row->nameText);
    EXPECT_TRUE(row->nameText->literal()) << row->source;
  }
  EXPECT_EQ(TextOf(rows[0]->nameText), typed);
  EXPECT_EQ(rows[0]->nameText->textInfo().characterCount, static_cast<int>(typed.size()));
  EXPECT_EQ(rows[1]->nameText->textInfo().characterCount, static_cast<int>(std::string("<size=200>Al").size()));
}

// Either choice: taken at once and marked adopted once it is on disk, the continuation one
// frame later, then the layer closes; a second tap (on either row) changes nothing.
TEST_F(UISelectAccountLayerTest, AChoiceIsAdoptedOnceThenStartUpGoesOnAndTheLayerCloses) {
  for (const auto& [source, level] : {std::pair<std::string, int>{"server", 7}, {"local", 1234}}) {
    SCOPED_TRACE(source);
    eng::PlayerPrefs::DeleteAll();
    DataManager::PlayerData = Record(1234, "Local");
    continued.clear();
    Show();
    const int tapped = eng::Time::frameCount();
    Row(source)->selectButton->onClick.Invoke();
    EXPECT_EQ(DataManager::PlayerData->LevelDisplay, level);
    EXPECT_TRUE(continued.empty());
    Row(source == "server" ? "local" : "server")->selectButton->onClick.Invoke();
    Step(3);
    ASSERT_EQ(continued.size(), 1u);
    EXPECT_EQ(continued[0], tapped + 1);
    EXPECT_EQ(DataManager::PlayerData->LevelDisplay, level);
    EXPECT_EQ(layer->canvas->sortingOrder(), LayerBase::kClosedOrder);
    EXPECT_FALSE(layer->canvasGroup->interactable());
    auto saved = LocalDatabaseManager::LoadPlayerData();
    for (int i = 0; i < 300 && (!saved || saved->LevelDisplay != level || DataManager::PendingSaves() > 0); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      saved = LocalDatabaseManager::LoadPlayerData();
    }
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->LevelDisplay, level);
    EXPECT_TRUE(eng::PlayerPrefs::HasKey(DataManager::InitDataLocalKey));
  }
}

// A record that does not exist gets no row: it would stand for an empty new account and
// choosing it would throw the player's progress away.
TEST_F(UISelectAccountLayerTest, OnlyRecordsThatExistGetARow) {
  DownloadDataManager::ServerPlayerData.reset();
  Show();
  auto rows = layer->itemPool->Data();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->source, "local");
  EXPECT_EQ(TextOf(rows[0]->nameText), "Local");
}

TEST_F(UISelectAccountLayerTest, AChoiceAfterTheInstallTookARecordIsLoggedAndChangesNothing) {
  eng::PlayerPrefs::SetInt(DataManager::InitDataLocalKey, 1);
  Show();
  Row("server")->selectButton->onClick.Invoke();
  Step(2);
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, 1234);
  EXPECT_EQ(LinesWith("server record was not adopted").size(), 1u);
  EXPECT_EQ(continued.size(), 1u);
}

}  // namespace
