#pragma once
// A headless world with the UI types registered, an overlay canvas filling the default
// 1080 x 1920 profile (one unit per pixel) and helpers to build rect nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvasSystem.h"
#include "engine/ui/UiTypes.h"
#include "support/HeadlessWorld.h"

namespace testing_support {

class UiFixture : public HeadlessWorld {
 public:
  void SetUp() override {
    HeadlessWorld::SetUp();
    eng::UiTypes::Register();
    canvas = MakeCanvas("Canvas", 0);
  }

  // A fresh World stepping `step` seconds per frame.
  void RestartWithStep(float step) {
    world_.reset();
    eng::WorldConfig config;
    config.profile = profile_->path();
    config.fixedStep = step;
    config.clock = clock_;
    world_ = std::make_unique<eng::World>(config);
    canvas = MakeCanvas("Canvas", 0);
  }

  eng::Canvas* MakeCanvas(const std::string& name, int order, eng::RectTransform* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
    eng::Canvas* c = go->AddComponent<eng::Canvas>();
    c->SetSortingOrder(order);
    if (parent) {
      Rect(go)->SetAnchors({0, 0}, {1, 1});
      Rect(go)->SetSizeDelta({0, 0});
    }
    go->AddComponent<eng::GraphicRaycaster>();
    return c;
  }
  static eng::RectTransform* Rect(eng::GameObject* go) { return static_cast<eng::RectTransform*>(go->transform()); }
  static eng::RectTransform* Rect(eng::Component* c) { return Rect(c->gameObject()); }

  // A node under `parent` with its centre at `center` (in the parent's space, pivot
  // centred) and a size.
  eng::GameObject* Node(const std::string& name, eng::Component* parent, eng::Vector2 center = {0, 0},
                        eng::Vector2 size = {100, 100}) {
    return Node(name, parent->gameObject(), center, size);
  }
  eng::GameObject* Node(const std::string& name, eng::GameObject* parent, eng::Vector2 center = {0, 0},
                        eng::Vector2 size = {100, 100}) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent->transform());
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(center);
    return go;
  }
  // Same with a graphic (a raycast target).
  eng::GameObject* Box(const std::string& name, eng::Component* parent, eng::Vector2 center = {0, 0},
                       eng::Vector2 size = {100, 100}) {
    return Box(name, parent->gameObject(), center, size);
  }
  eng::GameObject* Box(const std::string& name, eng::GameObject* parent, eng::Vector2 center = {0, 0},
                       eng::Vector2 size = {100, 100}) {
    eng::GameObject* go = Node(name, parent, center, size);
    go->AddComponent<eng::Graphic>();
    return go;
  }
  // Screen point of a canvas-space point of the root canvas (its centre is the screen's).
  static eng::Vector2 Screen(eng::Vector2 canvasPoint) { return canvasPoint + eng::Vector2(540, 960); }

  std::string TopAt(eng::Vector2 screen) {
    eng::UiCanvasSystem::Current()->Update();
    eng::RaycastResult r = eng::EventSystem::current()->RaycastTop(screen);
    return r.gameObject.Get() ? r.gameObject->name() : "-";
  }

  eng::Canvas* canvas = nullptr;
};

}  // namespace testing_support
