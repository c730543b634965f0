/*
 * Checks how a single layer keeps its sort orders, visibility and highlight, and how UI_Utility
 * toggles a canvas group and classifies anchors. The fixture starts one journal layer, and the
 * tests call its methods directly, reading the canvas, canvas group and stack right after each
 * call. A layer counts as open while its stack holds an order: each plain close removes one level,
 * and only the last one hides the layer.
 */
#include "ui/framework/LayerBase.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/LayerFixture.h"
#include "ui/framework/UI_Utility.h"

namespace {

using layer_test::LayerFixture;

class LayerBaseTest : public LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    Start({LayerType::CurrencyLayer});
    layer = layers[LayerType::CurrencyLayer];
  }
  LayerBase* layer = nullptr;
};

// One row: orders to apply (positive: saved, negative: applied unsaved), closes (force
// flag), and the canvas order, saved top, stack size and visibility that must follow.
struct StackCase {
  const char* name;
  std::vector<int> saved;
  std::vector<int> unsaved;
  std::vector<bool> closes;
  int canvasOrder;
  int sortingOrder;
  std::size_t stackSize;
  bool hidden;
};

// For {201, 301} the stack holds both and the canvas sits at 301. One close drops 301 and falls
// back to 201; a second empties the stack, so the canvas goes to -10000, GetSortingOrder() to 0
// and alpha to 0. An unsaved 150 moves the canvas but leaves 301 as the saved top.
TEST_F(LayerBaseTest, TheSortOrderStackRemembersOnlyHigherOrdersAndClosesLevelByLevel) {
  const StackCase cases[] = {
      {"two groups", {201, 301}, {}, {}, 301, 301, 2, false},
      {"one close falls back", {201, 301}, {}, {false}, 201, 201, 1, false},
      {"second close hides", {201, 301}, {}, {false, false}, -10000, 0, 0, true},
      {"lower order applied, not kept", {201, 301}, {150}, {}, 150, 301, 2, false},
      {"equal order not pushed twice", {201, 201}, {}, {}, 201, 201, 1, false},
      {"forced close empties three levels", {101, 201, 301}, {}, {true}, -10000, 0, 0, true},
  };
  for (const StackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one layer. The forced close drops whatever levels the previous row left, so
    // each row starts from an empty stack.
    layer->CloseLayerAsync(true);
    layer->ShowLayerAsync();
    for (int o : c.saved) layer->SetSortOrder(o, true);
    for (int o : c.unsaved) layer->SetSortOrder(o, false);
    for (bool force : c.closes) layer->CloseLayerAsync(force);
    EXPECT_EQ(layer->canvas->sortingOrder(), c.canvasOrder);
    EXPECT_EQ(layer->GetSortingOrder(), c.sortingOrder);
    EXPECT_EQ(layer->sortOrderStack().size(), c.stackSize);
    EXPECT_EQ(layer->canvasGroup->alpha() == 0.f, c.hidden);
  }
}

TEST_F(LayerBaseTest, ShowHideAndHighlightSetTheGroupAndKeepTheOrder) {
  // Discards earlier entries so that the comparison below sees only this test's show and hide.
  TakeJournal();
  layer->ShowLayerAsync();
  EXPECT_TRUE(layer->gameObject()->activeSelf());  // a template copy starts inactive
  layer->SetSortOrder(201, true);
  layer->HideLayerAsync();
  // Hidden: invisible and inert, but its order (and so IsActive) stays.
  EXPECT_TRUE(layer->IsActive());
  EXPECT_EQ(layer->canvasGroup->alpha(), 0.f);
  EXPECT_FALSE(layer->canvasGroup->blocksRaycasts());
  layer->ShowLayerWithoutEvent();
  // ShowLayerWithoutEvent made the layer visible again but added no second "show" entry.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"CurrencyLayer:show", "CurrencyLayer:hide"}));
  EXPECT_EQ(layer->canvasGroup->alpha(), 1.f);

  layer->SetHighLight(true);
  EXPECT_EQ(layer->canvas->sortingOrder(), 32767);
  layer->SetHighLight(false);
  EXPECT_EQ(layer->canvas->sortingOrder(), 201);  // back to the saved top
  layer->CloseLayerAsync(true);
  // With no saved order to return to, ending the highlight puts the layer in its closed state, not
  // merely at a lower order.
  layer->SetHighLight(false);
  EXPECT_EQ(layer->canvas->sortingOrder(), -10000);
  EXPECT_EQ(layer->canvasGroup->alpha(), 0.f);
  EXPECT_FALSE(layer->canvasGroup->interactable());
  EXPECT_FALSE(layer->canvasGroup->blocksRaycasts());
  layer->SetHighLight(true);
  EXPECT_EQ(layer->canvasGroup->alpha(), 1.f);
  EXPECT_TRUE(layer->canvasGroup->interactable());
  EXPECT_TRUE(layer->sortOrderStack().empty());  // highlighting never touches the stack
}

TEST_F(LayerBaseTest, UtilitySetActiveLeavesTheObjectAloneAndStretchUsesApproximateAnchors) {
  layer->ShowLayerAsync();
  UI_Utility::SetActive(layer->canvasGroup, false);
  EXPECT_TRUE(layer->gameObject()->activeSelf());
  EXPECT_EQ(layer->canvasGroup->alpha(), 0.f);
  EXPECT_FALSE(layer->canvasGroup->interactable());

  struct Row {
    float min, max;
    bool stretch;
  };
  // Anchors count as stretched when they differ by more than a small tolerance: 0.2 to 0.3 does,
  // while 0.5 to 0.5000001 is treated as equal although the two floats differ.
  const Row rows[] = {{0.f, 1.f, true}, {0.5f, 0.5f, false}, {0.5f, 0.5000001f, false}, {0.f, 0.f, false}, {0.2f, 0.3f, true}};
  auto* rect = static_cast<eng::RectTransform*>(layer->transform());
  for (const Row& r : rows) {
    rect->SetAnchors({r.min, 0.5f}, {r.max, 0.5f});
    EXPECT_EQ(UI_Utility::IsStretchWidth(rect), r.stretch) << r.min << " " << r.max;
    // The other axis has both anchors at 0.5, so it must not be reported as stretched; the second
    // half of the loop swaps the axes.
    EXPECT_FALSE(UI_Utility::IsStretchHeight(rect));
    rect->SetAnchors({0.5f, r.min}, {0.5f, r.max});
    EXPECT_EQ(UI_Utility::IsStretchHeight(rect), r.stretch) << r.min << " " << r.max;
  }
}

}  // namespace
