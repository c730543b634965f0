/*
 * Runs the profile popup as a preview that is committed only by Save or Purchase. Cell events and
 * tab switches set selectedAvatar or selectedFrame, which point into the config assets, and
 * SetupButton turns that selection and the player's data into the visible buttons. The button
 * handlers then change the player through DataManager and refresh the affected panel. Both tabs
 * share one scroll view, so a switch also swaps its content and drops the other tab's selection.
 */
#include "ui/screens/settings/UIPopupProfileLayer.h"

#include <algorithm>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "data/storage/GameConfig.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/sprite/Sprite.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UIButtonTextPopup.h"
#include "ui/screens/currency/RewardEffectManager.h"
#include "ui/framework/UI_Utility.h"

namespace {
// A null list counts as owning nothing.
bool Holds(const NullableList<std::int32_t>& list, std::int32_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}
bool Empty(const NullableList<std::int32_t>& list) { return !list || list->empty(); }
}  // namespace

// The panel's own config comes first, so preview and cells read the same entries; ConfigHolder
// serves only when no panel is set. The result may be null, and callers check for it.
const AvatarConfigSO* UIPopupProfileLayer::Avatars() const {
  if (AvatarPanel* p = avatarPanel.Get()) return p->Config();
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->AvatarConfigSO.get() : nullptr;
}

const FrameConfigSO* UIPopupProfileLayer::Frames() const {
  if (FramePanel* p = framePanel.Get()) return p->Config();
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->FrameConfigSO.get() : nullptr;
}

void UIPopupProfileLayer::Show(const eng::Ref<eng::Button>& b, bool on) {
  if (eng::Button* button = b.Get()) button->gameObject()->SetActive(on);
}

void UIPopupProfileLayer::Awake() {
  GameEventBus::OnSelectAvatarCell.Set(this, &UIPopupProfileLayer::OnSelectAvatarCell);
  GameEventBus::OnSelectFrameCell.Set(this, &UIPopupProfileLayer::OnSelectFrameCell);
  GameEventBus::OnChangeNameSuccess.Set(this, &UIPopupProfileLayer::SetupNickName);
  if (eng::Text* t = deviceIdTxt.Get()) {
    // The device id is shown as it is, never read as markup.
    t->SetLiteral(true);
    t->SetText(GameConfig::DeviceId());
  }
  // The nickname is what the player typed: shown literally.
  if (eng::Text* t = nickNameText.Get()) t->SetLiteral(true);
}

void UIPopupProfileLayer::Start() {
  RewardEffectManager* rewards = RewardEffectManager::Instance();
  if (!rewards) return;
  // Crosswise, as the reward flights were authored: frames end at the avatar picture and
  // avatars at the frame picture.
  if (eng::Image* a = avatarImage.Get()) rewards->SetEndKey(RewardType::Frame, static_cast<eng::RectTransform*>(a->transform()));
  if (eng::Image* f = frameImage.Get()) rewards->SetEndKey(RewardType::Avatar, static_cast<eng::RectTransform*>(f->transform()));
  rewards->SetCanvasParent(RewardType::Frame, canvas.Get());
  rewards->SetCanvasParent(RewardType::Avatar, canvas.Get());
}

// Listeners are added on each enable and removed in OnDisable. Without that pairing a reopened
// popup would hold two purchase listeners, and one tap would run the purchase twice.
void UIPopupProfileLayer::OnEnable() {
  auto onToggle = [this](const eng::Ref<ToggleEffector>& e, void (UIPopupProfileLayer::*fn)(bool)) {
    if (ToggleEffector* t = e.Get())
      hooks_.push_back({&t->OnValueChanged, nullptr, t->OnValueChanged.AddListener(this, [this, fn](bool on) { (this->*fn)(on); })});
  };
  auto onClick = [this](const eng::Ref<eng::Button>& b, void (UIPopupProfileLayer::*fn)()) {
    if (eng::Button* button = b.Get())
      hooks_.push_back({nullptr, &button->onClick, button->onClick.AddListener(this, [this, fn] { (this->*fn)(); })});
  };
  onToggle(avatarToggle, &UIPopupProfileLayer::OnAvatarTab);
  onToggle(frameToggle, &UIPopupProfileLayer::OnFrameTab);
  onClick(saveButton, &UIPopupProfileLayer::OnSaveButtonClick);
  onClick(purchaseButton, &UIPopupProfileLayer::OnPurchaseButtonClick);
}

void UIPopupProfileLayer::OnDisable() {
  // Every hooked widget is a child of this layer and outlives its disable.
  for (Hook& h : hooks_) {
    // A hook fills exactly one of its two event pointers, and the handle belongs to that one.
    if (h.toggle) h.toggle->RemoveListener(h.handle);
    if (h.click) h.click->RemoveListener(h.handle);
  }
  hooks_.clear();
}

// Returns the popup to the avatar tab with nothing selected. The toggles change without notifying,
// so OnAvatarTab and OnFrameTab do not run, and the panels, scroll content and buttons they would
// set are set here by hand. The used button shows because the worn avatar is on display.
void UIPopupProfileLayer::InitData() {
  LayerBase::InitData();
  ScrollTo(avatarPanel.Get());
  selectedAvatar = nullptr;
  selectedFrame = nullptr;
  if (ToggleEffector* t = avatarToggle.Get()) t->SetIsOnWithoutNotify(true);
  if (ToggleEffector* t = frameToggle.Get()) t->SetIsOnWithoutNotify(false);
  if (AvatarPanel* p = avatarPanel.Get()) p->SetActive(true);
  if (FramePanel* p = framePanel.Get(); p && p->canvasGroup) UI_Utility::SetActive(p->canvasGroup.Get(), false);
  Show(purchaseButton, false);
  Show(eventButton, false);
  Show(saveButton, false);
  Show(usedButton, true);
  // The event button's explanation left open when the popup closed does not come back with it.
  if (eng::Button* b = eventButton.Get())
    if (UIButtonTextPopup* info = b->GetComponent<UIButtonTextPopup>(); info && info->textPopup)
      info->textPopup->Hide();
  SetupNickName();
  SetupAvatar(-1);
  SetupFrame(-1);
  if (eng::ScrollRect* s = scrollRect.Get()) s->SetVerticalNormalizedPosition(1.f);
  UpdateNotifyAnim();
}

void UIPopupProfileLayer::ScrollTo(ProfilePanelBase* panel) {
  eng::ScrollRect* s = scrollRect.Get();
  if (s && panel) s->content = static_cast<eng::RectTransform*>(panel->transform());
}

// A negative id stands for the worn avatar, or 0 without player data. An id with no config entry
// or no icon leaves the present picture in place.
void UIPopupProfileLayer::SetupAvatar(int id) {
  if (id < 0) id = DataManager::PlayerData ? DataManager::PlayerData->AvatarId : 0;
  const AvatarConfigSO* avatars = Avatars();
  const AvatarConfigSOData* entry = avatars ? avatars->GetAvatarConfigByID(id) : nullptr;
  if (entry && avatarImage && entry->AvatarIcon.IsSet()) avatarImage->SetSprite(entry->AvatarIcon.Address);
}

// Takes a negative id as SetupAvatar does, but an unknown id clears and disables the image, so no
// earlier frame stays around the avatar. Frame 0 also has its image disabled, even when it has an
// icon.
void UIPopupProfileLayer::SetupFrame(int id) {
  if (id < 0) id = DataManager::PlayerData ? DataManager::PlayerData->FrameId : 0;
  eng::Image* image = frameImage.Get();
  if (!image) return;
  const FrameConfigSO* frames = Frames();
  const FrameConfigSOData* entry = frames ? frames->GetFrameConfigByID(id) : nullptr;
  if (entry) {
    if (entry->FrameIcon.IsSet()) image->SetSprite(entry->FrameIcon.Address);
    image->SetEnabled(entry->ID != 0);
  } else {
    image->SetSprite(std::shared_ptr<eng::Sprite>());
    image->SetEnabled(false);
  }
}

void UIPopupProfileLayer::SetupNickName() {
  eng::Text* t = nickNameText.Get();
  if (!t) return;
  const auto& p = DataManager::PlayerData;
  t->SetText(p && p->NickName ? *p->NickName : std::string());
}

// Shows at most one of the four buttons. An unowned item with Cash 500 shows purchase; with Cash 0
// and EventId 2 it shows event; with both 0 it shows none. An owned item shows used if worn,
// otherwise save. With no selection all four are hidden and the price reads 0. Id 0 counts as
// owned without being in a list.
void UIPopupProfileLayer::SetupButton() {
  const auto& p = DataManager::PlayerData;
  bool owned = false, worn = true;
  const Price* price = nullptr;
  if (selectedFrame) {
    owned = selectedFrame->ID == 0 || (p && Holds(p->FrameOwnedList, selectedFrame->ID));
    worn = p && selectedFrame->ID == p->FrameId;
    price = &selectedFrame->Price;
  } else if (selectedAvatar) {
    owned = selectedAvatar->ID == 0 || (p && Holds(p->AvatarOwnedList, selectedAvatar->ID));
    worn = p && selectedAvatar->ID == p->AvatarId;
    price = &selectedAvatar->Price;
  }
  const std::int64_t cash = price ? price->Cash : 0;
  Show(saveButton, owned && !worn);
  Show(usedButton, owned && worn);
  Show(purchaseButton, !owned && cash > 0);
  Show(eventButton, !owned && price && price->EventId >= 1 && cash == 0);
  if (eng::Text* t = priceText.Get()) t->SetText(eng::TextFormat::Composite("{0:N0}", {cash}));
}

// Clearing both selections matters on a tab switch: SetupButton looks at selectedFrame first, so a
// leftover frame would decide the buttons on the avatar tab.
void UIPopupProfileLayer::ResetData() {
  if (eng::ScrollRect* s = scrollRect.Get()) s->SetVerticalNormalizedPosition(1.f);
  selectedAvatar = nullptr;
  selectedFrame = nullptr;
  SetupAvatar(-1);
  SetupFrame(-1);
}

void UIPopupProfileLayer::UpdateNotifyAnim() {
  const auto& p = DataManager::PlayerData;
  if (NotifyScaleAnim* a = avatarNotifyAnim.Get()) a->SetPulsing(p && !Empty(p->NewAvatarOwnedList));
  if (NotifyScaleAnim* a = frameNotifyAnim.Get()) a->SetPulsing(p && !Empty(p->NewFrameOwnedList));
}

// Leaves selectedFrame alone, relying on the tab switch or InitData having cleared it.
void UIPopupProfileLayer::OnSelectAvatarCell(int id) {
  const AvatarConfigSO* avatars = Avatars();
  selectedAvatar = avatars ? avatars->GetAvatarConfigByID(id) : nullptr;
  SetupAvatar(id);
  SetupButton();
  UpdateNotifyAnim();
}

void UIPopupProfileLayer::OnSelectFrameCell(int id) {
  const FrameConfigSO* frames = Frames();
  selectedFrame = frames ? frames->GetFrameConfigByID(id) : nullptr;
  SetupFrame(id);
  SetupButton();
  UpdateNotifyAnim();
}

// Switching off only hides the panel. Switching on resets the preview, then selects the worn
// avatar so that the buttons describe it before a cell is tapped.
void UIPopupProfileLayer::OnAvatarTab(bool on) {
  if (AvatarPanel* p = avatarPanel.Get()) p->SetActive(on);
  if (!on) return;
  ScrollTo(avatarPanel.Get());
  ResetData();
  const AvatarConfigSO* avatars = Avatars();
  selectedAvatar = avatars && DataManager::PlayerData ? avatars->GetAvatarConfigByID(DataManager::PlayerData->AvatarId) : nullptr;
  SetupButton();
}

void UIPopupProfileLayer::OnFrameTab(bool on) {
  if (FramePanel* p = framePanel.Get()) p->SetActive(on);
  if (!on) return;
  ScrollTo(framePanel.Get());
  ResetData();
  const int worn = DataManager::PlayerData ? DataManager::PlayerData->FrameId : 0;
  const FrameConfigSO* frames = Frames();
  selectedFrame = frames ? frames->GetFrameConfigByID(worn) : nullptr;
  // Frame 0 would leave the image disabled, so frame 1 is previewed instead. selectedFrame still
  // points at frame 0, and the buttons keep describing that one.
  if (worn == 0) SetupFrame(1);
  SetupButton();
}

// The two buttons are swapped directly, without SetupButton, as a saved item is by definition the
// worn one. SetupData then refreshes the panel from the changed player data.
void UIPopupProfileLayer::OnSaveButtonClick() {
  Show(usedButton, true);
  Show(saveButton, false);
  if (selectedAvatar) {
    DataManager::EquipAvatar(selectedAvatar->ID);
    if (AvatarPanel* p = avatarPanel.Get()) p->SetupData();
  }
  if (selectedFrame) {
    DataManager::EquipFrame(selectedFrame->ID);
    if (FramePanel* p = framePanel.Get()) p->SetupData();
  }
}

void UIPopupProfileLayer::OnPurchaseButtonClick() {
  // Shared by both kinds of item. With a cost of 500 and 300 cash the shop opens and nothing else
  // changes; with 800, the cash drops by 500 before the item is granted. Absent player or currency
  // data counts as 0 cash. The panel is refreshed last, so that it sees the new ownership.
  auto buy = [this](const Price& price, auto purchase, ProfilePanelBase* panel) {
    const std::int64_t cost = price.Cash;
    const std::int64_t cash = DataManager::PlayerData && DataManager::PlayerData->Currency ? DataManager::PlayerData->Currency->Cash : 0;
    if (cost > 0 && cash < cost) {
      if (LayerManager* layers = LayerManager::Instance()) layers->ShowShopInGameLayer();
      return;
    }
    Show(purchaseButton, false);
    Show(usedButton, true);
    // The purchase saves once, holding the cash, the owned list and the worn id together.
    DataManager::ChangeCash(static_cast<std::int32_t>(-cost), true, false);
    purchase();
    if (panel) panel->SetupData();
  };
  if (selectedAvatar) {
    const int id = selectedAvatar->ID;
    buy(selectedAvatar->Price, [id] { DataManager::PurchaseAvatar(id); }, avatarPanel.Get());
  } else if (selectedFrame) {
    const int id = selectedFrame->ID;
    buy(selectedFrame->Price, [id] { DataManager::PurchaseFrame(id); }, framePanel.Get());
  }
}
