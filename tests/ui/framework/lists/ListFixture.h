#pragma once
// A headless UI world with a scroll rect (viewport and top-left anchored content) and the
// list kits' types registered.
#include <gtest/gtest.h>

#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/framework/ListKitTypes.h"

namespace lists_test {

class ListFixture : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ListKitTypes::Register();
  }

  struct ScrollParts {
    eng::GameObject* root = nullptr;
    eng::ScrollRect* scroll = nullptr;
    eng::RectTransform* viewport = nullptr;
    eng::RectTransform* content = nullptr;
  };
  // An inactive scroll object (so settings can be set before its components wake up).
  ScrollParts MakeScroll(eng::Vector2 viewportSize, bool vertical, bool activate = false) {
    ScrollParts p;
    p.root = Node("List", canvas, {0, 0}, viewportSize);
    p.root->SetActive(false);
    p.viewport = Rect(Node("Viewport", p.root, {0, 0}, viewportSize));
    p.content = Rect(Node("Content", p.viewport->gameObject(), {0, 0}, viewportSize));
    if (vertical) {
      p.content->SetAnchors({0, 1}, {0, 1});
      p.content->SetPivot({0, 1});
    } else {
      p.content->SetAnchors({0, 1}, {0, 1});
      p.content->SetPivot({0, 1});
    }
    p.content->SetAnchoredPosition({0, 0});
    p.scroll = p.root->AddComponent<eng::ScrollRect>().Get();
    p.scroll->content = p.content;
    p.scroll->viewport = p.viewport;
    p.scroll->horizontal = !vertical;
    p.scroll->vertical = vertical;
    p.scroll->movementType = eng::ScrollRect::MovementType::Unrestricted;
    p.scroll->inertia = false;
    if (activate) p.root->SetActive(true);
    return p;
  }
};

}  // namespace lists_test
