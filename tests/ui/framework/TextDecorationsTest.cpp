/*
 * Checks small UI effects: text bent along a curve, a horizontal gradient, cycling dots, a rotator
 * and texts that follow the language. Bending is tested both on a hand-built text layout passed
 * straight to Bend, where exact rises can be computed, and through a real Text whose pre-render
 * event calls the component. The timed effects choose their own frame step before their objects
 * are created, so a count of frames translates directly into seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/i18n/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "framework/shell/GameEventBus.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/framework/CurvedTextByCurve.h"
#include "ui/framework/DotUpdate.h"
#include "ui/framework/HorizontalGradientRenderer.h"
#include "ui/framework/LocalizedTextBinder.h"
#include "ui/framework/SimpleUIRotator.h"

using namespace eng;

namespace {

// A laid-out text by hand: lines with their extents, and characters 20 wide and 30 high
// centred at given x on their line's baseline.
struct Layout {
  TextInfo info;
  void Line(float minX, float maxX, float baseline) {
    TextLineInfo l;
    l.lineExtentsMin = {minX, baseline - 5};
    l.lineExtentsMax = {maxX, baseline + 25};
    l.baseline = baseline;
    info.lineInfo.push_back(l);
    info.lineCount = static_cast<int>(info.lineInfo.size());
  }
  // The line must have been added first, because its baseline is read here. Each call appends four
  // vertices to mesh 0, so character k owns vertices 4k to 4k + 3, which is what Rise and Tilt
  // rely on.
  void Char(float mid, int line) {
    if (info.meshInfo.empty()) info.meshInfo.emplace_back();
    auto& verts = info.meshInfo[0].vertices;
    TextCharacterInfo c;
    c.isVisible = true;
    c.lineNumber = line;
    c.baseLine = info.lineInfo[static_cast<std::size_t>(line)].baseline;
    c.materialReferenceIndex = 0;
    c.vertexIndex = static_cast<int>(verts.size());
    const float b = c.baseLine;
    verts.push_back({mid - 10, b, 0});       // bottom-left
    verts.push_back({mid - 10, b + 30, 0});  // top-left
    verts.push_back({mid + 10, b + 30, 0});  // top-right
    verts.push_back({mid + 10, b, 0});       // bottom-right
    info.characterInfo.push_back(c);
    info.characterCount = static_cast<int>(info.characterInfo.size());
  }
  // Rise of character k's bottom edge centre and the tilt of its top edge, in degrees.
  float Rise(int k, float baseline) const {
    const auto& v = info.meshInfo[0].vertices;
    return (v[4 * k].y + v[4 * k + 3].y) * 0.5f - baseline;
  }
  // The angle runs from the top-left to the top-right vertex, so it is positive when the right
  // side is higher; 57.29578 converts radians to degrees.
  float Tilt(int k) const {
    const auto& v = info.meshInfo[0].vertices;
    return std::atan2(v[4 * k + 2].y - v[4 * k + 1].y, v[4 * k + 2].x - v[4 * k + 1].x) * 57.29578f;
  }
};

class TextDecorationsTest : public testing_support::UiFixture {
 protected:
  CurvedTextByCurve* Curved() {
    GameObject* go = Node("Curved", canvas, {0, 0}, {400, 100});
    go->AddComponent<Text>();
    return go->AddComponent<CurvedTextByCurve>().Get();
  }
};

TEST_F(TextDecorationsTest, TheDefaultWaveLiftsAQuarterOfTheLineTwelveUnitsAndLeavesItLevel) {
  CurvedTextByCurve* curve = Curved();
  struct Case {
    const char* what;
    float mid;
    bool flip;
    float rise;
    int tiltSign;  // 0: level (within a degree: the keys are flat)
  };
  // The line spans 0 to 400, so x / 400 is the place on the curve. Halfway between two keys the
  // rise is the mean of theirs: (0 + 12) / 2 = 6 at 50 and (0 - 12) / 2 = -6 at 250. Flipped, a
  // quarter reads like three quarters does unflipped, -12.
  const std::vector<Case> cases = {
      {"left extent", 0, false, 0.f, 0},
      {"right extent", 400, false, 0.f, 0},
      {"a quarter", 100, false, 12.f, 0},  // 0.2 x 60, flat at the key
      {"half", 200, false, 0.f, 0},
      {"five eighths", 250, false, -6.f, -1},
      {"three quarters", 300, false, -12.f, 0},
      {"an eighth", 50, false, 6.f, 1},
      {"a quarter, flipped", 100, true, -12.f, 0},
  };
  for (const Case& c : cases) {
    // Bend rewrites the vertices in place, so each case needs a fresh layout; reusing one would
    // add up the rises.
    Layout l;
    l.Line(0, 400, 0);
    l.Char(c.mid, 0);
    curve->m_FlipX = c.flip;
    curve->Bend(l.info);
    EXPECT_NEAR(l.Rise(0, 0), c.rise, 0.05f) << c.what;
    const float tilt = l.Tilt(0);
    if (c.tiltSign == 0) {
      EXPECT_NEAR(tilt, 0.f, 1.f) << c.what;
    } else {
      EXPECT_GT(tilt * c.tiltSign, 1.f) << c.what << ": tilt " << tilt;
    }
    // The character keeps its shape: still 20 wide along its own edge.
    const auto& v = l.info.meshInfo[0].vertices;
    EXPECT_NEAR(std::hypot(v[2].x - v[1].x, v[2].y - v[1].y), 20.f, 1e-3f) << c.what;
  }
}

TEST_F(TextDecorationsTest, WithoutPerLineNormalisingAShortLineUsesOnlyItsPartOfTheCurve) {
  CurvedTextByCurve* curve = Curved();
  // With the tangent and the extra rotation out of play, the character may only shift, and the
  // tilt has to stay 0.
  curve->m_OrientToTangent = false;
  curve->m_ExtraRotation = 0.f;
  for (bool perLine : {true, false}) {
    Layout l;
    l.Line(0, 400, 100);
    l.Line(0, 200, 50);
    // Per line, 100 / 200 is the middle of the curve, where it is 0, so just the offset of 5
    // remains. Over all lines, 100 / 400 is a quarter, which gives 12 + 5 = 17.
    l.Char(100, 1);  // a quarter of the long line, half of the short one
    curve->m_PerLineNormalize = perLine;
    curve->m_VerticalOffset = 5.f;
    curve->Bend(l.info);
    EXPECT_NEAR(l.Rise(0, 50), perLine ? 5.f : 17.f, 0.05f) << (perLine ? "per line" : "global");
    EXPECT_NEAR(l.Tilt(0), 0.f, 1e-3f);
  }
}

TEST_F(TextDecorationsTest, EnablingHooksTheTextAndRebuildsItDisablingUnhooks) {
  CurvedTextByCurve* curve = Curved();
  Text* text = curve->m_Text.Get();
  ASSERT_NE(text, nullptr) << "the object's own text";
  EXPECT_EQ(text->OnPreRenderText.Count(), 1u);
  text->SetText("Curved words");
  text->ForceMeshUpdate();
  // Copied rather than referenced, because the next rebuild replaces the vertices this is compared
  // with.
  const std::vector<Vector3> bent = text->textInfo().meshInfo.at(0).vertices;
  curve->SetEnabled(false);
  EXPECT_EQ(text->OnPreRenderText.Count(), 0u);
  text->ForceMeshUpdate();
  const std::vector<Vector3> straight = text->textInfo().meshInfo.at(0).vertices;
  ASSERT_EQ(bent.size(), straight.size());
  EXPECT_NE(bent, straight);
  // ForceMeshUpdate is not called after this point, so the bent vertices found below must come
  // from a rebuild that enabling itself causes.
  curve->SetEnabled(true);
  curve->SetEnabled(false);
  curve->SetEnabled(true);
  EXPECT_EQ(text->OnPreRenderText.Count(), 1u) << "re-added, never twice";
  EXPECT_EQ(text->textInfo().meshInfo.at(0).vertices, bent) << "rebuilt bent without a change of the text";
  // Just the component is destroyed, while its Text lives on, so the subscription has to be
  // removed by the component.
  Object::DestroyImmediate(curve);
  EXPECT_EQ(text->OnPreRenderText.Count(), 0u);
}

TEST_F(TextDecorationsTest, TheGradientRunsFromTheLeftColourToTheRightByVertexX) {
  GameObject* go = Node("Bar", canvas, {0, 0}, {100, 20});
  go->AddComponent<Image>();
  auto* g = go->AddComponent<HorizontalGradientRenderer>().Get();
  g->leftColor = Color(1, 0, 0, 1);
  g->rightColor = Color(0, 0, 1, 0.5f);
  VertexHelper vh;
  // The vertices are white and span -50 to 50. At x = 0 the blend is (0 + 50) / 100 = 0.5, which
  // gives the mean of both colours, alpha included: (1 + 0.5) / 2 = 0.75.
  for (float x : {-50.f, -50.f, 0.f, 50.f, 50.f}) vh.AddVert(UIVertex{{x, 0, 0}, Color::white(), {0, 0}});
  g->ModifyMesh(vh);
  const auto& v = vh.vertices();
  EXPECT_EQ(v[0].color, g->leftColor);
  EXPECT_EQ(v[1].color, g->leftColor);
  EXPECT_EQ(v[2].color, Color(0.5f, 0, 0.5f, 0.75f));
  EXPECT_EQ(v[4].color, g->rightColor);
  // Without vertices there is no smallest or largest x to blend between, so the call must leave
  // the mesh empty.
  VertexHelper empty;
  g->ModifyMesh(empty);  // nothing to tint
  EXPECT_TRUE(empty.vertices().empty());
}

TEST_F(TextDecorationsTest, DotsCycleEveryDurationAndWaitWhileTheirGroupIsInvisible) {
  // 0.25 is exact in binary, so four frames add up to exactly one second and the dots change on a
  // predictable frame.
  RestartWithStep(0.25f);
  GameObject* go = Node("Loading", canvas);
  auto* group = go->AddComponent<CanvasGroup>().Get();
  auto* dots = go->AddComponent<DotUpdate>().Get();
  dots->loadingDot = Node("Dots", go)->AddComponent<Text>();
  dots->canvasGroup = group;
  // A text that is not part of the cycle shows that the first change replaces whatever was there.
  dots->loadingDot->SetText("x");
  std::vector<std::string> seen;
  for (int second = 0; second < 6; ++second) {
    Step(4);
    seen.push_back(dots->loadingDot->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", ".", "..", "...", "", "."}));
  group->SetAlpha(0.f);
  // Twelve frames are three seconds. Three further changes would lead from one dot to none, so an
  // unchanged dot proves the wait; four would have come full circle and hidden a running cycle.
  Step(12);
  EXPECT_EQ(dots->loadingDot->text(), ".");
}

TEST_F(TextDecorationsTest, TheRotatorSpinsFromStartAndAStopKeepsTheAngle) {
  RestartWithStep(0.1f);
  GameObject* go = Node("Spinner", canvas);
  auto* r = go->AddComponent<SimpleUIRotator>().Get();
  Step(1);  // Start plays, and the first frame turns
  // Together with the first frame this makes ten frames, or 1 s, and the 90 degrees reached
  // correspond to 90 degrees per second.
  Step(9);
  EXPECT_TRUE(r->IsPlaying());
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 90.f, 0.01f);
  r->StopRotation();
  Step(5);
  EXPECT_FALSE(r->IsPlaying());
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 90.f, 0.01f);

  GameObject* still = Node("Still", canvas);
  auto* s = still->AddComponent<SimpleUIRotator>().Get();
  // This has to be set before the first Step, because Start runs there and reads it.
  s->rotateOnStart = false;
  Step(5);
  EXPECT_NEAR(still->transform()->localEulerAngles().z, 0.f, 0.01f);
}

TEST_F(TextDecorationsTest, BoundTextsFollowTheLanguageAndReadBackslashNAsALineBreak) {
  auto& loc = Localization::Current();
  // The doubled backslash puts two characters, a backslash and an n, into the term. The binder has
  // to turn them into a real line break.
  loc.SetTerm(*loc.LanguageByCode("en-US"), "test_two_lines", "One\\nTwo");
  loc.SetTerm(*loc.LanguageByCode("vi"), "test_two_lines", "Một\\nHai");
  GameObject* go = Node("Bound", canvas);
  // The object is inactive while the binder is added, so textKey is already set when activation
  // makes it look up its text.
  go->SetActive(false);
  Text* text = go->AddComponent<Text>();
  auto* b = go->AddComponent<LocalizedTextBinder>().Get();
  b->textKey = "test_two_lines";
  go->SetActive(true);
  EXPECT_EQ(text->text(), "One\nTwo");
  // The language is switched before the event is raised, because the binder looks the term up
  // again when the event arrives.
  loc.SetCurrentLanguage("vi");
  GameEventBus::OnLanguageChanged.Invoke("Vietnamese");
  EXPECT_EQ(text->text(), "Một\nHai");
  Object::DestroyImmediate(go);
  GameEventBus::OnLanguageChanged.Invoke("Vietnamese");  // nothing left to call into
}

}  // namespace
