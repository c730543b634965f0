#pragma once
// Base of the optional main-menu items: each time the main menu is shown the item asks
// whether it is wanted and shows or hides its object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"

namespace eng {
class GameObject;
}
class UIMainMenuLayer;

class MMItemBase : public eng::Component {
 public:
  eng::Ref<UIMainMenuLayer> mUIMainMenuLayer;
  eng::Ref<eng::GameObject> mainItem;

  static void Fields(eng::FieldTable<MMItemBase>& t);
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  virtual bool CheckRequire() = 0;
  virtual void SetShow(bool isShow);
  void CheckShow() { SetShow(CheckRequire()); }

 private:
  eng::Ref<UIMainMenuLayer> subscribed_;
};
