/*
 * Checks how sprite references are resolved against the engine's resources, both plain image paths
 * and names inside an atlas written after a '#'. The first two tests read the resources the engine
 * starts with; the other two build a small folder under dataDir() and make it the resource root
 * before they look anything up. Find and LoadAtlas answer a failure with null and an error text,
 * while Get turns the same failed reference into a placeholder sprite that callers can still hold.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Sprites.h"
#include "support/EngineFixture.h"

namespace {

class SpritesTest : public testing_support::EngineTest {};

TEST_F(SpritesTest, ImagesAndAtlasSpritesLoadFromTheResources) {
  engine::Sprites& sprites = engine::Sprites::Of(engine());
  engine::SpritePtr star = sprites.Get("Sprites/Gallery/Star");
  ASSERT_TRUE(star);
  ASSERT_FALSE(star->missing());
  EXPECT_EQ(star->size(), (engine::Vec2{48, 48}));
  EXPECT_GT(star->texture->GetPixel(24, 24).a, 200);  // the middle of the star
  EXPECT_EQ(star->texture->GetPixel(0, 0).a, 0);      // a transparent corner

  engine::SpritePtr panel = sprites.Get("Sprites/Gallery#Panel");
  ASSERT_TRUE(panel && !panel->missing());
  EXPECT_EQ(panel->rect, (engine::Rect{0, 0, 32, 32}));
  EXPECT_EQ(panel->border, (engine::Vec4{10, 10, 10, 10}));
  engine::SpritePtr coin = sprites.Get("Sprites/Gallery#Coin");
  EXPECT_EQ(coin->texture, panel->texture);              // one image for the atlas
  EXPECT_EQ(sprites.Get("Sprites/Gallery#Coin"), coin);  // cached
}

TEST_F(SpritesTest, MissingPicturesBecomePlaceholdersNamedAfterTheirReference) {
  engine::Sprites& sprites = engine::Sprites::Of(engine());
  struct Case {
    const char* ref;
    const char* why;
  };
  const Case cases[] = {{"Sprites/Nothing", "No image at resource path \"Sprites/Nothing\""},
                        {"Sprites/Gallery#Nope", "No sprite \"Nope\" in the atlas \"Sprites/Gallery\""},
                        {"Nowhere#Gold", "No sprite atlas at resource path \"SpriteAtlases/Nowhere\""},
                        {"a#b#c", "Invalid sprite reference"},
                        {"../secret", "No image at resource path"}};
  // Get is asked after Find has failed on the same reference, so the placeholder must come in
  // spite of that failure, and it keeps the whole reference as its name.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(sprites.Find(c.ref, &error), nullptr) << c.ref;
    // The reason is matched as a part of the error, so a case may give only the start of a longer
    // message.
    EXPECT_NE(error.find(c.why), std::string::npos) << c.ref << " -> " << error;
    engine::SpritePtr placeholder = sprites.Get(c.ref);
    ASSERT_TRUE(placeholder) << c.ref;
    EXPECT_TRUE(placeholder->missing());
    EXPECT_EQ(placeholder->name, c.ref);
  }
  EXPECT_EQ(sprites.Get(""), nullptr);
}

TEST_F(SpritesTest, ABrokenAtlasIsRefusedWhole) {
  const auto root = dataDir() / "res";
  std::filesystem::create_directories(root / "Sprites");
  // The picture is copied from the current root, so this has to come before SetRoot points the
  // engine at the new folder.
  std::filesystem::copy_file(engine().resources().root() / "Sprites/Gallery.png", root / "Sprites/Bad.png");
  // "Out" runs from x 60 to 68 and is the one refused; "Ok" has no fault of its own, yet must not
  // be found afterwards. The temporary stream closes at the end of the statement, so the file is
  // complete before the atlas is loaded.
  std::ofstream(root / "Sprites/Bad.json")
      << R"({"sprites": {"Ok": {"rect": [0, 0, 8, 8]}, "Out": {"rect": [60, 0, 8, 8]}}})";
  engine().resources().SetRoot(root);
  std::string error;
  EXPECT_EQ(engine::Sprites::Of(engine()).LoadAtlas("Sprites/Bad", &error), nullptr);
  EXPECT_NE(error.find("sprite \"Out\" lies outside its image"), std::string::npos) << error;
  EXPECT_EQ(engine::Sprites::Of(engine()).Find("Sprites/Bad#Ok"), nullptr);
}

TEST_F(SpritesTest, AnImageIsReadWhenFirstDrawnAndOneThatDoesNotReadIsNamedOnce) {
  const auto root = dataDir() / "res";
  std::filesystem::create_directories(root / "Sprites");
  std::ifstream in(engine().resources().root() / "Sprites/Gallery/Star.png", std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The cuts and the patch below need a picture longer than the 60 bytes kept for Cut.png.
  ASSERT_GT(png.size(), 64u);
  const auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(root / "Sprites" / name, std::ios::binary) << bytes;
  };
  write("Whole.png", png);
  write("Cut.png", png.substr(0, 60));  // the header whole, the pixels cut off
  std::string huge = png;
  // In a PNG the width is the big-endian number at bytes 16 to 19, here 0x7fffffff or 2147483647.
  huge.replace(16, 4, std::string("\x7f\xff\xff\xff", 4));  // a width no texture holds
  write("Huge.png", huge);
  // Twelve bytes hold the 8-byte signature and one chunk length, so no size can be read.
  write("Headless.png", png.substr(0, 12));
  engine().resources().SetRoot(root);
  engine::Sprites& sprites = engine::Sprites::Of(engine());

  engine::SpritePtr whole = sprites.Get("Sprites/Whole");
  ASSERT_TRUE(whole && !whole->missing());
  EXPECT_EQ(whole->size(), (engine::Vec2{48, 48}));
  EXPECT_GT(whole->texture->GetPixel(24, 24).a, 200);

  // Its header gives its size at load; its pixels fail only where they are read.
  engine::SpritePtr cut = sprites.Get("Sprites/Cut");
  ASSERT_TRUE(cut && !cut->missing());
  EXPECT_EQ(cut->size(), (engine::Vec2{48, 48}));
  // This must stand before the first GetPixel, which is what makes the pixels be read.
  EXPECT_FALSE(log.Contains("Could not read the image"));
  EXPECT_EQ(cut->texture->GetPixel(24, 24).a, 0);
  // After the failed read the buffer still has its full 9216 bytes, so code that indexes it by the
  // sprite's size stays in range.
  EXPECT_EQ(cut->texture->pixels().size(), 48u * 48u * 4u);
  EXPECT_EQ(cut->texture->GetPixel(1, 1).a, 0);
  // Two GetPixel calls and one pixels() call have touched the broken image by now, but only one
  // log entry is made.
  EXPECT_EQ(log.Count("Could not read the image"), 1u);

  for (const char* ref : {"Sprites/Huge", "Sprites/Headless"}) {
    std::string error;
    EXPECT_EQ(sprites.Find(ref, &error), nullptr) << ref;
    EXPECT_NE(error.find("Could not read the image"), std::string::npos) << ref << " -> " << error;
  }
}

}  // namespace
