#pragma once
// How the layer catalogue hands data to the layers of a group without knowing their classes:
// a layer that takes some data implements the matching interface, and the set-up step asks
// the group's layer for it. A layer that lacks the interface (or does not exist yet) is
// skipped.
//
//   class UIEndGameLayer : public LayerBase, public ILayerData<UIEndGameData> {
//    public:
//     using LayerBase::InitData;
//     void InitData(UIEndGameData data) override;
//   };
#include <functional>

#include "ui/screens/currency/UICurrencyData.h"
#include "ui/screens/heroes/ShowSquadLayerData.h"

// InitData(args...) of a layer's own data.
template <typename... A>
class ILayerData {
 public:
  virtual ~ILayerData() = default;
  virtual void InitData(A... args) = 0;
};

// InitLayer(args...): the set-up some layers take besides (or instead of) InitData.
template <typename... A>
class ILayerInit {
 public:
  virtual ~ILayerInit() = default;
  virtual void InitLayer(A... args) = 0;
};

// The currency bar: the currencies to show, with texts and layout (InitData, through
// ILayerData<UICurrencyData>) or visibility alone.
class ICurrencyVisibility {
 public:
  virtual ~ICurrencyVisibility() = default;
  virtual void CheckShowCurrency(UICurrencyData data) = 0;
};

// The squad screen: what to run when it switches to its pet or its hero panel.
class ISquadPanelHooks {
 public:
  virtual ~ISquadPanelHooks() = default;
  virtual void SetPanelActions(std::function<void()> onShowPetPanel, std::function<void()> onShowHeroPanel) = 0;
};
