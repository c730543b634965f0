/*
 * Checks the two collectors that list the images and texts below an object as editable records. A
 * refresh reads the components into records, the setters change the records, and only an apply
 * writes them back. The tests follow that order and look at the components between the steps to
 * see which step touched them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/sprite/SpriteLibrary.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/framework/ImageReferenceManager.h"
#include "ui/framework/TextReferenceManager.h"

using namespace eng;
using Game::Utilities::ImageReferenceManager;
using Game::Utilities::TextReferenceManager;

namespace {

class ReferenceCollectorsTest : public testing_support::UiFixture {
 protected:
  // Screen/Header/Title (text), Screen/Panel (image, inactive)/Icon (image), Screen itself
  // holding an image and a text.
  void SetUp() override {
    UiFixture::SetUp();
    screen = Node("Screen", canvas);
    screen->AddComponent<Image>();
    GameObject* header = Node("Header", screen);
    title = Node("Title", header)->AddComponent<Text>();
    title->SetText("Settings");
    panel = Node("Panel", screen);
    panel->AddComponent<Image>();
    // The icon is never switched off itself; it is hidden through its inactive parent, so it
    // covers a deeper case than the panel.
    icon = Node("Icon", panel)->AddComponent<Image>();
    // Switched off last, once its image and child are in place.
    panel->SetActive(false);
  }
  GameObject* screen = nullptr;
  GameObject* panel = nullptr;
  Text* title = nullptr;
  Image* icon = nullptr;
};

TEST_F(ReferenceCollectorsTest, RecordsCoverInactiveObjectsWithPathsBelowTheCollector) {
  auto* images = screen->AddComponent<ImageReferenceManager>().Get();
  images->RefreshReferences();
  std::vector<std::string> paths;
  // The whole list is compared, so the order counts too: an object comes before its children. The
  // next test relies on this when it takes record 2 for the icon.
  for (auto& r : images->imageReferences) paths.push_back(r.path);
  // The collector's own image: the walk never meets the collector, so it runs from the top.
  EXPECT_EQ(paths, (std::vector<std::string>{"Canvas/Screen", "Panel", "Panel/Icon"}));
  auto* texts = screen->AddComponent<TextReferenceManager>().Get();
  texts->RefreshReferences();
  ASSERT_EQ(texts->textReferences.size(), 1u);
  EXPECT_EQ(texts->textReferences[0].path, "Header/Title");
  EXPECT_EQ(texts->textReferences[0].newTextContent, "Settings");

  GameObject* empty = Node("Empty", canvas);
  auto* none = empty->AddComponent<TextReferenceManager>().Get();
  none->RefreshReferences();
  EXPECT_TRUE(none->textReferences.empty());
}

TEST_F(ReferenceCollectorsTest, BulkSettersOnlyEditRecordsUntilAnApplyAndARefreshDiscardsEdits) {
  auto* images = screen->AddComponent<ImageReferenceManager>().Get();
  images->RefreshReferences();
  images->SetAllRaycastTarget(false);
  EXPECT_TRUE(icon->raycastTarget()) << "records only";
  // Reads the components again, and as nothing was applied the icon still has its raycast target
  // on.
  images->RefreshReferences();
  EXPECT_TRUE(images->imageReferences[2].newRaycastTarget) << "edits discarded";

  // The selection lives in the record too, so it has to be made after the last refresh.
  images->imageReferences[2].isSelected = true;
  EXPECT_EQ(images->GetSelectedCount(), 1u);
  auto gem = SpriteLibrary::Instance().Find("icons/gem");
  ASSERT_NE(gem, nullptr);
  // These two change the selected record only; the icon stays as it is until the apply that
  // follows.
  images->SetSelectedSprite(gem);
  images->SetSelectedBoth(false, false);
  images->ApplySelectedProperties();
  EXPECT_EQ(icon->sprite(), gem);
  EXPECT_FALSE(icon->raycastTarget());
  EXPECT_FALSE(icon->maskable());
  EXPECT_TRUE(screen->GetComponent<Image>()->raycastTarget()) << "not selected";
  images->SelectAll(true);
  EXPECT_EQ(images->GetSelectedCount(), 3u);
  // The maskable flag is changed in all three records, and this time the unselected kind of apply
  // writes them, so the screen's own image changes as well.
  images->SetAllMaskable(false);
  images->ApplyAllProperties();
  EXPECT_FALSE(screen->GetComponent<Image>()->maskable());

  // A record whose image was deleted is skipped.
  Object::DestroyImmediate(icon);
  images->ApplyAllProperties();
  images->ApplyAllSprites();
}

TEST_F(ReferenceCollectorsTest, TextRecordsApplyEveryPropertyButTheContent) {
  auto* texts = screen->AddComponent<TextReferenceManager>().Get();
  texts->RefreshReferences();
  auto& r = texts->textReferences[0];
  // Edited like the other fields, so that the unchanged title below shows the apply passing over
  // it.
  r.newTextContent = "Changed";
  r.newFontSize = 72;
  r.newEnableAutoSizing = true;
  r.newFontSizeMin = 20;
  r.newFontSizeMax = 90;
  texts->SetAllRichText(false);
  texts->SetAllKerning(false);
  // Different values for the two flags, so a mix-up of raycast target and maskable would show.
  texts->SetAllUIProperties(true, false);
  // The font setter reaches selected records only, so without this line the title would keep its
  // font.
  texts->SelectAll(true);
  auto font = FontLibrary::Instance().Find("Symbols");
  ASSERT_NE(font, nullptr);
  texts->SetSelectedFont(font);
  texts->ApplyAllProperties();
  EXPECT_EQ(title->text(), "Settings") << "content never written back";
  EXPECT_EQ(title->fontSize(), 72);
  EXPECT_TRUE(title->enableAutoSizing());
  EXPECT_EQ(title->fontSizeMin(), 20);
  EXPECT_EQ(title->fontSizeMax(), 90);
  EXPECT_FALSE(title->richText());
  EXPECT_FALSE(title->enableKerning());
  EXPECT_TRUE(title->raycastTarget());
  EXPECT_FALSE(title->maskable());
  EXPECT_EQ(title->font(), font);
}

}  // namespace
