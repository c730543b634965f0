/*
 * Sets the era's name and picture while the image is squeezed to zero width, then widens it when
 * the layer is shown. InitData has to come before ShowLayerAsync, which takes over from the same
 * starting scale.
 */
#include "ui/screens/menu/UIPreviewNewRaceLayer.h"

#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/TextUtility.h"

void UIPreviewNewRaceLayer::Fields(eng::FieldTable<UIPreviewNewRaceLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, eraSprites, eraNameText, eraImage, scaleDuration, scaleEaseType);
}

void UIPreviewNewRaceLayer::InitData() {
  LayerBase::InitData();
  ConfigHolder* holder = ConfigHolder::Instance();
  if (auto era = holder ? holder->GetCurrentEraConfig() : nullptr) {
    if (eraNameText) eraNameText->SetText(TextUtility::GetI2(era->EraName));
    // Guards the picture list: with five sprites, index 5 is out of range and the image keeps its
    // earlier sprite, though the name has already changed.
    const int index = era->EraIndex;
    if (eraImage && index >= 0 && index < static_cast<int>(eraSprites.size()) && eraSprites[index].IsSet())
      eraImage->SetSprite(eraSprites[index].Address);
  }
  if (eraImage) eraImage->transform()->SetLocalScale(eng::Vector3(0.f, 1.f, 1.f));
}

void UIPreviewNewRaceLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  // Showing again restarts the growth; without the kill, two tweens would write the same scale.
  scaleMotion_.Kill();
  if (!eraImage) return;
  eng::Ref<eng::Image> image = eraImage;
  scaleMotion_ = eng::Tween::FromTo<eng::Vector3>(image.Get(), eng::Vector3(0.f, 1.f, 1.f), eng::Vector3(1.f), scaleDuration,
                                                  [image](eng::Vector3 s) {
                                                    if (image) image->transform()->SetLocalScale(s);
                                                  })
                     .SetEase(scaleEaseType)
                     .SetIgnoreTimeScale(true);
}

void UIPreviewNewRaceLayer::CloseLayerAsync(bool force) { LayerBase::CloseLayerAsync(force); }
