/*
 * Subscribes the item to its menu layer's show event on waking and drops that subscription when
 * destroyed.
 */
#include "ui/screens/menu/MMItemBase.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

void MMItemBase::Fields(eng::FieldTable<MMItemBase>& t) { ENG_FIELD_LIST(t, mUIMainMenuLayer, mainItem); }

void MMItemBase::Awake() {
  // Remembers the layer subscribed to, so OnDestroy unsubscribes from that same one even if the
  // public field has changed since.
  subscribed_ = mUIMainMenuLayer;
  if (UIMainMenuLayer* layer = subscribed_.Get()) layer->OnShowLayer.Add(this, &MMItemBase::CheckShow);
}

void MMItemBase::OnDestroy() {
  if (UIMainMenuLayer* layer = subscribed_.Get()) layer->OnShowLayer.Remove(this, &MMItemBase::CheckShow);
}

void MMItemBase::SetShow(bool isShow) {
  if (mainItem) mainItem->SetActive(isShow);
}
