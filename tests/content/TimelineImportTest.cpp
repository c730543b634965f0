/*
 * Runs the importer over a folder of timeline record files and checks the campaign's timelines in
 * memory afterwards. A test writes its files, imports the folder in one call that answers with a
 * single flag, and then looks at the same timeline objects. A failed import must leave them as
 * they were.
 */
#include <gtest/gtest.h>

#include "ContentTestWorld.h"

namespace {

using content_test::TimelineFile;
using content_test::WriteFile;

class TimelineImportTest : public content_test::ContentTestWorld {
 protected:
  std::filesystem::path dir() const { return profile() / "import"; }
  bool Import() { return Await(importer->ApplyAllDownloadedTimelines(dir().string())); }
};

TEST_F(TimelineImportTest, FolderCases) {
  const std::string stone = Timeline(1)->TimelineName;
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    bool result;
    std::string timeline1Name;  // after the import
  };
  // In "later name wins" the files are written b first, then a, so the result depends on the names
  // and not on the order of creation: a.dat is applied, then b.dat over it.
  const std::vector<Case> cases = {
      {"no timeline file", {{"notes.txt", TimelineFile(1, "ignored")}}, true, stone},
      {"null record skipped", {{"a.dat", std::string(1, '\xFF')}, {"b.dat", TimelineFile(1, "B")}}, true, "B"},
      {"unknown index dropped", {{"a.dat", TimelineFile(99, "X")}, {"b.dat", TimelineFile(1, "B")}}, true, "B"},
      {"later name wins", {{"b.dat", TimelineFile(1, "from b")}, {"a.dat", TimelineFile(1, "from a")}}, true, "from b"},
      // A failing file applies nothing, not even the files before it: the update then rolls
      // the files back, and memory must match them.
      {"zero length stops; earlier files undone", {{"a.dat", TimelineFile(1, "A")}, {"b.dat", ""}, {"c.dat", TimelineFile(1, "C")}}, false, stone},
      {"header above 5 stops", {{"a.dat", std::string(1, '\x06')}, {"b.dat", TimelineFile(1, "B")}}, false, stone},
      {"record cut short stops", {{"a.dat", TimelineFile(1, "A").substr(0, 9)}}, false, stone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir());
    std::filesystem::create_directories(dir());
    // The campaign lives through the whole loop, so the name is put back and the folder emptied
    // before each case.
    Timeline(1)->TimelineName = stone;
    for (const auto& [name, bytes] : c.files) WriteFile(dir() / name, bytes);
    EXPECT_EQ(Import(), c.result);
    EXPECT_EQ(Timeline(1)->TimelineName, c.timeline1Name);
  }
  std::filesystem::remove_all(dir());
  EXPECT_FALSE(Import()) << "a missing folder";
}

TEST_F(TimelineImportTest, EraAddressesFollowTheRecord) {
  auto t = Timeline(1);
  // A copy of the pointers, so later comparisons check for the same era objects and not merely
  // equal ones.
  const auto eras = t->Eras;
  ASSERT_GE(eras.size(), 2u);

  WriteFile(dir() / "t.dat", TimelineFile(1, "N", std::nullopt));
  EXPECT_TRUE(Import());
  EXPECT_EQ(t->Eras, eras) << "a null address list leaves the eras";

  WriteFile(dir() / "t.dat", TimelineFile(1, "N", std::vector<NullableText>{"eras/T1_E2", "N/A", "None", "", std::nullopt}));
  EXPECT_TRUE(Import());
  // Five addresses give five slots. Those that name no era become null entries instead of being
  // dropped, so positions still match the record.
  ASSERT_EQ(t->Eras.size(), 5u);
  EXPECT_EQ(t->Eras[0], eras[1]) << "the loaded asset is the configuration's own";
  for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(t->Eras[i], nullptr) << i;
  EXPECT_EQ(t->GetEraById(eras[1]->EraIndex), eras[1]) << "the era lookup follows the new list";

  // Unlike a null list, an empty one is an instruction: it clears the eras.
  WriteFile(dir() / "t.dat", TimelineFile(1, "N", std::vector<NullableText>{}));
  EXPECT_TRUE(Import());
  EXPECT_TRUE(t->Eras.empty());
}

TEST_F(TimelineImportTest, AnEraThatCannotLoadFailsTheImport) {
  auto t = Timeline(1);
  const auto eras = t->Eras;
  const std::string name = t->TimelineName;
  for (const char* address : {"eras/NoSuchEra", "../../etc/passwd", "/etc/passwd", "eras\\T1_E1", "maps/../eras/T1_E1",
                              "timelines/T1"}) {
    SCOPED_TRACE(address);
    // The first address loads and the second does not, so unchanged eras show that the list is not
    // replaced piece by piece.
    WriteFile(dir() / "t.dat", TimelineFile(1, "N", std::vector<NullableText>{"eras/T1_E1", address}));
    EXPECT_FALSE(Import());
    EXPECT_FALSE(importer->LastError().empty());
    EXPECT_EQ(t->Eras, eras) << "the timeline keeps its eras";
    EXPECT_EQ(t->TimelineName, name);
  }
}

}  // namespace
