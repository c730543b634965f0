#pragma once
// The pet stats popup: the pets' total damage, then the summed effects of the equipped pets
// and of every owned pet.
#include <memory>

#include "data/config/PetConfigSO.h"
#include "engine/core/Ref.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/MonoPool.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/heroes/PassiveEffectElement.h"

class UIPopupPetStats : public LayerBase {
 public:
  eng::Ref<PassiveEffectElement> elementTemplate;
  eng::Ref<PassiveEffectTitle> titleTemplate;
  eng::Ref<eng::RectTransform> content;

  void InitData() override;
  void UpdateStats();

  static void Fields(eng::FieldTable<UIPopupPetStats>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, elementTemplate, titleTemplate, content);
  }

 private:
  void AddTitle(const char* key, const eng::FormatArg& value);
  void AddElement(PassiveEffectType type, std::int32_t value);
  std::unique_ptr<MonoPool<PassiveEffectElement>> elementPool_;
  std::unique_ptr<MonoPool<PassiveEffectTitle>> titlePool_;
};
