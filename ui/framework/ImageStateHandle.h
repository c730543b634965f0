#pragma once
// Image looks: sprite, colour and whether the image shows.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/ui/Image.h"
#include "ui/framework/AnimationStateBase.h"

struct ImageStateData {
  bool Enabled = true;
  int Index = 0;
  std::string Sprite;  // "atlas/name"; empty keeps none
  eng::Color Color = eng::Color::white();
  ENG_FIELDS(ImageStateData, Enabled, Index, Sprite, Color)
};

class ImageStateHandle : public AnimationStateBase {
 public:
  eng::Ref<eng::Image> image;
  std::vector<ImageStateData> imageStateDataList;

  void SetupState(int stateIndex) override;
  // Authoring: the image on this object, and one state 0 taken from it.
  void Reset();

  void OnValidate() override;
  static void Fields(eng::FieldTable<ImageStateHandle>& t) {
    t.Base<AnimationStateBase>();
    ENG_FIELD_LIST(t, image, imageStateDataList);
  }
};
