#pragma once
// A grid panel of the profile popup, shown and hidden through its canvas group. Its cells come
// from a pool made the first time the panel is shown, under `container`, from the cell template;
// cells built ahead in the template (InitData) join the pool as its first items. Every show
// fills the pool from the configuration again: the cells are reused, one per entry in the
// configuration's order, and cells left over are hidden, never destroyed.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/settings/ProfileCellBase.h"

class ProfilePanelBase : public eng::Component {
 public:
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::RectTransform> container;

  // Shows or hides the panel; shown, the pool is filled and every cell refreshed.
  virtual void SetActive(bool on);
  void SetupData();
  // A set-up step for building the grid ahead: replaces the built-ahead cells (and every cell
  // of the pool) by one per configuration entry.
  virtual void InitData() = 0;
  // The cells showing an entry now, in the configuration's order.
  virtual std::vector<ProfileCellBase*> Cells() const = 0;
  // Every cell the panel owns, shown or not.
  virtual std::vector<ProfileCellBase*> PooledCells() const = 0;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<ProfilePanelBase>& t) { ENG_FIELD_LIST(t, canvasGroup, container); }

 protected:
  // One pooled cell per configuration entry.
  virtual void FillPool() = 0;
};
