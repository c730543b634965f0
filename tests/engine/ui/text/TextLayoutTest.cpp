// Text layout against DejaVu Sans (2048 units per em): widths from the font's own advances,
// line breaking, auto-size, every tag, sprites, literal mode and the exposed records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Utf.h"
#include "engine/ui/sprite/SpriteAtlas.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/TextLayout.h"

namespace eng {
namespace {

// DejaVu Sans advances in font units.
constexpr float kEm = 2048.f;
constexpr float H = 1540, e = 1260, l = 569, o = 1253, space = 651, A = 1401, V = 1401, T = 1251;

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = FontLibrary::Instance().Default();
    ASSERT_NE(font, nullptr);
    settings.font = font;
    settings.fontSize = 100.f;
    settings.enableKerning = false;
    // A sprite table of its own: two sprites on a placeholder page.
    std::string error;
    atlas = SpriteAtlas::FromJson("test_icons",
                                  R"({"size":[64,32],"sprites":{"gem":{"rect":[0,0,32,32],"color":"#00F","shape":"diamond"},
                                      "wide":{"rect":[32,0,32,16],"color":"#F00"}}})",
                                  "", error);
    ASSERT_NE(atlas, nullptr) << error;
    sprites = std::make_shared<TextSpriteTable>();
    sprites->Add("gem", atlas->Find("gem"));
    sprites->Add("wide", atlas->Find("wide"), 1.f, 2.5f);
    settings.spriteTable = sprites;
  }

  TextInfo Layout(const std::string& text, Rect rect = Rect(0, -1000, 10000, 1000)) {
    TextInfo info;
    layout.Generate(text, settings, rect, info);
    return info;
  }
  static float Units(float u, float size = 100.f) { return u / kEm * size; }
  static std::string Chars(const TextInfo& info) {
    std::string s;
    for (const auto& c : info.characterInfo) AppendUtf8(s, c.character);
    return s;
  }

  std::shared_ptr<FontAsset> font;
  std::shared_ptr<SpriteAtlas> atlas;
  std::shared_ptr<TextSpriteTable> sprites;
  TextSettings settings;
  TextLayout layout;
};

TEST_F(TextLayoutTest, WidthsAreTheFontsAdvancesWithKerningAndSpacing) {
  struct Case {
    const char* text;
    bool kerning;
    float charSpacing;
    float expected;  // font units at size 100, spacing added separately
  } cases[] = {
      {"Hello", false, 0, H + e + l + l + o},
      {"Hello Hello", false, 0, 2 * (H + e + l + l + o) + space},
      {"AV", false, 0, A + V},
      {"AV", true, 0, A + V - 131},
      {"To", true, 0, T + o - 348},
      {"Hello", false, 10, H + e + l + l + o + 5 * 0.1f * kEm},
  };
  for (const auto& c : cases) {
    settings.enableKerning = c.kerning;
    settings.characterSpacing = c.charSpacing;
    const TextMetrics m = layout.Measure(c.text, settings, 1e9f);
    EXPECT_NEAR(m.width, Units(c.expected), 0.01f) << c.text;
    EXPECT_EQ(m.lineCount, 1) << c.text;
  }
}

TEST_F(TextLayoutTest, LinesBreakAtSpacesAndLineBreaksAndCutLongWords) {
  const float word = Units(H + e + l + l + o);
  struct Case {
    const char* text;
    float width;
    bool wrap;
    int lines;
    std::vector<float> widths;  // of each line, without trailing spaces
  } cases[] = {
      {"Hello Hello Hello", 1e9f, true, 1, {3 * word + 2 * Units(space)}},
      {"Hello Hello Hello", 2 * word + Units(space) + 1, true, 2, {2 * word + Units(space), word}},
      {"Hello Hello Hello", word + 1, true, 3, {word, word, word}},
      {"Hello   Hello", word + 1, true, 2, {word, word}},  // spaces end the line, unseen
      {"Hello Hello Hello", word + 1, false, 1, {3 * word + 2 * Units(space)}},
      {"Hello\nHello", 1e9f, true, 2, {word, word}},
      {"Hello<br>Hello", 1e9f, true, 2, {word, word}},
      {"Hello\n", 1e9f, true, 2, {word, 0}},  // the caret's empty last line
      {"\n\n", 1e9f, true, 3, {0, 0, 0}},
      // A word wider than the line is cut where it must be: "Hel" + "lo".
      {"Hello", Units(H + e + l) + 1, true, 2, {Units(H + e + l), Units(l + o)}},
  };
  for (const auto& c : cases) {
    settings.enableWordWrapping = c.wrap;
    const TextInfo shown = Layout(c.text, Rect(0, -1000, c.width, 1000));
    ASSERT_EQ(shown.lineCount, c.lines) << c.text << " at " << c.width;
    for (int i = 0; i < c.lines; ++i) EXPECT_NEAR(shown.lineInfo[i].width, c.widths[i], 0.01f) << c.text << " line " << i;
  }
}

TEST_F(TextLayoutTest, LinesStackByTheFontsLineHeightPlusLineSpacing) {
  const float lineHeight = Units(1901 + 483);
  TextInfo info = Layout("a\nb\nc");
  ASSERT_EQ(info.lineCount, 3);
  EXPECT_NEAR(info.lineInfo[0].baseline, -Units(1901), 0.01f);  // first ascender touches the top
  EXPECT_NEAR(info.lineInfo[0].baseline - info.lineInfo[1].baseline, lineHeight, 0.01f);
  EXPECT_NEAR(info.preferredHeight, 3 * lineHeight, 0.01f);
  settings.lineSpacing = 50;  // half an em more per line
  info = Layout("a\nb\nc");
  EXPECT_NEAR(info.lineInfo[1].baseline - info.lineInfo[2].baseline, lineHeight + 50.f, 0.01f);
  // A bigger size on the second line pushes it down by its own ascender.
  settings.lineSpacing = 0;
  info = Layout("a\n<size=200>b</size>");
  EXPECT_NEAR(info.lineInfo[0].baseline - info.lineInfo[1].baseline, Units(483) + Units(1901, 200), 0.01f);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
  const float word = Units(H + e + l + l + o);
  const Rect rect(100, 0, 1000, 500);
  const float block = Units(1901 + 483);
  struct Case {
    HorizontalAlignment h;
    VerticalAlignment v;
    float left, top;
  } cases[] = {
      {HorizontalAlignment::Left, VerticalAlignment::Top, 100, 500},
      {HorizontalAlignment::Center, VerticalAlignment::Middle, 100 + (1000 - word) / 2, 250 + block / 2},
      {HorizontalAlignment::Right, VerticalAlignment::Bottom, 1100 - word, block},
  };
  for (const auto& c : cases) {
    settings.horizontalAlignment = c.h;
    settings.verticalAlignment = c.v;
    const TextInfo info = Layout("Hello", rect);
    EXPECT_NEAR(info.characterInfo[0].origin, c.left, 0.01f);
    EXPECT_NEAR(info.lineInfo[0].ascender, c.top, 0.01f);
  }
  // Justified: inner lines reach both edges, the last line stays left.
  settings.horizontalAlignment = HorizontalAlignment::Justified;
  settings.verticalAlignment = VerticalAlignment::Top;
  const TextInfo info = Layout("Hello Hello Hello", Rect(0, -1000, 2 * word + Units(space) + 50, 1000));
  ASSERT_EQ(info.lineCount, 2);
  const auto& first = info.lineInfo[0];
  EXPECT_NEAR(info.characterInfo[first.lastCharacterIndex - 1].xAdvance, 2 * word + Units(space) + 50, 0.01f);
  EXPECT_NEAR(info.characterInfo[info.lineInfo[1].firstCharacterIndex].origin, 0.f, 0.01f);
}

TEST_F(TextLayoutTest, AutoSizeFindsTheLargestSizeThatFitsWidthAndHeight) {
  settings.enableAutoSizing = true;
  settings.fontSizeMin = 10;
  settings.fontSizeMax = 200;
  struct Case {
    const char* text;
    Rect rect;
    bool wrap;
  } cases[] = {
      {"Hello Hello", Rect(0, 0, 300, 1000), false},     // bound by width
      {"Hello\nHello\nHello", Rect(0, 0, 5000, 200), true},  // bound by height
      {"Hello Hello Hello Hello", Rect(0, 0, 400, 150), true},  // wraps, bound by both
  };
  for (const auto& c : cases) {
    settings.enableWordWrapping = c.wrap;
    const TextInfo info = Layout(c.text, c.rect);
    EXPECT_GT(info.pointSize, 10.f) << c.text;
    EXPECT_LT(info.pointSize, 200.f) << c.text;
    EXPECT_LE(info.preferredHeight, c.rect.height + 0.01f) << c.text;
    EXPECT_LE(info.preferredWidth, c.rect.width + 0.01f) << c.text;
    EXPECT_FALSE(info.isOverflowing) << c.text;
    // A little larger no longer fits.
    TextSettings bigger = settings;
    bigger.enableAutoSizing = false;
    bigger.fontSize = info.pointSize + 0.1f;
    TextLayout other;
    TextInfo big;
    other.Generate(c.text, bigger, c.rect, big);
    EXPECT_TRUE(big.isOverflowing || big.lineCount > info.lineCount) << c.text << " at " << bigger.fontSize;
  }
  // Everything fits at the largest size; nothing fits at the smallest.
  EXPECT_FLOAT_EQ(Layout("Hi", Rect(0, 0, 5000, 5000)).pointSize, 200.f);
  EXPECT_FLOAT_EQ(Layout("Hello Hello Hello", Rect(0, 0, 5, 5)).pointSize, 10.f);
}

TEST_F(TextLayoutTest, EveryTagChangesStyleAndIsNotACharacter) {
  settings.color = Color(1, 1, 1, 0.5f);
  TextInfo info = Layout("a<color=#FF0000>b</color><#00FF00>c</color>d");
  ASSERT_EQ(Chars(info), "abcd");
  EXPECT_EQ(info.characterInfo[0].color, Color(1, 1, 1, 0.5f));
  EXPECT_EQ(info.characterInfo[1].color, Color(1, 0, 0, 0.5f));  // the text's alpha still applies
  EXPECT_EQ(info.characterInfo[2].color, Color(0, 1, 0, 0.5f));
  EXPECT_EQ(info.characterInfo[3].color, Color(1, 1, 1, 0.5f));
  EXPECT_EQ(Layout("<color=\"red\">x</color>").characterInfo[0].color, Color(1, 0, 0, 0.5f));

  info = Layout("a<size=50>b<size=200%>c</size>d</size><size=70%>e</size><size=+10>f</size><size=2em>g</size>");
  ASSERT_EQ(Chars(info), "abcdefg");
  const float sizes[] = {100, 50, 100, 50, 70, 110, 200};
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(info.characterInfo[i].pointSize, sizes[i]) << i;

  info = Layout("a<b>b</b>c");
  EXPECT_EQ(info.characterInfo[0].face, &font->regular());
  EXPECT_EQ(info.characterInfo[1].face, font->bold());
  EXPECT_FALSE(info.characterInfo[1].syntheticBold);
  EXPECT_NEAR(info.characterInfo[1].xAdvance - info.characterInfo[1].origin, Units(1389 /* bold 'b' */ + 0) + 0.f,
              Units(200));

  info = Layout("<i>l</i>l");
  const auto& it = info.characterInfo[0];
  EXPECT_GT(it.topLeft.x - it.bottomLeft.x, 1.f);  // sheared
  EXPECT_FLOAT_EQ(info.characterInfo[1].topLeft.x, info.characterInfo[1].bottomLeft.x);

  // Underline and strike-through add one bar each over their run.
  const auto quads = [](const TextInfo& t) {
    std::size_t n = 0;
    for (const auto& m : t.meshInfo) n += m.QuadCount();
    return n;
  };
  EXPECT_EQ(quads(Layout("ab")), 2u);
  EXPECT_EQ(quads(Layout("<u>ab</u>")), 3u);
  EXPECT_EQ(quads(Layout("<s>ab</s> <u>c</u>")), 5u);
  const TextInfo price = Layout("<size=70%><s>$9.99</s></size><br>$4.99");
  ASSERT_EQ(price.lineCount, 2);
  EXPECT_EQ(Chars(price), "$9.99\n$4.99");
  EXPECT_FLOAT_EQ(price.characterInfo[0].pointSize, 70.f);
  EXPECT_FLOAT_EQ(price.characterInfo[6].pointSize, 100.f);
  EXPECT_EQ(quads(price), 11u);  // ten glyphs (the full stops too) and one bar
  // The bar spans the struck characters at the strike-out height of the smaller size.
  const auto& mesh = price.meshInfo[0];
  const Vector3 barLeft = mesh.vertices[mesh.vertices.size() - 4];
  EXPECT_NEAR(barLeft.x, price.characterInfo[0].origin, 0.01f);
  EXPECT_NEAR(barLeft.y, price.characterInfo[0].baseLine + Units(530 - 102, 70), 0.01f);

  // <noparse> shows tags as written; an unknown tag or a lone '<' stays text.
  EXPECT_EQ(Chars(Layout("<noparse><b>x</b></noparse>")), "<b>x</b>");
  EXPECT_EQ(Chars(Layout("<wave>x</wave>")), "<wave>x</wave>");
  EXPECT_EQ(Chars(Layout("1 < 2 <b")), "1 < 2 <b");
  EXPECT_EQ(Chars(Layout("<color=nonsense>x")), "<color=nonsense>x");
}

TEST_F(TextLayoutTest, SpritesAreLaidOutAsGlyphsWithTheirAdvance) {
  TextInfo info = Layout("<sprite name=\"gem\"> 5<sprite name=wide>x<sprite=0><sprite index=1>");
  ASSERT_EQ(info.characterCount, 7);
  const auto& gem = info.characterInfo[0];
  EXPECT_EQ(gem.elementType, TextElementKind::Sprite);
  EXPECT_TRUE(gem.isVisible);
  EXPECT_EQ(gem.spriteIndex, 0);
  const TextSprite& row = sprites->At(0);
  EXPECT_NEAR(gem.xAdvance - gem.origin, row.advance * 100.f, 0.01f);
  EXPECT_NEAR(gem.topLeft.y - gem.bottomLeft.y, 100.f, 0.01f);  // one em tall
  EXPECT_NEAR(gem.topRight.x - gem.topLeft.x, 100.f, 0.01f);    // square sprite
  EXPECT_NEAR(info.characterInfo[1].origin, gem.xAdvance, 0.01f);  // the space follows
  const auto& wide = info.characterInfo[3];
  EXPECT_NEAR(wide.xAdvance - wide.origin, 250.f, 0.01f);
  EXPECT_NEAR(wide.topRight.x - wide.topLeft.x, 200.f, 0.01f);  // twice as wide as tall
  EXPECT_EQ(info.characterInfo[5].spriteIndex, 0);
  EXPECT_EQ(info.characterInfo[6].spriteIndex, 1);
  // Sprites draw from their own texture, untinted unless asked.
  const auto& mesh = info.meshInfo[static_cast<std::size_t>(gem.materialReferenceIndex)];
  EXPECT_EQ(mesh.spriteTexture, atlas->texture());
  EXPECT_EQ(mesh.QuadCount(), 4u);
  settings.color = Color(1, 0, 0, 1);
  EXPECT_EQ(Layout("<sprite name=gem>").characterInfo[0].color, Color::white());
  EXPECT_EQ(Layout("<sprite name=gem tint=1>").characterInfo[0].color, Color(1, 0, 0, 1));
  // An unknown sprite is not shown and takes no room.
  info = Layout("a<sprite name=nothing>b");
  ASSERT_EQ(info.characterCount, 3);
  EXPECT_FALSE(info.characterInfo[1].isVisible);
  EXPECT_NEAR(info.characterInfo[2].origin, info.characterInfo[1].origin, 0.01f);
  // Rich text off: the tag is text.
  settings.richText = false;
  EXPECT_EQ(Chars(Layout("<sprite name=gem>")), "<sprite name=gem>");
}

TEST_F(TextLayoutTest, LiteralModeAndEscapingShowTypedTextAsItIs) {
  const std::string typed = "<b>Bob</b>\\n<sprite name=gem> <noparse>";
  settings.literal = true;
  EXPECT_EQ(Chars(Layout(typed)), typed);
  settings.literal = false;
  const std::string escaped = RichText::Escape(typed);
  EXPECT_EQ(Chars(Layout(escaped)), typed);
  EXPECT_EQ(Layout(escaped).lineCount, 1);
  EXPECT_EQ(Chars(Layout(RichText::Escape("a</noparse>b<br>"))), "a</noparse>b<br>");
  // Escape sequences are read only when asked.
  EXPECT_EQ(Layout("a\\nb").lineCount, 2);
  EXPECT_EQ(Chars(Layout("a\\tb\\\\c\\u00e9")), "a\tb\\c\xC3\xA9");
  settings.parseEscapeCharacters = false;
  EXPECT_EQ(Chars(Layout("a\\nb")), "a\\nb");
  EXPECT_EQ(RichText::StripTags("<color=#fff>Hi</color> <b>there</b>"), "Hi there");
}

TEST_F(TextLayoutTest, OverflowModesCutLinesAndEndInAnEllipsis) {
  const float word = Units(H + e + l + l + o);
  const float lineHeight = Units(1901 + 483);
  const Rect twoLines(0, 0, word + 10, 2 * lineHeight + 1);
  settings.overflowMode = TextOverflowMode::Overflow;
  TextInfo info = Layout("Hello Hello Hello Hello", twoLines);
  EXPECT_EQ(info.lineCount, 4);
  EXPECT_TRUE(info.isOverflowing);
  EXPECT_FALSE(info.isTruncated);

  settings.overflowMode = TextOverflowMode::Truncate;
  info = Layout("Hello Hello Hello Hello", twoLines);
  EXPECT_EQ(info.lineCount, 2);
  EXPECT_TRUE(info.isTruncated);

  settings.overflowMode = TextOverflowMode::Ellipsis;
  info = Layout("Hello Hello Hello Hello", twoLines);
  ASSERT_EQ(info.lineCount, 2);
  EXPECT_EQ(info.characterInfo.back().character, U'\u2026');
  EXPECT_TRUE(info.characterInfo.back().isVisible);
  EXPECT_LE(info.lineInfo[1].width, twoLines.width + 0.01f);
  // The ellipsis is an em wide in DejaVu Sans: "Hel" and it would not fit.
  EXPECT_EQ(Chars(info), "Hello He\u2026");

  // Without wrapping, a line too wide is cut the same way.
  settings.enableWordWrapping = false;
  info = Layout("Hello Hello", Rect(0, 0, word, 1000));
  EXPECT_EQ(Chars(info), "He\u2026");
  EXPECT_LE(info.preferredWidth, word + 0.01f);
  // Text that fits is left alone.
  info = Layout("Hello", Rect(0, 0, word + 1, 1000));
  EXPECT_EQ(Chars(info), "Hello");
  EXPECT_FALSE(info.isTruncated);
}

TEST_F(TextLayoutTest, RecordsMatchTheVerticesThatAreDrawn) {
  TextInfo info = Layout("Hi there\n<b>bold</b> \xF0\x9D\x90\x80!");  // U+1D400 is a surrogate pair in UTF-16
  ASSERT_EQ(info.lineCount, 2);
  for (const auto& c : info.characterInfo) {
    if (!c.isVisible) {
      EXPECT_EQ(c.vertexIndex, -1);
      continue;
    }
    const auto& mesh = info.meshInfo[static_cast<std::size_t>(c.materialReferenceIndex)];
    const auto v = static_cast<std::size_t>(c.vertexIndex);
    ASSERT_LE(v + 4, mesh.vertices.size());
    EXPECT_EQ(Vector2(mesh.vertices[v]), c.bottomLeft);
    EXPECT_EQ(Vector2(mesh.vertices[v + 1]), c.topLeft);
    EXPECT_EQ(Vector2(mesh.vertices[v + 2]), c.topRight);
    EXPECT_EQ(Vector2(mesh.vertices[v + 3]), c.bottomRight);
    EXPECT_EQ(mesh.colors[v], c.color);
    EXPECT_LT(c.bottomLeft.x, c.topRight.x);
  }
  // Line extents hold their characters' quads; line numbers and source positions follow.
  for (int li = 0; li < info.lineCount; ++li) {
    const auto& line = info.lineInfo[static_cast<std::size_t>(li)];
    for (int ci = line.firstCharacterIndex; ci <= line.lastCharacterIndex; ++ci) {
      const auto& c = info.characterInfo[static_cast<std::size_t>(ci)];
      EXPECT_EQ(c.lineNumber, li);
      if (!c.isVisible) continue;
      EXPECT_GE(c.bottomLeft.x, line.lineExtentsMin.x);
      EXPECT_LE(c.topRight.x, line.lineExtentsMax.x);
    }
  }
  const auto& bang = info.characterInfo.back();
  EXPECT_EQ(bang.character, U'!');
  EXPECT_EQ(bang.index, 25);       // bytes: the tags count, the math A takes four
  EXPECT_EQ(bang.utf16Index, 23);  // ... and two UTF-16 units
  EXPECT_EQ(info.characterInfo[8].character, U'\n');
  // The texture coordinates point at inked cells of the glyph atlas.
  const auto& h = info.characterInfo[0];
  const auto& mesh = info.meshInfo[static_cast<std::size_t>(h.materialReferenceIndex)];
  const TextureData& page = *mesh.texture();
  EXPECT_EQ(page.format, TextureFormat::Alpha8);
  const Vector2 uvMid = (mesh.uvs[static_cast<std::size_t>(h.vertexIndex)] + mesh.uvs[static_cast<std::size_t>(h.vertexIndex) + 2]) * 0.5f;
  const int px = static_cast<int>(uvMid.x * page.width), py = static_cast<int>((1.f - uvMid.y) * page.height);
  int ink = 0;
  for (int y = py - 3; y <= py + 3; ++y)
    for (int x = px - 20; x <= px + 20; ++x) ink += page.pixels[static_cast<std::size_t>(y * page.width + x)] > 128;
  EXPECT_GT(ink, 5);  // the H's crossbar
  EXPECT_FALSE(info.UVsStale());
}

TEST_F(TextLayoutTest, GlyphsComeFromTheFallbackChainAndAMissingOneIsLoggedOnce) {
  std::vector<std::string> warnings;
  const int watch = Log::AddWatcher([&](LogLevel level, std::string_view m) {
    if (level == LogLevel::Warning && m.find("U+4E2D") != std::string_view::npos) warnings.emplace_back(m);
  });
  // U+1D400 is not in DejaVu Sans: the default font's fallback has it.
  TextInfo info = Layout("A\xF0\x9D\x90\x80");
  ASSERT_EQ(info.characterCount, 2);
  EXPECT_EQ(info.characterInfo[0].face, &font->regular());
  ASSERT_NE(info.characterInfo[1].face, nullptr);
  EXPECT_NE(info.characterInfo[1].face, &font->regular());
  EXPECT_NE(info.characterInfo[1].glyph, 0u);
  EXPECT_TRUE(info.characterInfo[1].isVisible);
  // U+4E2D is in no font of the chain: drawn as the missing-glyph box, logged once.
  Layout("\xE4\xB8\xAD");
  info = Layout("x\xE4\xB8\xAD");
  Log::RemoveWatcher(watch);
  EXPECT_EQ(info.characterInfo[1].glyph, 0u);
  EXPECT_TRUE(info.characterInfo[1].isVisible);
  EXPECT_LE(warnings.size(), 1u);  // once per process: an earlier test may have logged it
  EXPECT_TRUE(font->MissingCodePoints().count(0x4E2D));
}

TEST_F(TextLayoutTest, OneAtlasPerFaceAndSizeClassSharedByEveryText) {
  TextInfo a = Layout("abc");
  TextLayout other;
  TextInfo b;
  other.Generate("xyz", settings, Rect(0, 0, 1000, 1000), b);
  ASSERT_EQ(a.meshInfo.size(), 1u);
  ASSERT_EQ(b.meshInfo.size(), 1u);
  EXPECT_EQ(a.meshInfo[0].texture(), b.meshInfo[0].texture());
  EXPECT_EQ(a.meshInfo[0].sizeClass, TextLayout::SizeClassFor(100.f));
  // A small size draws from a smaller class; a scaled canvas picks a larger one.
  settings.fontSize = 14;
  TextInfo small = Layout("abc");
  EXPECT_EQ(small.meshInfo[0].sizeClass, 16);
  EXPECT_NE(small.meshInfo[0].texture(), a.meshInfo[0].texture());
  settings.pixelsPerUnit = 3.f;
  EXPECT_EQ(Layout("abc").meshInfo[0].sizeClass, 48);
}

// One layout object and one record reused for text after text (as a text component does)
// give what a fresh layout gives: nothing of an earlier text's meshes, sprites or bars stays.
TEST_F(TextLayoutTest, AReusedLayoutAndRecordMatchAFreshOne) {
  struct Case {
    const char* text;
    TextOverflowMode overflow;
    float width;
  };
  const Case cases[] = {
      {"<sprite name=gem> 500 <sprite name=wide>", TextOverflowMode::Overflow, 10000},
      {"abc", TextOverflowMode::Overflow, 10000},
      {"<u>under</u> <s>strike</s> <size=20%>small</size> big", TextOverflowMode::Overflow, 10000},
      {"<b>bold</b> and a longer line cut short", TextOverflowMode::Ellipsis, 900},
      {"", TextOverflowMode::Overflow, 10000},
      {"two\nlines <color=#F00>red</color> <sprite name=gem>", TextOverflowMode::Truncate, 10000},
      {"abc", TextOverflowMode::Overflow, 10000},
  };
  TextLayout reused;
  TextInfo record;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    settings.overflowMode = c.overflow;
    settings.enableWordWrapping = false;
    const Rect rect(0, -1000, c.width, 1000);
    reused.Generate(c.text, settings, rect, record);
    TextLayout fresh;
    TextInfo expected;
    fresh.Generate(c.text, settings, rect, expected);

    EXPECT_EQ(record.characterCount, expected.characterCount);
    EXPECT_EQ(record.lineCount, expected.lineCount);
    EXPECT_EQ(record.isTruncated, expected.isTruncated);
    EXPECT_EQ(record.textBounds, expected.textBounds);
    ASSERT_EQ(record.characterInfo.size(), expected.characterInfo.size());
    for (std::size_t i = 0; i < expected.characterInfo.size(); ++i) {
      const auto& a = record.characterInfo[i];
      const auto& b = expected.characterInfo[i];
      EXPECT_EQ(a.character, b.character);
      EXPECT_EQ(a.isVisible, b.isVisible);
      EXPECT_EQ(a.materialReferenceIndex, b.materialReferenceIndex);
      EXPECT_EQ(a.vertexIndex, b.vertexIndex);
      EXPECT_EQ(a.bottomLeft, b.bottomLeft);
      EXPECT_EQ(a.topRight, b.topRight);
      EXPECT_EQ(a.color, b.color);
    }
    ASSERT_EQ(record.meshInfo.size(), expected.meshInfo.size());
    for (std::size_t m = 0; m < expected.meshInfo.size(); ++m) {
      const auto& a = record.meshInfo[m];
      const auto& b = expected.meshInfo[m];
      EXPECT_EQ(a.face, b.face);
      EXPECT_EQ(a.sizeClass, b.sizeClass);
      EXPECT_EQ(a.spriteTexture, b.spriteTexture);
      EXPECT_EQ(a.texture(), b.texture());
      EXPECT_EQ(a.vertices, b.vertices);
      EXPECT_EQ(a.uvs, b.uvs);
      EXPECT_EQ(a.colors, b.colors);
      EXPECT_EQ(a.triangles, b.triangles);
      EXPECT_EQ(a.atlasGeneration, b.atlasGeneration);
    }
  }
}

}  // namespace
}  // namespace eng
