#pragma once
// The menu's layer stack with the shipped settings, language, profile and nickname templates
// (and the popups they open), a new player with 5 of 5 hearts, and taps by path.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputSimulator.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "ui/screens/menu/MenuFixture.h"

namespace settings_test {

class SettingsFixture : public menu_test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    for (LayerType t : {LayerType::SettingMainMenuLayer, LayerType::SettingIngameLayer, LayerType::SettingLanguageLayer,
                        LayerType::PopupProfileLayer, LayerType::PopupEditNickName, LayerType::KeepPlayingLayer,
                        LayerType::PopupRefillHeartLayer, LayerType::CurrencyLayer})
      reference->layerReferenceList.push_back({t, AssetAddress{"ui/layers/" + std::string(eng::EnumName(t))}});
    Start({});
    // The screens open over an empty stack here: their own group closes like any other.
    manager->hasLayerRoot = false;
  }
  // The path of a node of a live layer, for taps.
  std::string PathOf(LayerType type, const std::string& below) const {
    return "Canvas/Layers/" + std::string(eng::EnumName(type)) + "(Clone)/" + below;
  }
  void Tap(LayerType type, const std::string& below, int frames = 3) {
    ASSERT_NE(Node(type, below), nullptr) << below;
    eng::InputSimulator::Tap(PathOf(type, below));
    Step(frames);
  }
  std::string TextOf(LayerType type, const std::string& below) const {
    eng::GameObject* go = Node(type, below);
    eng::Text* t = go ? go->GetComponent<eng::Text>() : nullptr;
    return t ? t->text() : "<no text>";
  }
  // The layer types of the top group of the stack.
  std::vector<LayerType> TopGroup() const {
    return manager->GroupStack().empty() ? std::vector<LayerType>{} : manager->GroupStack().back()->LayerTypes;
  }
  void Open(void (LayerManager::*show)(LayerManager::OnDone)) {
    ShowAndWait([&](LayerManager::OnDone done) { (manager->*show)(done); });
  }
};

}  // namespace settings_test
