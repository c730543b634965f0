/*
 * Applies a language choice in two steps. Picks reach this layer over the event bus and only
 * overwrite the pending name, which InitData resets to the current language. The apply button
 * hands that name to the localization service, closes the last layer group, and then announces the
 * change through one deferred event and one immediate event.
 */
#include "ui/screens/settings/UISettingLanguageLayer.h"

#include "engine/async/StartTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/core/World.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/currency/HeartSystem.h"

void UISettingLanguageLayer::Awake() {
  GameEventBus::OnLanguageSelected.Add(this, &UISettingLanguageLayer::OnLanguageSelected);
  if (eng::Button* b = applyButton.Get()) b->onClick.AddListener(this, [this] { OnApplyButtonClicked(); });
  // The rows come from the scene's list of languages.
  if (LanguageItemSpawner* s = languageItems.Get(); s && s->spawnedItems.empty()) s->Spawn();
}

// Only the bus subscription is withdrawn here; it must be, since the bus is static and outlives
// the layer.
void UISettingLanguageLayer::OnDestroy() {
  GameEventBus::OnLanguageSelected.Remove(this, &UISettingLanguageLayer::OnLanguageSelected);
}

void UISettingLanguageLayer::InitData() {
  LayerBase::InitData();
  // Discards a pick that was never applied, so pressing Apply without a new pick keeps the current
  // language.
  pendingLanguage = eng::Localization::Current().CurrentLanguage();
  if (LanguageItemSpawner* s = languageItems.Get()) s->RefreshAllItems();
}

void UISettingLanguageLayer::OnApplyButtonClicked() {
  // Copied to a local because closing the group below may destroy this layer, and the name is
  // still needed for the broadcast.
  const std::string language = pendingLanguage;
  if (!eng::Localization::Current().SetCurrentLanguage(language))
    eng::Log::Warning("language '{}' is not offered: the language stays '{}'", language,
                      eng::Localization::Current().CurrentLanguage());
  eng::Log::Info("language: {}", eng::Localization::Current().CurrentLanguage());
  LayerManager* layers = LayerManager::Instance();
  if (layers) layers->CloseLastLayerGroup();
  if (HeartSystem* hearts = eng::FindFirstObjectByType<HeartSystem>()) hearts->UpdateCoolDownHeart();
  // Next frame, owned by the manager: this layer may be gone by then.
  if (layers) eng::StartTask(layers, GameEventBus::OnLanguageChanged.InvokeAsync(language));
  GameEventBus::OnLanguageChangedEvent.Invoke();
}
