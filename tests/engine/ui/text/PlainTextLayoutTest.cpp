// The plain-text way of laying out must give exactly what the general way gives: the same
// records, quads, texture coordinates and bounds, bit for bit, for every setting it takes, and
// texts it cannot take (tags, escapes, wrapping, non-ASCII, auto-size) must go the general way.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/TextLayout.h"

namespace eng {
namespace {

// Lays each text out twice with the same settings and font, once by a layout free to take the
// plain path and once by a layout with that path switched off, then compares the two TextInfo
// records field by field. The table test also pins down, through lastWasPlain, which way each text
// goes. The reuse test sends rich and plain texts through one layout and one record, and the
// random test repeats the comparison on seeded texts and counts how many went the plain way.
// lastWasPlain tells of the latest Generate only, so it is read before that layout is used again.
void ExpectSame(const TextInfo& a, const TextInfo& b, const std::string& what) {
  SCOPED_TRACE(what);
  // The sizes are asserted, not just expected, because the loop below indexes both vectors by the
  // size of the first. A failed ASSERT returns from this helper only; the calling test carries on.
  ASSERT_EQ(a.characterInfo.size(), b.characterInfo.size());
  for (std::size_t i = 0; i < a.characterInfo.size(); ++i) {
    const TextCharacterInfo &x = a.characterInfo[i], &y = b.characterInfo[i];
    SCOPED_TRACE("character " + std::to_string(i));
    EXPECT_EQ(x.character, y.character);
    EXPECT_EQ(x.elementType, y.elementType);
    EXPECT_EQ(x.index, y.index);
    EXPECT_EQ(x.utf16Index, y.utf16Index);
    EXPECT_EQ(x.lineNumber, y.lineNumber);
    EXPECT_EQ(x.isVisible, y.isVisible);
    // Positions are compared with EXPECT_EQ, not EXPECT_NEAR, so sums added up in another order
    // fail even when they differ by a single rounding step.
    EXPECT_EQ(x.bottomLeft, y.bottomLeft);
    EXPECT_EQ(x.topLeft, y.topLeft);
    EXPECT_EQ(x.topRight, y.topRight);
    EXPECT_EQ(x.bottomRight, y.bottomRight);
    EXPECT_EQ(x.origin, y.origin);
    EXPECT_EQ(x.xAdvance, y.xAdvance);
    EXPECT_EQ(x.baseLine, y.baseLine);
    EXPECT_EQ(x.ascender, y.ascender);
    EXPECT_EQ(x.descender, y.descender);
    EXPECT_EQ(x.pointSize, y.pointSize);
    EXPECT_EQ(x.color, y.color);
    EXPECT_EQ(x.style, y.style);
    EXPECT_EQ(x.materialReferenceIndex, y.materialReferenceIndex);
    // An index into the mesh's vertices, so equal quads stored in a different order still count as
    // a difference.
    EXPECT_EQ(x.vertexIndex, y.vertexIndex);
    // Compares addresses, which works because both layouts take their faces from the one font in
    // the settings.
    EXPECT_EQ(x.face, y.face);
    EXPECT_EQ(x.glyph, y.glyph);
    EXPECT_EQ(x.syntheticBold, y.syntheticBold);
    EXPECT_EQ(x.spriteIndex, y.spriteIndex);
  }
  ASSERT_EQ(a.lineInfo.size(), b.lineInfo.size());
  for (std::size_t i = 0; i < a.lineInfo.size(); ++i) {
    const TextLineInfo &x = a.lineInfo[i], &y = b.lineInfo[i];
    SCOPED_TRACE("line " + std::to_string(i));
    EXPECT_EQ(x.firstCharacterIndex, y.firstCharacterIndex);
    EXPECT_EQ(x.lastCharacterIndex, y.lastCharacterIndex);
    EXPECT_EQ(x.characterCount, y.characterCount);
    EXPECT_EQ(x.visibleCharacterCount, y.visibleCharacterCount);
    EXPECT_EQ(x.ascender, y.ascender);
    EXPECT_EQ(x.descender, y.descender);
    EXPECT_EQ(x.baseline, y.baseline);
    EXPECT_EQ(x.lineHeight, y.lineHeight);
    EXPECT_EQ(x.width, y.width);
    EXPECT_EQ(x.lineExtentsMin, y.lineExtentsMin);
    EXPECT_EQ(x.lineExtentsMax, y.lineExtentsMax);
  }
  ASSERT_EQ(a.meshInfo.size(), b.meshInfo.size());
  for (std::size_t i = 0; i < a.meshInfo.size(); ++i) {
    const TextMeshInfo &x = a.meshInfo[i], &y = b.meshInfo[i];
    SCOPED_TRACE("mesh " + std::to_string(i));
    EXPECT_EQ(x.face, y.face);
    EXPECT_EQ(x.sizeClass, y.sizeClass);
    EXPECT_EQ(x.spriteTexture, y.spriteTexture);
    EXPECT_EQ(x.vertices, y.vertices);
    EXPECT_EQ(x.uvs, y.uvs);
    EXPECT_EQ(x.colors, y.colors);
    EXPECT_EQ(x.triangles, y.triangles);
    // Texture coordinates depend on the atlas page's size, so a page that grew between the two
    // runs would show up here and in uvs. The second run asks for glyphs the first has already
    // drawn.
    EXPECT_EQ(x.atlasGeneration, y.atlasGeneration);
  }
  EXPECT_EQ(a.characterCount, b.characterCount);
  EXPECT_EQ(a.lineCount, b.lineCount);
  EXPECT_EQ(a.pointSize, b.pointSize);
  EXPECT_EQ(a.preferredWidth, b.preferredWidth);
  EXPECT_EQ(a.preferredHeight, b.preferredHeight);
  EXPECT_EQ(a.textBounds.x, b.textBounds.x);
  EXPECT_EQ(a.textBounds.y, b.textBounds.y);
  EXPECT_EQ(a.textBounds.width, b.textBounds.width);
  EXPECT_EQ(a.textBounds.height, b.textBounds.height);
  EXPECT_EQ(a.isTruncated, b.isTruncated);
  EXPECT_EQ(a.isOverflowing, b.isOverflowing);
}

struct Case {
  const char* name;
  std::string text;
  bool plain;  // expected to take the plain way
  // Changes the case's own copy of the settings and its rectangle; null keeps the defaults. A
  // plain function pointer is enough since the lambdas in the table capture nothing.
  void (*adjust)(TextSettings&, Rect&) = nullptr;
};

class PlainTextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base.font = FontLibrary::Instance().Default();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test lays out text with
    // a null font.
    ASSERT_NE(base.font, nullptr);
    base.fontSize = 32.f;
    // Makes this layout the reference. The other one keeps its default, which the table test shows
    // to be the plain path switched on.
    general.SetPlainPath(false);
  }
  TextSettings base;
  TextLayout plain, general;
};

TEST_F(PlainTextLayoutTest, GivesTheGeneralLayoutsResultOrLeavesTheTextToIt) {
  const std::vector<Case> cases = {
      {"kerned pairs", "AVATAR To WAVE Ty.", true},
      {"counter", "Gold 123456", true},
      {"spaces around", "  Lv. 7  ", true},
      {"one space", " ", true},
      {"punctuation", "$4.99 (x2) 50% {ok} ~|`'\"#&*+-=_^@!?;:,/", true},
      {"kerning off", "AVATAR To", true, [](TextSettings& s, Rect&) { s.enableKerning = false; }},
      {"centred", "Wave 12", true,
       [](TextSettings& s, Rect&) {
         s.horizontalAlignment = HorizontalAlignment::Center;
         s.verticalAlignment = VerticalAlignment::Middle;
       }},
      {"right, bottom", "Wave 12 ", true,
       [](TextSettings& s, Rect&) {
         s.horizontalAlignment = HorizontalAlignment::Right;
         s.verticalAlignment = VerticalAlignment::Bottom;
       }},
      {"justified", "Score 9 1", true, [](TextSettings& s, Rect&) { s.horizontalAlignment = HorizontalAlignment::Justified; }},
      {"spacing", "Gems 1 000", true,
       [](TextSettings& s, Rect&) {
         s.characterSpacing = 7.5f;
         s.wordSpacing = -12.f;
       }},
      {"scaled canvas, odd size", "Damage 41", true,
       [](TextSettings& s, Rect&) {
         // 13.3 times 2.37 is about 31.5 pixels per em. With neither factor whole, a scale
         // multiplied or rounded in another order gives unequal floats.
         s.pixelsPerUnit = 2.37f;
         s.fontSize = 13.3f;
       }},
      {"huge size", "Boss", true, [](TextSettings& s, Rect&) { s.fontSize = 300.f; }},
      {"colour and alpha", "Time 3", true, [](TextSettings& s, Rect&) { s.color = Color(0.2f, 0.9f, 0.4f, 0.5f); }},
      {"too tall for the rect", "Gold", true, [](TextSettings& s, Rect& r) { r = Rect(-20, -5, 400, 10); }},
      {"too wide, no wrapping", "Gold and more gold", true,
       [](TextSettings& s, Rect& r) {
         s.enableWordWrapping = false;
         r = Rect(0, 0, 60, 40);
       }},
      {"too wide, truncated", "Gold and more gold", true,
       [](TextSettings& s, Rect& r) {
         s.enableWordWrapping = false;
         // Truncation is still plain work on a single unwrapped line; together with wrapping it
         // goes the general way, as a later case shows.
         s.overflowMode = TextOverflowMode::Truncate;
         r = Rect(0, 0, 60, 40);
       }},
      {"fits, ellipsis mode", "Gold", true, [](TextSettings& s, Rect&) { s.overflowMode = TextOverflowMode::Ellipsis; }},
      {"literal keeps tags as text", "<b>x</b> \\n", true, [](TextSettings& s, Rect&) { s.literal = true; }},
      {"tags off", "<b>x</b>", true,
       [](TextSettings& s, Rect&) {
         s.richText = false;
         s.parseEscapeCharacters = false;
       }},
      {"wraps at spaces", "Gold and  more gold ", true, [](TextSettings& s, Rect& r) { r = Rect(0, 0, 90, 200); }},
      {"wraps, justified and centred lines", "AVA To WAVE Ty. a b c", true,
       [](TextSettings& s, Rect& r) {
         // Justifying stretches the lines before the last and leaves the last at the left, so it
         // takes a wrapped text to test the stretching; the one-line justified case above is its
         // own last line.
         s.horizontalAlignment = HorizontalAlignment::Justified;
         s.verticalAlignment = VerticalAlignment::Middle;
         s.lineSpacing = 12.5f;
         r = Rect(-60, -100, 120, 200);
       }},
      {"wraps, right", "Damage 123456 Wave 7", true,
       [](TextSettings& s, Rect& r) {
         s.horizontalAlignment = HorizontalAlignment::Right;
         s.verticalAlignment = VerticalAlignment::Bottom;
         // A line is about 37 units tall at size 32, so two or more overflow the 40-unit height
         // and the bottom-aligned block has to stick out by the same amount both ways.
         r = Rect(-105, -20, 210, 40);
       }},
      {"wraps, centred", "Damage 123456", true,
       [](TextSettings& s, Rect& r) {
         s.horizontalAlignment = HorizontalAlignment::Center;
         r = Rect(-105, -20, 210, 40);
       }},
      // The general way only.
      {"a word cut inside", "Gold Extraordinarily", false, [](TextSettings& s, Rect& r) { r = Rect(0, 0, 90, 200); }},
      {"wraps, truncated", "Gold and more gold", false,
       [](TextSettings& s, Rect& r) {
         // Nothing would be cut here: four words make at most four lines, about 149 of the 200
         // units. Truncation combined with wrapping is enough to rule out the plain way.
         s.overflowMode = TextOverflowMode::Truncate;
         r = Rect(0, 0, 90, 200);
       }},
      {"too wide, ellipsis", "Gold and more gold", false,
       [](TextSettings& s, Rect& r) {
         s.enableWordWrapping = false;
         // Ellipsis mode stays plain while the text fits, as in the case above; here the line is
         // too wide and needs an ellipsis character put in.
         s.overflowMode = TextOverflowMode::Ellipsis;
         r = Rect(0, 0, 60, 40);
       }},
      {"tags", "<b>Lv.7</b> <color=#FFD700>12</color>", false},
      {"escape", "a\\nb", false},
      {"line break", "a\nb", false},
      {"tab", "a\tb", false},
      {"accents", "Caf\xc3\xa9", false},
      {"bold", "Gold", false, [](TextSettings& s, Rect&) { s.fontStyle = FontStyleBold; }},
      {"underline", "Gold", false, [](TextSettings& s, Rect&) { s.fontStyle = FontStyleUnderline; }},
      {"auto-size", "Gold", false, [](TextSettings& s, Rect&) { s.enableAutoSizing = true; }},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    TextSettings s = base;
    // Spans -600 to 600 and -20 to 20. One line at size 32 is about 37 units tall, so it fits
    // unless the case changes the size or the rectangle.
    Rect rect(-600, -20, 1200, 40);
    if (c.adjust) c.adjust(s, rect);
    // New records for each case, while the two layouts are reused, so state left inside a layout
    // by an earlier case can still surface as a difference.
    TextInfo fast, slow;
    plain.Generate(c.text, s, rect, fast);
    // Without this check a text wrongly sent the general way would pass unnoticed, as both records
    // would come from the same code.
    EXPECT_EQ(plain.lastWasPlain(), c.plain) << c.name;
    general.Generate(c.text, s, rect, slow);
    ASSERT_FALSE(general.lastWasPlain());
    ExpectSame(fast, slow, c.name);
  }
}

TEST_F(PlainTextLayoutTest, AReusedLayoutSwitchingWaysKeepsNothingStale) {
  // Rich and plain texts through one layout and one record, against fresh general layouts:
  // the plain way must not keep the last rich parse's underline, colour or sprite meshes.
  const std::vector<std::string> texts = {"<u>Pass</u> <color=#F00>red</color>", "Pass red", "<s>$9.99</s>",
                                          "Pass", "Pass red", "x"};
  // Outlives the loop on purpose. The texts shrink as well as grow, as from the eight characters
  // of "Pass red" to the one of "x", so records left over from a longer text fail the size checks.
  TextInfo reused;
  const Rect rect(0, -40, 400, 40);
  for (const std::string& t : texts) {
    plain.Generate(t, base, rect, reused);
    // Built anew for each text, so the expected record can't carry anything over from an earlier
    // one.
    TextLayout fresh;
    fresh.SetPlainPath(false);
    TextInfo expected;
    fresh.Generate(t, base, rect, expected);
    ExpectSame(reused, expected, t);
  }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A few thousand random plain texts and settings, from a fixed seed: the plain way and the
// general way must agree on every one the plain way takes, and it must take most of them.
TEST_F(PlainTextLayoutTest, RandomPlainTextsLayOutAlikeBothWays) {
  // The standard fixes this generator's output for a given seed, so a failing text number means
  // the same text on every platform.
  std::mt19937 rng(20261231);
  // Gives 0 to n - 1; n must be above zero. A plain remainder is used because the results of the
  // standard distributions differ between libraries.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // Holds no '<' and no backslash, so no tag or escape can form. The letters repeated at the end
  // make kerned pairs such as "AV" and "Ty" more frequent.
  const std::string alphabet =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,:;!?$%()+-=/'\"#&*AVWTy";
  const HorizontalAlignment hs[] = {HorizontalAlignment::Left, HorizontalAlignment::Center,
                                    HorizontalAlignment::Right, HorizontalAlignment::Justified};
  const VerticalAlignment vs[] = {VerticalAlignment::Top, VerticalAlignment::Middle, VerticalAlignment::Bottom};
  constexpr int kTexts = 3000;
  int tookPlain = 0;
  for (int k = 0; k < kTexts; ++k) {
    std::string text;
    // 1 to 24 characters, never none, since an empty text goes the general way.
    const int length = 1 + pick(24);
    for (int i = 0; i < length; ++i) text += alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
    TextSettings s = base;
    s.fontSize = 12.f + static_cast<float>(pick(60));
    s.horizontalAlignment = hs[pick(4)];
    s.verticalAlignment = vs[pick(3)];
    s.enableKerning = pick(4) != 0;
    s.characterSpacing = static_cast<float>(pick(21) - 10);
    s.wordSpacing = static_cast<float>(pick(41) - 20);
    // Sizes run from 12 to 71, and from 69 up a line is taller than the 80 units. Width can run
    // out too: 24 letters as wide as 'H' at size 71 take about 1281 units, and a word cut inside
    // goes the general way.
    const Rect rect(-600, -40, 1200, 80);
    TextInfo fast, slow;
    plain.Generate(text, s, rect, fast);
    general.Generate(text, s, rect, slow);
    ASSERT_FALSE(general.lastWasPlain());
    tookPlain += plain.lastWasPlain();
    ExpectSame(fast, slow, "text " + std::to_string(k) + ": \"" + text + "\"");
    // Checks both kinds of failure, since most comparisons in ExpectSame are nonfatal and its
    // fatal ones end only the helper.
    if (HasFatalFailure() || HasNonfatalFailure()) return;  // the first text that differs is enough
  }
  // At least 2701 of the 3000 must go the plain way. If few did, the loop would mostly compare the
  // general way with itself and prove nothing.
  EXPECT_GT(tookPlain, kTexts * 9 / 10) << "the plain way left most plain texts to the general one";
}

}  // namespace
}  // namespace eng
