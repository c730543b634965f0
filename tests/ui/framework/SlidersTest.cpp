/*
 * Checks an image bar that shows value over maximum as its fill, and a validator that maps a 0 to
 * 1 value into a range and drives a Slider. The fixture restarts time with a 0.1 s step, so
 * Step(5) advances half a second and linear changes can be checked by number. Within a test the
 * calls act on one component, so later checks build on the state left by earlier ones.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/framework/ImageSlider.h"
#include "ui/framework/SliderValidator.h"

using namespace eng;

namespace {

class SlidersTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RestartWithStep(0.1f);
  }
  ImageSlider* MakeBar() {
    GameObject* go = Node("Bar", canvas);
    Image* image = go->AddComponent<Image>();
    image->SetType(ImageType::Filled);
    // A starting fill of 0.25 is neither empty nor full, so a bar that wrote its fill without
    // having a maximum would be noticed.
    image->SetFillAmount(0.25f);
    ImageSlider* bar = go->AddComponent<ImageSlider>();
    bar->filterImg = image;
    return bar;
  }
  float Fill(ImageSlider* bar) const { return bar->filterImg->fillAmount(); }
};

TEST_F(SlidersTest, ImageSliderFillsValueOverMaximumClampedAndKeepsItWithoutAMaximum) {
  ImageSlider* bar = MakeBar();
  bar->SetValue(5, 0);
  EXPECT_EQ(Fill(bar), 0.25f) << "no maximum yet: the fill is left alone";
  EXPECT_EQ(bar->Value(), 5.f);

  struct Case {
    float value, max, fill;
  } cases[] = {{5, 10, 0.5f}, {3, 0, 0.3f} /* 0 keeps 10 */, {25, 0, 1.f}, {-4, 0, 0.f}, {1, 4, 0.25f}};
  // The cases share one bar and must run in this order, since a maximum of 0 keeps the last one
  // given: 25 over the kept 10 is 2.5, which clamps to 1.
  for (const Case& c : cases) {
    bar->SetValue(c.value, c.max);
    EXPECT_FLOAT_EQ(Fill(bar), c.fill) << c.value << "/" << c.max;
    EXPECT_FLOAT_EQ(bar->GetProgress(), c.fill);
  }
  bar->SetMaxValue(7);
  bar->SetProgress(0.55f);
  EXPECT_EQ(bar->Value(), 3.f) << "3.85 truncated";
  bar->SetProgress(-0.55f);
  EXPECT_EQ(bar->Value(), -3.f) << "toward zero";
}

TEST_F(SlidersTest, ImageSliderSecondSmoothChangeGoesOnFromTheValueReached) {
  ImageSlider* bar = MakeBar();
  bar->SetValue(0, 10);
  int done = 0;
  bar->SetValueSmooth(10, 1.f, Ease::Linear, [&] { done += 1; });
  Step(5);
  EXPECT_NEAR(bar->Value(), 5.f, 1e-3f);
  // One frame is a fifth of 0.5 s, so 5 falls by 1 to 4; a start from 10 would read 8.
  bar->SetValueSmooth(0, 0.5f, Ease::Linear, [&] { done += 10; });
  Step();
  EXPECT_NEAR(bar->Value(), 4.f, 1e-3f) << "from 5 toward 0, not from 10";
  EXPECT_NEAR(Fill(bar), 0.4f, 1e-3f);
  Step(5);
  EXPECT_EQ(bar->Value(), 0.f);
  EXPECT_EQ(done, 10) << "the first change was cancelled, not completed";

  bar->SetValueSmooth(8, 1.f);
  Step(2);
  bar->SetValue(1, 0);  // an instant change stops the tween and wins
  Step(10);
  EXPECT_EQ(bar->Value(), 1.f);
}

TEST_F(SlidersTest, SliderValidatorMapsIntoItsRangeAndAnEmptyRangeReadsZero) {
  GameObject* go = Box("Loading", canvas, {0, 0}, {400, 40});
  Slider* slider = go->AddComponent<Slider>();
  SliderValidator* v = go->AddComponent<SliderValidator>();
  v->OnValidate();
  ASSERT_EQ(v->slider.Get(), slider);
  v->Range = {0.1f, 0.9f};

  // 0.1 + 0.5 x 0.8 gives a Progress of 0.5, and Value() undoes it as (0.5 - 0.1) / 0.8.
  v->SetValue(0.5f);
  EXPECT_FLOAT_EQ(v->Progress, 0.5f);
  EXPECT_FLOAT_EQ(v->Value(), 0.5f);
  EXPECT_EQ(slider->value(), 0.f) << "setting Value does not move the control";
  v->SetValue(-1.f);
  EXPECT_FLOAT_EQ(v->Progress, 0.1f);

  v->SetValueSmooth(2.f, 0.5f);
  Step(2);
  EXPECT_GT(slider->value(), 0.1f) << "every step moves the control";
  EXPECT_LT(slider->value(), 0.9f);
  v->SetValueSmooth(0.f, 0.5f);  // goes on from the value reached
  const float reached = v->Progress;
  Step();
  EXPECT_LT(v->Progress, reached);
  Step(10);
  EXPECT_FLOAT_EQ(v->Progress, 0.1f);
  v->SetValueSmooth(2.f, 0.5f);
  Step(10);
  EXPECT_FLOAT_EQ(v->Progress, 0.9f) << "a change to 2 stops at the range's end";
  EXPECT_FLOAT_EQ(slider->value(), 0.9f);

  v->Range = {0.4f, 0.4f};
  v->SetValue(0.7f);
  EXPECT_FLOAT_EQ(v->Progress, 0.4f);
  EXPECT_EQ(v->Value(), 0.f) << "no division by an empty range";

  v->Range = {0.9f, 0.1f};  // authored high to low
  // The same formula works with a negative span: 0.9 + 0.25 x (0.1 - 0.9) = 0.7, and back (0.7 -
  // 0.9) / -0.8 = 0.25.
  v->SetValue(0.25f);
  EXPECT_FLOAT_EQ(v->Progress, 0.7f);
  EXPECT_FLOAT_EQ(v->Value(), 0.25f);
}

}  // namespace
