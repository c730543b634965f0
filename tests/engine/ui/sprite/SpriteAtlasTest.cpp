// Sprite atlases from a PNG and its JSON index, placeholder pages drawn at load, lookup by
// name, and the text sprite table that names them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/ui/sprite/SpriteAtlas.h"
#include "engine/ui/sprite/SpriteLibrary.h"
#include "engine/ui/text/TextSpriteTable.h"

namespace eng {
namespace {

class SpriteAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("dovaleth_sprites_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

  std::filesystem::path dir;
};

TEST_F(SpriteAtlasTest, ReadsRectanglesFromTheTopLeftAndTexturesFromThePng) {
  // 8 x 4 pixels: red on the left half, blue on the right half's bottom row.
  std::vector<std::uint8_t> px(8 * 4 * 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      std::uint8_t* p = &px[static_cast<std::size_t>((y * 8 + x) * 4)];
      if (x < 4) p[0] = 255, p[3] = 255;
      else if (y == 3) p[2] = 255, p[3] = 255;
    }
  ASSERT_TRUE(stbi_write_png((dir / "page.png").string().c_str(), 8, 4, 4, px.data(), 8 * 4));
  Write("page.json", R"({"image":"page.png","pixelsPerUnit":50,"sprites":{
      "red":{"rect":[0,0,4,4],"border":[1,1,1,1],"pivot":[0,1]},
      "blue":{"rect":[4,3,4,1]},
      "outside":{"rect":[6,0,4,4]}}})");
  std::vector<std::string> warnings;
  const int w = Log::AddWatcher([&](LogLevel l, std::string_view m) {
    if (l == LogLevel::Warning) warnings.emplace_back(m);
  });
  std::string error;
  auto atlas = SpriteAtlas::Load((dir / "page.json").string(), error);
  Log::RemoveWatcher(w);
  ASSERT_NE(atlas, nullptr) << error;
  EXPECT_EQ(atlas->name(), "page");
  ASSERT_EQ(atlas->texture()->width, 8);
  EXPECT_EQ(atlas->texture()->pixels[0], 255);  // top-left pixel is red
  auto red = atlas->Find("red");
  auto blue = atlas->Find("blue");
  ASSERT_NE(red, nullptr);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(atlas->Find("outside"), nullptr);  // left out, with a warning
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("outside"), std::string::npos);
  // The blue strip is the bottom row: y 0 counted from the bottom.
  EXPECT_EQ(blue->rect(), Rect(4, 0, 4, 1));
  EXPECT_EQ(blue->outerUV(), Vector4(0.5f, 0.f, 1.f, 0.25f));
  EXPECT_EQ(red->border(), Vector4(1, 1, 1, 1));
  EXPECT_EQ(red->innerUV(), Vector4(0.125f, 0.25f, 0.375f, 0.75f));
  EXPECT_EQ(red->pivot(), Vector2(0, 1));
  EXPECT_FLOAT_EQ(red->pixelsPerUnit(), 50.f);
}

TEST_F(SpriteAtlasTest, BadIndexesAndImagesFailWithTheirReason) {
  std::string error;
  EXPECT_EQ(SpriteAtlas::Load((dir / "none.json").string(), error), nullptr);
  EXPECT_NE(error.find("none.json"), std::string::npos);
  Write("broken.json", "{ not json");
  EXPECT_EQ(SpriteAtlas::Load((dir / "broken.json").string(), error), nullptr);
  Write("noimage.json", R"({"image":"missing.png","sprites":{}})");
  EXPECT_EQ(SpriteAtlas::Load((dir / "noimage.json").string(), error), nullptr);
  EXPECT_NE(error.find("missing.png"), std::string::npos);
  Write("notpng.png", "this is not a picture");
  Write("notpng.json", R"({"image":"notpng.png"})");
  EXPECT_EQ(SpriteAtlas::Load((dir / "notpng.json").string(), error), nullptr);
  Write("huge.json", R"({"size":[100000,4]})");
  EXPECT_EQ(SpriteAtlas::Load((dir / "huge.json").string(), error), nullptr);
}

TEST_F(SpriteAtlasTest, PlaceholderPagesAreDrawnAtLoad) {
  std::string error;
  auto atlas = SpriteAtlas::FromJson("ph", R"({"size":[32,16],"sprites":{
      "box":{"rect":[0,0,16,16],"color":"#FF8000"},
      "dot":{"rect":[16,0,16,16],"color":"#00FF00","shape":"circle","border":[20,0,20,0]}}})", "", error);
  ASSERT_NE(atlas, nullptr) << error;
  const auto& px = atlas->texture()->pixels;
  auto at = [&](int x, int y, int ch) { return px[static_cast<std::size_t>((y * 32 + x) * 4 + ch)]; };
  EXPECT_EQ(at(0, 0, 0), 255);
  EXPECT_EQ(at(0, 0, 1), 128);
  EXPECT_EQ(at(0, 0, 3), 255);
  EXPECT_EQ(at(16, 0, 3), 0);    // the circle's corner is clear
  EXPECT_EQ(at(24, 8, 3), 255);  // its middle is solid
  EXPECT_EQ(at(24, 8, 1), 255);
  // Borders wider than the sprite are cut to it.
  const Vector4 b = atlas->Find("dot")->border();
  EXPECT_LE(b.x + b.z, 16.f);
}

// The drawn shapes read as what they stand for: a hand's raised finger over a solid palm with
// clear corners; a picture's frame, a sun in its sky and hills at its foot; a padlock's shackle
// over its body, open inside the arch, with the keyhole cut through.
TEST_F(SpriteAtlasTest, DrawnHandsPicturesAndPadlocksHaveTheirParts) {
  std::string error;
  auto atlas = SpriteAtlas::FromJson("ph", R"({"size":[192,64],"sprites":{
      "hand":{"rect":[0,0,64,64],"color":"#FFFFFF","shape":"hand"},
      "picture":{"rect":[64,0,64,64],"color":"#FFFFFF","shape":"landscape"},
      "lock":{"rect":[128,0,48,64],"color":"#FFFFFF","shape":"padlock"}}})", "", error);
  ASSERT_NE(atlas, nullptr) << error;
  const auto& px = atlas->texture()->pixels;
  auto alpha = [&](int x, int y) { return px[static_cast<std::size_t>((y * 192 + x) * 4 + 3)]; };
  struct Spot {
    const char* what;
    int x, y;
    bool solid;
  };
  const Spot spots[] = {
      {"fingertip", 31, 10, true},    {"beside the finger", 16, 12, false}, {"palm", 40, 50, true},
      {"thumb", 13, 33, true},        {"hand's top corner", 60, 2, false},  {"frame", 66, 32, true},
      {"sky", 80, 12, false},         {"sun", 110, 18, true},               {"hill's foot", 96, 56, true},
      {"picture's corner", 64, 0, false},
      {"shackle's top", 152, 12, true},   {"inside the arch", 152, 22, false},  {"shackle's leg", 140, 26, true},
      {"lock body", 138, 50, true},       {"keyhole", 152, 41, false},          {"beside the shackle", 131, 14, false},
  };
  for (const Spot& s : spots) EXPECT_EQ(alpha(s.x, s.y) > 128, s.solid) << s.what;
}

TEST_F(SpriteAtlasTest, TheLibraryFindsSpritesByAtlasAndNameAndTheTextTableUsesIt) {
  std::string error;
  auto& lib = SpriteLibrary::Instance();
  auto gem = lib.Find("icons/gem", &error);
  ASSERT_NE(gem, nullptr) << error;
  EXPECT_EQ(lib.Find("gem"), gem);
  EXPECT_EQ(lib.Find("icons/nothing", &error), nullptr);
  EXPECT_NE(error.find("icons/nothing"), std::string::npos);
  EXPECT_EQ(lib.Find("noatlas/gem", &error), nullptr);
  EXPECT_NE(error.find("noatlas"), std::string::npos);
  // Every sprite the game's prices show is in the default text table.
  auto table = TextSpriteTable::Default();
  for (const char* name : {"gem", "cash", "trophy", "energy", "ads", "skipads"}) {
    const TextSprite* row = table->Find(name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_NE(row->sprite, nullptr) << name;
    EXPECT_GT(row->advance, row->width) << name;
  }
  EXPECT_EQ(table->Find("#0"), table->Find("gem"));
  EXPECT_EQ(table->Find("#99"), nullptr);
}

}  // namespace
}  // namespace eng
