// The shipped layer templates and their reference asset, checked as the template tools would.
#include <gtest/gtest.h>

#include <fstream>

#include "data/config/ConfigLoader.h"
#include "engine/core/Application.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "ui/framework/LayerFixture.h"

namespace {

using layer_test::LayerFixture;

class LayerTemplatesTest : public LayerFixture {};

TEST_F(LayerTemplatesTest, EveryReferencedTemplateIsAStoredHiddenLayerOfItsType) {
  // Reads the real config under the assets folder, unlike the later tests, which write their own
  // files into the profile folder.
  ConfigLoader loader(eng::Application::assetsPath() / "config");
  std::shared_ptr<LayerReferenceSO> shipped = loader.Load<LayerReferenceSO>("ui/LayerReference");
  ASSERT_TRUE(shipped);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(shipped->layerReferenceList.empty());
  for (const auto& row : shipped->layerReferenceList) {
    SCOPED_TRACE(row.layerBase.Address);
    auto t = shipped->GetLayerBase(row.layerType);
    ASSERT_TRUE(t);
    // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
    // problems themselves.
    EXPECT_EQ(LayerBase::CheckTemplate(*t), std::vector<std::string>{});
  }
}

TEST_F(LayerTemplatesTest, TheCheckNamesWhatATemplateGetsWrong) {
  // Has the three components but none of their fields, so the check finds the parts present and
  // reports only how they are set up.
  eng::OrderedJson node = {{"name", "Loose"},
                           {"rect", eng::OrderedJson::object()},
                           {"components", {{{"type", "Canvas"}}, {{"type", "CanvasGroup"}}, {{"type", "LayerBase"}}}}};
  auto t = eng::Template::FromJson(node, "loose");
  ASSERT_TRUE(t);
  const auto problems = LayerBase::CheckTemplate(*t);
  EXPECT_EQ(problems.size(), 5u);  // canvas, group unset; no override; group shown; stored active
  // The authoring set-up and validation mend exactly those.
  eng::Ref<eng::GameObject> go = eng::Instantiate(*t, root->transform());
  auto* layer = go->GetComponent<LayerBase>();
  layer->AuthoringReset();
  layer->AuthoringValidate();
  EXPECT_FALSE(go->activeSelf());
  EXPECT_TRUE(layer->canvas->overrideSorting());
  EXPECT_EQ(layer->canvasGroup->alpha(), 0.f);
}

TEST_F(LayerTemplatesTest, ARowWithoutATypeOrTemplateFailsTheLoad) {
  const auto folder = profile() / "config";
  std::filesystem::create_directories(folder / "ui");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the loader opens it.
  std::ofstream(folder / "ui" / "Bad.json")
      << R"({"$type": "LayerReferenceSO", "layerReferenceList": [{"layerType": "None", "layerBase": "ui/layers/X"}]})";
  ConfigLoader loader(folder);
  try {
    loader.Load<LayerReferenceSO>("ui/Bad");
    // Reached only when nothing was thrown. FAIL leaves the test at once, which is fine here as
    // there is a single case before the checks below.
    FAIL() << "loaded";
  } catch (const ConfigLoadError& e) {
    // The message has to carry the list index and field name, so that whoever edits the config can
    // find the bad row.
    EXPECT_NE(std::string(e.what()).find("layerReferenceList[0].layerType"), std::string::npos) << e.what();
  }
  // A later row of one type replaces an earlier one; an unknown type has no template.
  LayerReferenceSO so;
  so.layerReferenceList = {{LayerType::PopupConfirmLayer, {"ui/layers/A"}}, {LayerType::PopupConfirmLayer, {"ui/layers/B"}}};
  EXPECT_EQ(so.LayerBaseDictionary().at(LayerType::PopupConfirmLayer), "ui/layers/B");
  EXPECT_EQ(so.GetLayerBase(LayerType::ShopLayer), nullptr);
}

// A configured (or downloaded) reference cannot point a layer at a file outside the assets.
TEST_F(LayerTemplatesTest, ATemplateNameLeavingTheAssetsFolderFailsTheLoadAndLoadsNothing) {
  const auto folder = profile() / "config";
  std::filesystem::create_directories(folder / "ui");
  const std::string outside = (eng::Application::assetsPath().parent_path() / "OutsideMainMenu").string();
  // Four forms of refused name: a direct step up, a climb hidden behind a valid first folder (ui,
  // back to assets, then out), an absolute path, and a name that stays inside the folder but
  // carries a file extension.
  const std::string names[] = {"../OutsideMainMenu", "ui/../../OutsideMainMenu", outside, "ui/layers/MainMenuLayer.json"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    eng::OrderedJson file = {{"$type", "LayerReferenceSO"},
                             {"layerReferenceList", {{{"layerType", "MainMenuLayer"}, {"layerBase", name}}}}};
    // Every round overwrites the same file, and trunc keeps a shorter name from leaving the tail
    // of a longer one behind.
    std::ofstream(folder / "ui" / "Bad.json", std::ios::trunc) << file.dump();
    // Built anew for each name, so no round depends on state held by the loader of the previous
    // one.
    ConfigLoader loader(folder);
    try {
      loader.Load<LayerReferenceSO>("ui/Bad");
      // Unlike FAIL this does not return, so the remaining names are still tried after one is
      // wrongly accepted.
      ADD_FAILURE() << "loaded";
    } catch (const ConfigLoadError& e) {
      // Checking both the field path and the reason makes sure the load failed because of the
      // name, and not because the file was missing or malformed.
      EXPECT_NE(std::string(e.what()).find("layerReferenceList[0].layerBase"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("not a name inside the assets folder"), std::string::npos) << e.what();
    }
    // Set by code past the check, the name still reaches no file.
    LayerReferenceSO so;
    so.layerReferenceList = {{LayerType::MainMenuLayer, {name}}};
    EXPECT_EQ(so.GetLayerBase(LayerType::MainMenuLayer), nullptr);
  }
}

}  // namespace
