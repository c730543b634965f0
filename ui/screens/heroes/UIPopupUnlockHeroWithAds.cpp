/*
 * Fills a popup with one hero's name, icon and skill, and sends the player on to the squad screen.
 * InitData stores the hero id and looks up the hero, then its skill, in the config. The squad
 * button later packs the stored id into a ShowSquadLayerData, closes this popup's group and opens
 * the squad layer with it.
 */
#include "ui/screens/heroes/UIPopupUnlockHeroWithAds.h"

#include <memory>

#include "data/config/ConfigHolder.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/heroes/HeroShopRules.h"
#include "ui/screens/heroes/ShowSquadLayerData.h"
#include "ui/screens/menu/BottomBarTabType.h"

namespace {

void SetSprite(const eng::Ref<eng::Image>& image, const AssetAddress& sprite) {
  // The image is enabled only if an address is set and SetSprite reports success, so a failed load
  // hides it instead of leaving an old picture.
  if (eng::Image* i = image.Get()) i->SetEnabled(sprite.IsSet() && i->SetSprite(sprite.Address));
}
void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* x = t.Get()) x->SetText(s);
}

}  // namespace

void UIPopupUnlockHeroWithAds::Fields(eng::FieldTable<UIPopupUnlockHeroWithAds>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, heroNameText, heroSkillNameText, skillDescriptionText, watchAdsText, heroIcon, heroSkillIcon,
                 squadButton, heroId);
}

void UIPopupUnlockHeroWithAds::Awake() {
  if (squadButton) squadHandle_ = squadButton->onClick.AddListener(this, [this] { OnSquadButtonClicked(); });
  subscribed_ = true;
}

void UIPopupUnlockHeroWithAds::OnDestroy() {
  // The flag keeps a destroy without a preceding Awake from removing a handle that was never
  // issued.
  if (subscribed_ && squadButton) squadButton->onClick.RemoveListener(squadHandle_);
  subscribed_ = false;
}

void UIPopupUnlockHeroWithAds::InitData(std::int32_t id) {
  LayerBase::InitData();
  // Stored before the lookup, so the squad button carries this id even when the hero is not in the
  // config.
  heroId = id;
  const HeroBasicInfo* hero = HeroShopRules::Hero(id);
  if (!hero) return;
  const std::string name = TextUtility::GetI2(hero->NameText);
  SetText(heroNameText, name);
  SetSprite(heroIcon, hero->HeroIcon);
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto skills = holder ? holder->GetHeroSkillData() : nullptr;
  // A missing skill leaves the three skill widgets as they were; the ads line below is still
  // written.
  if (const SkillInfo* skill = skills ? skills->GetSkillById(hero->SkillID) : nullptr) {
    SetSprite(heroSkillIcon, skill->Icon);
    SetText(skillDescriptionText, TextUtility::GetI2(skill->Description));
    SetText(heroSkillNameText, TextUtility::GetI2(skill->Name));
  }
  SetText(watchAdsText, TextUtility::GetI2Format("ui_hero_ads_des", {name}));
}

void UIPopupUnlockHeroWithAds::OnSquadButtonClicked() {
  LayerManager* layers = LayerManager::Instance();
  if (!layers) return;
  // Filled before the popup closes, so nothing has to be read from it afterwards. PanelIndex 0
  // selects the hero panel in UISquadLayer, and ItemID is handed on to that panel.
  auto data = std::make_shared<ShowSquadLayerData>();
  data->PanelIndex = 0;
  data->ItemID = heroId;
  // The popup goes first, so its close cannot take the squad screen's group with it.
  layers->CloseLastLayerGroup();
  layers->ShowSquadLayer(data);
  GameEventBus::SetBottomBarTabActive.Invoke(BottomBarTabType::Hero, false);
}
