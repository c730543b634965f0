#pragma once
// The squad screen and the stand-alone hero shop from their shipped templates over the default
// hero content, on the main-menu fixture (analytics, the scripted ads stand-in, the currency
// bar and the gem refill popup). The player stands at timeline 2, era 1, level 12, owning the
// default hero 3 at level 1, with 1000 gems.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../menu/MenuMetaFixture.h"
#include "data/config/AllHeroesDataSO.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "ui/screens/heroes/CheckShowUnlockHeroWithAds.h"
#include "ui/screens/heroes/HeroScreenState.h"
#include "ui/screens/heroes/UIHeroCard.h"
#include "ui/screens/heroes/UIHeroCardManager.h"
#include "ui/screens/heroes/UIHeroInfoDisplay.h"
#include "ui/screens/heroes/UISquadLayer.h"

namespace heroes_test {

class HeroesFixture : public menu_test::MenuMetaFixture {
 protected:
  void SetUp() override {
    MenuMetaFixture::SetUp();
    for (LayerType t : {LayerType::SquadLayer, LayerType::HeroLayer})
      reference->layerReferenceList.push_back({t, AssetAddress{"ui/layers/" + std::string(eng::EnumName(t))}});
    record().OwnedHeroList->clear();
    Own(3, 1);
    eng::PlayerPrefs::DeleteKey(CheckShowUnlockHeroWithAds::ShownKey());
  }
  void TearDown() override {
    eng::PlayerPrefs::DeleteKey(CheckShowUnlockHeroWithAds::ShownKey());
    MenuMetaFixture::TearDown();
  }

  void Own(int heroId, int level) {
    auto h = std::make_shared<HeroSaveData>();
    h->HeroId = heroId;
    h->Level = level;
    record().OwnedHeroList->insert_or_assign(heroId, h);
  }
  void Disown(int heroId) { record().OwnedHeroList->erase(heroId); }
  static void MarkAdOfferShown(bool shown) {
    if (shown)
      eng::PlayerPrefs::SetInt(CheckShowUnlockHeroWithAds::ShownKey(), 1);
    else
      eng::PlayerPrefs::DeleteKey(CheckShowUnlockHeroWithAds::ShownKey());
  }

  UISquadLayer* OpenSquad(std::shared_ptr<ShowSquadLayerData> data = nullptr) {
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowSquadLayer(data, d); });
    Step();
    return LayerAs<UISquadLayer>(LayerType::SquadLayer);
  }
  eng::GameObject* Squad(const std::string& path) const { return Node(LayerType::SquadLayer, path); }
  std::string SquadText(const std::string& path) const {
    eng::GameObject* go = Squad(path);
    auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  static void TapSquad(const std::string& path) { eng::InputSimulator::Tap("Canvas/Layers/SquadLayer(Clone)/" + path); }

  UIHeroCardManager* Cards() const {
    eng::GameObject* go = Squad("HeroPanel/Cards/Viewport/Content");
    return go ? go->GetComponent<UIHeroCardManager>() : nullptr;
  }
  UIHeroInfoDisplay* Display() const {
    eng::GameObject* go = Squad("HeroPanel/Detail");
    return go ? go->GetComponent<UIHeroInfoDisplay>() : nullptr;
  }
  // The ids of the content's children in sibling order ("ComingSoon" for the placeholder),
  // active ones only.
  std::vector<std::string> CardOrder() const {
    std::vector<std::string> out;
    eng::GameObject* content = Squad("HeroPanel/Cards/Viewport/Content");
    if (!content) return out;
    for (int i = 0; i < content->transform()->childCount(); ++i) {
      eng::GameObject* c = content->transform()->GetChild(i)->gameObject();
      if (c->activeSelf()) out.push_back(c->name());
    }
    return out;
  }
  // The hero offer popup belongs to another screen: the confirm popup's template stands in for
  // it, so its opening can be seen.
  void ListOfferPopup() {
    reference->layerReferenceList.push_back({LayerType::PopupOfferHero, AssetAddress{"ui/layers/PopupConfirmLayer"}});
    reference->LayerBaseDictionary();
  }
  bool OfferShowing() const { return manager->GetShowingLayerTypes().count(LayerType::PopupOfferHero) > 0; }
  static std::string Gem(const std::string& amount) { return "<sprite name=\"gem\"> " + amount; }
  static bool Shown(eng::GameObject* go) { return go && go->activeInHierarchy(); }
};

}  // namespace heroes_test
