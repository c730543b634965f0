#pragma once
// One cell of the profile popup's grids: a toggle showing one avatar or frame, with a lock
// while not owned, a worn mark and a badge while new. Tapping it (turning it on) stops the
// badge, marks the item as seen and tells the popup which item is previewed.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Image.h"
#include "ui/framework/NotifyScaleAnim.h"
#include "ui/framework/ToggleEffector.h"

class ProfileCellBase : public eng::Component {
 public:
  eng::Ref<ToggleEffector> toggleEffector;
  eng::Ref<NotifyScaleAnim> notifyAnim;
  eng::Ref<eng::GameObject> lockGO;
  eng::Ref<eng::GameObject> equippedGO;

  virtual std::int32_t Id() const = 0;
  // Refreshes lock, worn mark, toggle (without notifying) and badge from the player data.
  void SetupData();

  void OnEnable() override;
  void OnDisable() override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<ProfileCellBase>& t) { ENG_FIELD_LIST(t, toggleEffector, notifyAnim, lockGO, equippedGO); }

 protected:
  virtual bool Owned() const = 0;
  virtual bool Worn() const = 0;  // the toggle is on exactly for the worn item
  virtual bool ShowWornMark() const { return Worn(); }
  virtual bool IsNew() const = 0;
  // Marks the item seen and raises the popup's selection event.
  virtual void Selected() = 0;

 private:
  void OnToggle(bool on);
  eng::Ref<ToggleEffector> subscribed_;
  eng::UIEvent<bool>::Handle handle_ = 0;
};
