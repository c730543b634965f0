#pragma once
// A shop section title that can carry a sale tag; the shop scrolls to the first one whose tag
// shows when it opens on its sales.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/RectTransform.h"

class ShopTitleHolder : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> tileTransform;
  eng::Ref<eng::GameObject> saleTag;

  static void Fields(eng::FieldTable<ShopTitleHolder>& t) { ENG_FIELD_LIST(t, tileTransform, saleTag); }
  bool WantsUpdate() const override { return false; }

  bool IsSaleTagActive() const { return saleTag && saleTag->activeInHierarchy(); }
  eng::RectTransform* GetTitleRectTransform() const { return tileTransform.Get(); }
  void SetSaleTagActive(bool active) {
    if (saleTag) saleTag->SetActive(active);
  }
};
