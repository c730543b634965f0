#pragma once
// A headless world with the layer stack: an overlay canvas, a layer root holding the
// LayerManager, the shipped popup templates through a reference asset, and journal layers
// (one per type asked for) preloaded as live scene layers. Each journal layer records its
// hooks and the data it is given into one journal.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvasSystem.h"
#include "engine/ui/UiTypes.h"
#include "support/HeadlessWorld.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/framework/LayerGroupBuilder.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/LayerReferenceSO.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"

namespace layer_test {

inline std::vector<std::string>* g_journal = nullptr;

inline void Note(const std::string& entry) {
  if (g_journal) g_journal->push_back(entry);
}

// A layer that journals its hooks and takes several kinds of data.
class JournalLayer : public LayerBase,
                     public ILayerData<UIEndGameData>,
                     public ILayerData<UICurrencyData>,
                     public ICurrencyVisibility,
                     public ILayerInit<bool> {
 public:
  static void Fields(eng::FieldTable<JournalLayer>& t) { t.Base<LayerBase>(); }
  std::string Name() const { return gameObject()->name(); }

  using LayerBase::InitData;
  void InitData() override { Note(Name() + ":init"); }
  void InitData(UIEndGameData d) override { Note(Name() + ":end " + (d.IsWinMatch ? "win " : "lose ") + std::to_string(int(d.Progress))); }
  void InitData(UICurrencyData d) override {
    std::string s;
    for (auto r : d.ShowCurrencies) s += " " + std::string(eng::EnumName(r));
    Note(Name() + ":currencies" + s);
  }
  void CheckShowCurrency(UICurrencyData d) override { Note(Name() + ":check " + std::to_string(d.ShowCurrencies.size())); }
  void InitLayer(bool flag) override { Note(Name() + ":layer " + (flag ? "true" : "false")); }
  void ShowLayerAsync() override {
    LayerBase::ShowLayerAsync();
    Note(Name() + ":show");
  }
  void HideLayerAsync() override {
    LayerBase::HideLayerAsync();
    Note(Name() + ":hide");
  }
  void CloseLayerAsync(bool force) override {
    LayerBase::CloseLayerAsync(force);
    Note(Name() + ":close");
  }
};

class LayerFixture : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    eng::UiTypes::Register();
    WidgetTypes::Register();
    UiLayerTypes::Register();
    eng::RegisterComponent<JournalLayer>("JournalLayer");
    g_journal = &journal;
    eng::GameObject* canvasGo = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
    canvasGo->AddComponent<eng::Canvas>();
    canvasGo->AddComponent<eng::GraphicRaycaster>();
    root = eng::GameObject::CreateWith<eng::RectTransform>("Layers", canvasGo->transform());
    Stretch(root);
    root->SetActive(false);  // the manager wakes once its preload list is filled
    manager = root->AddComponent<LayerManager>();
    reference = std::make_shared<LayerReferenceSO>();
    reference->layerReferenceList = {
        {LayerType::PopupConfirmLayer, AssetAddress{"ui/layers/PopupConfirmLayer"}},
        {LayerType::PopupFeedbackLayer, AssetAddress{"ui/layers/PopupFeedbackLayer"}},
    };
    manager->layerReferenceSO = reference;
  }
  void TearDown() override {
    g_journal = nullptr;
    HeadlessWorld::TearDown();
  }

  static void Stretch(eng::GameObject* go) {
    auto* r = static_cast<eng::RectTransform*>(go->transform());
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
  }

  // Preloads a layer per type (named after the type; a JournalLayer unless `kinds` names
  // another registered layer component) and wakes the manager.
  void Start(std::vector<LayerType> types, std::map<LayerType, std::string> kinds = {}) {
    for (LayerType type : types) {
      const std::string name(eng::EnumName(type));
      const std::string kind = kinds.count(type) ? kinds[type] : "JournalLayer";
      eng::OrderedJson node = {
          {"name", name},
          {"active", false},
          {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
          {"components",
           {{{"type", "Canvas"}, {"overrideSorting", true}, {"sortingOrder", -10000}},
            {{"type", "GraphicRaycaster"}},
            {{"type", "CanvasGroup"}, {"alpha", 0}, {"interactable", false}, {"blocksRaycasts", false}},
            {{"type", kind}, {"canvas", "."}, {"canvasGroup", "."}}}},
          {"children", {{{"name", "Hit"}, {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                         {"components", {{{"type", "Image"}}}}}}}};
      std::string error;
      auto t = eng::Template::FromJson(node, "journal:" + name, &error);
      ASSERT_TRUE(t) << error;
      eng::Ref<eng::GameObject> go = eng::Instantiate(*t, root->transform());
      ASSERT_TRUE(go);
      go->SetName(name);
      if (auto* journalLayer = go->GetComponent<JournalLayer>()) layers[type] = journalLayer;
      manager->layerPreload.push_back(LayerPreloadData{type, go->GetComponent<LayerBase>()});
    }
    root->SetActive(true);
  }

  // Queues a built request and steps until its completion ran (or `maxFrames`).
  ShowLayerGroupDataPtr Show(LayerGroupType group, std::vector<LayerType> types, int maxFrames = 10) {
    auto request = LayerGroupBuilder::Build(group, types);
    bool done = false;
    request->OnShowComplete = [&done](LayerGroup&) { done = true; };
    manager->ShowGroupLayerAsync(request);
    for (int i = 0; i < maxFrames && !done; ++i) Step();
    EXPECT_TRUE(done) << "the group was not shown";
    request->OnShowComplete = nullptr;
    return request;
  }

  // An instance of a shipped template under `parent` (a scene root when null).
  static eng::GameObject* FromAsset(const std::string& address, eng::Transform* parent = nullptr) {
    std::string error;
    auto t = eng::Template::Load((eng::Application::assetsPath() / (address + ".json")).string(), &error);
    EXPECT_TRUE(t) << error;
    return t ? eng::Instantiate(*t, parent).Get() : nullptr;
  }

  LayerBase* Layer(LayerType type) const { return manager->GetLayerBase(type); }
  int Order(LayerType type) const { return Layer(type)->canvas->sortingOrder(); }
  bool Visible(LayerType type) const {
    LayerBase* l = Layer(type);
    return l && l->gameObject()->activeInHierarchy() && l->canvasGroup->alpha() == 1.f && l->canvasGroup->blocksRaycasts();
  }
  // The name of what a tap at the screen's centre hits first.
  static std::string TopAt() {
    eng::UiCanvasSystem::Current()->Update();
    eng::RaycastResult r = eng::EventSystem::current()->RaycastTop({540, 960});
    return r.gameObject.Get() ? r.gameObject->name() : "-";
  }

  std::vector<std::string> TakeJournal() {
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }

  std::vector<std::string> journal;
  eng::GameObject* root = nullptr;
  LayerManager* manager = nullptr;
  std::shared_ptr<LayerReferenceSO> reference;
  std::map<LayerType, JournalLayer*> layers;
};

}  // namespace layer_test
