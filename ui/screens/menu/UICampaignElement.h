#pragma once
// One cell of the main menu's campaign strip: a level number, its icon, and image states
// telling the level's difficulty (10 normal, 20 hard, 30 extreme; one more for the level the
// player is on).
#include <cstdint>
#include <string>
#include <vector>

#include "data/config/LevelConfigSO.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng
class ImageStateHandle;

class UICampaignElement : public eng::Component {
 public:
  eng::Ref<eng::Text> levelTxt;
  eng::Ref<eng::Image> iconImg;
  std::vector<eng::Ref<ImageStateHandle>> imageStates;
  std::int32_t CurrentLevel = 0;

  static void Fields(eng::FieldTable<UICampaignElement>& t);
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // The state number of a level of that type (+1 for the current level).
  static int StateFor(LevelType type, bool isCurrent);

  void SetLevel(int level, int levelLoop);
  void SetState(int state);
  void PlayState() { SetState(stateDefault_); }
  void OnLanguageChanged(std::string language);
  eng::RectTransform* RectTransform() const;
  int StateDefault() const { return stateDefault_; }

 private:
  int stateDefault_ = 0;
};
