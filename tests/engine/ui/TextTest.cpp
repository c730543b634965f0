// The text component on a canvas: its vertices are the laid-out quads, changes lay it out
// again, the pre-draw hook edits what is drawn, preferred sizes feed layout, and template
// fields set it up.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/text/FontLibrary.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

// Puts one 400 x 200 label at font size 40 under a canvas. The tests rely on its edges lying at
// ±200 and ±100 around the pivot.
class TextTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    UiTypes::Register();
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    canvasRect = static_cast<RectTransform*>(root->transform());
    canvasRect->SetSizeDelta({1080, 1920});
    GameObject* go = GameObject::CreateWith<RectTransform>("Label", canvasRect);
    rect = static_cast<RectTransform*>(go->transform());
    rect->SetSizeDelta({400, 200});
    text = go->AddComponent<Text>();
    text->SetFontSize(40);
  }
  RectTransform* canvasRect = nullptr;
  RectTransform* rect = nullptr;
  Text* text = nullptr;
};

TEST_F(TextTest, VerticesAreTheLaidOutQuadsOneRangePerMaterial) {
  text->SetText("Gold <b>500</b> <sprite name=gem>");
  const VertexHelper& vh = text->mesh();
  const TextInfo& info = text->textInfo();
  int visible = 0;
  // Spaces have character records but are not visible and own no quad, so they are left out of the
  // vertex arithmetic below.
  for (const auto& c : info.characterInfo) visible += c.isVisible;
  EXPECT_EQ(visible, 8);  // Gold, 500, the gem
  EXPECT_EQ(vh.currentVertCount(), visible * 4);
  // Each quad has four vertices and two triangles, so eight visible characters give 32 vertices
  // and 48 indices.
  EXPECT_EQ(vh.currentIndexCount(), visible * 6);
  // Regular face, bold face and the sprite page: three materials, ranges covering every index.
  ASSERT_EQ(text->subMeshes().size(), 3u);
  int indices = 0;
  for (const auto& sub : text->subMeshes()) {
    EXPECT_NE(sub.texture, nullptr);
    // Ranges must follow one another without gap or overlap: each one starts where the previous
    // one ended.
    EXPECT_EQ(sub.firstIndex, indices);
    indices += sub.indexCount;
  }
  EXPECT_EQ(indices, vh.currentIndexCount());
  // The rect is centred on its pivot: the first line's top is the rect's top.
  EXPECT_NEAR(info.lineInfo[0].ascender, 100.f, 0.01f);
  // Text starts at the left edge by default, half of 400 left of the pivot.
  EXPECT_NEAR(info.characterInfo[0].origin, -200.f, 0.01f);
  const auto& g = info.characterInfo[0];
  const auto& first = vh.vertex(0);
  // Vertex 0 of a quad is its bottom-left corner.
  EXPECT_EQ(Vector2(first.position), g.bottomLeft);
  EXPECT_EQ(first.color, text->color());
}

TEST_F(TextTest, ChangesOfTextColourAndRectLayItOutAgain) {
  text->SetText("Hello Hello Hello");
  EXPECT_EQ(text->textInfo().lineCount, 1);
  rect->SetSizeDelta({150, 200});
  // Resizing only marks the vertices dirty. The next read of textInfo does the layout, and at 150
  // wide each word gets its own line.
  EXPECT_TRUE(text->verticesDirty());
  EXPECT_EQ(text->textInfo().lineCount, 3);
  text->SetColor(Color(1, 0, 0, 1));
  EXPECT_EQ(text->mesh().vertex(0).color, Color(1, 0, 0, 1));
  text->SetText("Hi");
  EXPECT_EQ(text->textInfo().characterCount, 2);
  text->SetRichText(false);
  text->SetText("<b>Hi</b>");
  // With rich text off the tags count as characters: 3 + 2 + 4 = 9.
  EXPECT_EQ(text->textInfo().characterCount, 9);
  text->SetRichText(true);
  text->SetLiteral(true);
  // The count stays at 9 although rich text is on again, so the literal flag takes precedence over
  // it.
  EXPECT_EQ(text->textInfo().characterCount, 9);
  // Auto-size is visible as the rendered size.
  text->SetLiteral(false);
  text->SetEnableAutoSizing(true);
  text->SetFontSizeMin(10);
  text->SetFontSizeMax(300);
  // With auto-sizing on, the font size of 40 is no upper limit: the text grows within 10 to 300
  // until the rect stops it. The height check below confirms that it still fits into 200.
  EXPECT_GT(text->renderedFontSize(), 40.f);
  EXPECT_LE(text->textInfo().preferredHeight, 200.01f);
}

TEST_F(TextTest, ThePreDrawHookEditsWhatIsDrawn) {
  text->SetText("abc");
  // Raise every character by its index times ten, as a curve would bend them.
  const auto id = text->OnPreRenderText.Add([](TextInfo& info) {
    for (const auto& c : info.characterInfo) {
      if (!c.isVisible) continue;
      // A character's quad is found in two steps: its material picks the mesh, and vertexIndex is
      // the first of four consecutive vertices in it. Invisible characters are skipped because
      // they have no quad to move.
      auto& verts = info.meshInfo[static_cast<std::size_t>(c.materialReferenceIndex)].vertices;
      for (int k = 0; k < 4; ++k) verts[static_cast<std::size_t>(c.vertexIndex + k)].y += 10.f * static_cast<float>(c.index);
    }
  });
  // Lays out at once, with the hook run before the vertices are taken over.
  text->ForceMeshUpdate();
  const VertexHelper& vh = text->mesh();
  const TextInfo& info = text->textInfo();
  ASSERT_EQ(vh.currentVertCount(), 12);
  // Vertex 8 is the first of the third quad, since 2 * 4 = 8, and its character has index 2, hence
  // 20. The character records keep the unraised position, which makes them the baseline.
  EXPECT_NEAR(vh.vertex(8).position.y, info.characterInfo[2].bottomLeft.y + 20.f, 1e-4f);
  text->OnPreRenderText.Remove(id);
  // An edit made outside the hook reaches the vertices with UpdateVertexData, no new layout.
  TextInfo& live = const_cast<TextInfo&>(text->textInfo());
  live.meshInfo[0].colors[0] = Color(0, 1, 0, 1);
  text->UpdateVertexData();
  EXPECT_EQ(text->mesh().vertex(0).color, Color(0, 1, 0, 1));
  // The hook is gone, yet the raised position is still there. A new layout would have put the
  // character back on its baseline.
  EXPECT_NEAR(text->mesh().vertex(8).position.y, info.characterInfo[2].bottomLeft.y + 20.f, 1e-4f);
}

// Drawing lays plain text out without its character records; asking for them afterwards
// gives what a text that was never drawn lays out, even where a longer text left records.
TEST_F(TextTest, RecordsAskedForAfterDrawingMatchAFullLayout) {
  // The twin has the same size and font settings but is never drawn, so its records come from a
  // full layout and serve as the reference.
  GameObject* twinGo = GameObject::CreateWith<RectTransform>("Twin", canvasRect);
  static_cast<RectTransform*>(twinGo->transform())->SetSizeDelta({400, 200});
  Text* twin = twinGo->AddComponent<Text>();
  twin->SetFontSize(40);
  text->SetText("<b>Gold</b> and more gold");
  // Reading the info fills in records for 18 characters, some of them bold. The first two strings
  // below are shorter than that and the last one is longer, so both stale and lacking records
  // would show up.
  text->textInfo();
  for (const char* s : {"Gold 120", "AVATAR To", "Damage 123456 Wave 7"}) {
    SCOPED_TRACE(s);
    text->SetText(s);
    text->Rebuild();  // as a frame draws it
    twin->SetText(s);
    const TextInfo& want = twin->textInfo();
    const TextInfo& got = text->textInfo();
    // This has to stop the test on a mismatch, because the loop indexes both arrays by the twin's
    // size.
    ASSERT_EQ(got.characterInfo.size(), want.characterInfo.size());
    for (std::size_t i = 0; i < want.characterInfo.size(); ++i) {
      const TextCharacterInfo &a = got.characterInfo[i], &b = want.characterInfo[i];
      // Floats are compared exactly: both layouts should do the same arithmetic on the same input,
      // so any tolerance would hide a difference.
      EXPECT_TRUE(a.character == b.character && a.index == b.index && a.lineNumber == b.lineNumber &&
                  a.isVisible == b.isVisible && a.bottomLeft == b.bottomLeft && a.topRight == b.topRight &&
                  a.origin == b.origin && a.xAdvance == b.xAdvance && a.vertexIndex == b.vertexIndex &&
                  a.materialReferenceIndex == b.materialReferenceIndex && a.glyph == b.glyph && a.face == b.face &&
                  a.style == b.style && a.color == b.color)
          << "character " << i;
    }
    ASSERT_EQ(got.meshInfo.size(), want.meshInfo.size());
    EXPECT_EQ(got.meshInfo[0].vertices, want.meshInfo[0].vertices);
    EXPECT_EQ(got.meshInfo[0].uvs, want.meshInfo[0].uvs);
    EXPECT_EQ(got.lineCount, want.lineCount);
  }
}

TEST_F(TextTest, PreferredSizesDriveASizeFitter) {
  text->SetText("Hello Hello");
  TextSettings s;
  s.font = FontLibrary::Instance().Default();
  s.fontSize = 40;
  s.enableWordWrapping = false;
  TextLayout layout;
  // The huge width limit and disabled wrapping give the length of a single line, measured without
  // going through the component.
  const float unwrapped = layout.Measure("Hello Hello", s, 1e30f).width;
  EXPECT_NEAR(text->preferredWidth(), unwrapped, 0.01f);
  ContentSizeFitter* fitter = text->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  // Applies the fitter now instead of in a later frame, so the rect can be read on the next line.
  LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  EXPECT_NEAR(rect->rect().width, unwrapped, 0.01f);
  // At size 40 this comes to 46.5625, the height of one line.
  EXPECT_NEAR(rect->rect().height, 40.f * (1901 + 483) / 2048.f, 0.01f);
  // The rect is now exactly as wide as the text wants. Rounding in the fitted width must not push
  // the second word onto a new line.
  EXPECT_EQ(text->textInfo().lineCount, 1);
}

TEST_F(TextTest, TemplateFieldsSetTheComponent) {
  OrderedJson j = OrderedJson::parse(R"({"name": "Price", "rect": {"sizeDelta": [300, 80]},
    "components": [{"type": "Text", "text": "<sprite name=gem> 120", "fontSize": 30, "enableAutoSizing": true,
      "fontSizeMin": 12, "fontSizeMax": 48, "enableWordWrapping": false, "richText": true,
      "parseEscapeCharacters": false, "enableKerning": false, "overflowMode": "Ellipsis",
      "horizontalAlignment": "Center", "verticalAlignment": "Middle", "raycastTarget": false, "maskable": false,
      "color": [1, 0.5, 0, 1], "bold": true}]})");
  std::string error;
  auto t = Template::FromJson(j, "test", &error);
  ASSERT_TRUE(t) << error;
  GameObject* go = Instantiate(*t, canvasRect);
  auto* price = go->GetComponent<Text>();
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->text(), "<sprite name=gem> 120");
  EXPECT_TRUE(price->enableAutoSizing());
  EXPECT_FLOAT_EQ(price->fontSizeMax(), 48.f);
  EXPECT_FALSE(price->enableWordWrapping());
  EXPECT_FALSE(price->parseEscapeCharacters());
  EXPECT_FALSE(price->enableKerning());
  EXPECT_EQ(price->overflowMode(), TextOverflowMode::Ellipsis);
  EXPECT_EQ(price->horizontalAlignment(), HorizontalAlignment::Center);
  EXPECT_FALSE(price->raycastTarget());
  EXPECT_FALSE(price->maskable());
  EXPECT_EQ(price->fontStyle(), FontStyleBold);
  const TextInfo& info = price->textInfo();
  // The sprite tag counts as one element, followed by a space and three digits. The assertion also
  // guards the indexing below.
  ASSERT_EQ(info.characterCount, 5);
  EXPECT_EQ(info.characterInfo[0].elementType, TextElementKind::Sprite);
  // Index 2 is the digit 1. It uses the bold face without a tag in the string, so the component's
  // style alone selects it.
  EXPECT_EQ(info.characterInfo[2].face, FontLibrary::Instance().Default()->bold());
  EXPECT_FLOAT_EQ(info.pointSize, 48.f);  // fits at the largest size
  // A clone lays out the same.
  GameObject* clone = Instantiate(go, canvasRect);
  EXPECT_EQ(clone->GetComponent<Text>()->textInfo().characterCount, 5);
}

TEST_F(TextTest, ATextLaysOutAgainWhenAnotherTextGrowsTheAtlasItUses) {
  // A face of its own, so its atlases start empty whatever ran before.
  std::string error;
  auto face = FontFace::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
  ASSERT_NE(face, nullptr) << error;
  auto font = std::make_shared<FontAsset>("Private", face);
  text->SetFont(font);
  text->SetFontSize(250);
  text->SetText("A");
  text->mesh();
  // Taken after the first text has put its glyph into the atlas, so a later increase can only come
  // from the second text.
  const int generation = face->Atlas(256).generation();
  GameObject* other = GameObject::CreateWith<RectTransform>("Other", canvasRect);
  Text* big = other->AddComponent<Text>();
  big->SetFont(font);
  big->SetFontSize(250);
  // Sixty further glyphs at this size are meant to overflow the page. The letter A is left out
  // because the first text already placed it.
  big->SetText("BCDEFGHIJKLMNOPQRSTUVWXYZbcdefghijklmnopqrstuvwxyz0123456789");
  big->mesh();
  // A precondition for the rest: if the atlas had not grown, the checks below would prove nothing.
  ASSERT_GT(face->Atlas(256).generation(), generation);
  // Nothing was set on the first text since its mesh was read, so the growth of the shared atlas
  // is what marked it dirty.
  EXPECT_TRUE(text->verticesDirty());
  // Its coordinates are taken again from the grown page.
  const VertexHelper& vh = text->mesh();
  TextLayout fresh;
  TextInfo expected;
  TextSettings s;
  s.font = font;
  s.fontSize = 250;
  // A separate layout made after the growth supplies the reference coordinates. Only the uvs are
  // compared, so settings such as colour can stay at their defaults.
  fresh.Generate("A", s, rect->rect(), expected);
  ASSERT_EQ(vh.currentVertCount(), 4);
  EXPECT_EQ(vh.vertex(1).uv0, expected.meshInfo[0].uvs[1]);
}

}  // namespace
