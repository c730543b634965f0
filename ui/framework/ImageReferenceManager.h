#pragma once
// An authoring helper on a screen's root: gathers every image below it (inactive ones too)
// into records that an author edits one by one or in bulk, then applies in one step. Its
// commands run from the reference-collector developer tool, never in the game.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/sprite/Sprite.h"

namespace Game::Utilities {

struct ImageReferenceData {
  eng::Ref<eng::Image> image;
  std::shared_ptr<eng::Sprite> newSprite;  // empty: keep the image's sprite
  std::string path;
  bool newRaycastTarget = true;
  bool newMaskable = true;
  bool isSelected = false;
  ENG_FIELDS(ImageReferenceData, image, path, newRaycastTarget, newMaskable, isSelected)
};

class ImageReferenceManager : public eng::Component {
 public:
  std::vector<ImageReferenceData> imageReferences;

  // Rebuilds the records from the hierarchy (edits are lost).
  void RefreshReferences();
  // The names from below this collector down to `t`, joined by "/".
  std::string GetObjectPath(const eng::Transform* t) const;
  void ApplyAllSprites();
  void ApplyAllProperties();
  void ApplySelectedProperties();
  void SelectAll(bool value);
  std::size_t GetSelectedCount() const;

  void SetAllRaycastTarget(bool v);
  void SetSelectedRaycastTarget(bool v);
  void SetAllMaskable(bool v);
  void SetSelectedMaskable(bool v);
  void SetAllBoth(bool raycast, bool maskable);
  void SetSelectedBoth(bool raycast, bool maskable);
  void SetSelectedSprite(std::shared_ptr<eng::Sprite> sprite);

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<ImageReferenceManager>& t) { ENG_FIELD_LIST(t, imageReferences); }

 private:
  template <typename F>
  void ForRecords(bool selectedOnly, F f);
  void Apply(ImageReferenceData& r);
};

}  // namespace Game::Utilities
