/*
 * Checks the loading of sprites by a path of the form "atlas#sprite". The fixture points the
 * engine's resource root at a private copy of one atlas, so tests can delete, duplicate or damage
 * files without touching the shipped ones. A successful call returns a shared sprite that stays
 * cached; a failed one returns null and writes one error line, which the tests read from the
 * fixture's log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Sprites.h"
#include "support/EngineFixture.h"
#include "ui/overlays/SpriteLoader.h"

namespace {

namespace fs = std::filesystem;

// A resource folder of the test's own, holding a copy of the currency atlas.
class SpriteLoaderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Must be read before SetRoot below, after which root() no longer leads to the shipped files.
    const fs::path shipped = engine().resources().root() / "SpriteAtlases";
    root = dataDir() / "res";
    fs::create_directories(root / "SpriteAtlases");
    for (const char* file : {"Currencies.json", "Currencies.png"})
      fs::copy_file(shipped / file, root / "SpriteAtlases" / file);
    // Done last, once the folder holds both the JSON and the PNG of the atlas.
    engine().resources().SetRoot(root);
  }
  // The one error line the loader wrote, or a note of how many there were.
  std::string OnlyError() const {
    // A count other than one comes back as text such as "2 lines", so a failed comparison shows
    // what was wrong instead of reading past the end.
    const auto lines = log.lines();
    if (lines.size() != 1) return std::to_string(lines.size()) + " lines";
    return lines[0].severity == engine::LogSeverity::Error ? lines[0].text : "not an error: " + lines[0].text;
  }
  fs::path root;
};

TEST_F(SpriteLoaderTest, ASpriteLoadsItsAtlasOnceAndIsCachedUnderItsPath) {
  engine::SpritePtr first = SpriteLoader::GetSprite("Currencies#Currencies_RandomBlueprint");
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->missing());
  // The sprite's own name carries the suffix "_atlas", which the requested path does not have.
  EXPECT_EQ(first->name, "Currencies_RandomBlueprint_atlas");
  EXPECT_EQ(first->size(), (engine::Vec2{64, 64}));
  // Gone from the folder: what follows can only come from what was loaded.
  fs::remove_all(root / "SpriteAtlases");
  // Compares pointers: the cache must hand back the same sprite, not an equal copy.
  EXPECT_EQ(SpriteLoader::GetSprite("Currencies#Currencies_RandomBlueprint"), first);
  // Not requested before the files went, so loading one sprite must have kept the whole atlas.
  engine::SpritePtr gold = SpriteLoader::GetSprite("Currencies#gold");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->name, "gold_atlas");
  EXPECT_EQ(gold->texture, first->texture);  // one image for the atlas
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SpriteLoaderTest, EveryCurrencyOfTheContentHasItsPicture) {
  for (const char* id : {"gold", "xp", "energy", "diamond", "dungeon_chest_key", "infinite_energy", "blueprint_weapon",
                         "blueprint_armor"}) {
    engine::SpritePtr sprite = SpriteLoader::GetSprite(std::string("Currencies#") + id);
    ASSERT_TRUE(sprite) << id;
    // Drawn, not blank: the middle of each picture is opaque.
    const engine::Rect& r = sprite->rect;
    // The rect is in texture pixels, so its origin is added to half its size to reach the middle
    // of this sprite rather than of the atlas.
    EXPECT_EQ(sprite->texture->GetPixel(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)).a,
              255)
        << id;
  }
  // The coin is gold-coloured in its middle ring.
  engine::SpritePtr gold = SpriteLoader::GetSprite("Currencies#gold");
  // Samples 12 pixels in from the sprite's left edge. The limits are loose on purpose of the
  // check: strong red and green with little blue reads as gold, whatever the exact shade.
  const engine::Color ring = gold->texture->GetPixel(static_cast<int>(gold->rect.x) + 12, 32);
  EXPECT_GT(ring.r, 200);
  EXPECT_GT(ring.g, 150);
  EXPECT_LT(ring.b, 100);
}

TEST_F(SpriteLoaderTest, BadPathsLogOneErrorAndGiveNone) {
  // An atlas outside the resource folder, reachable only by climbing out.
  fs::copy_file(root / "SpriteAtlases/Currencies.json", dataDir() / "Outside.json");
  fs::copy_file(root / "SpriteAtlases/Currencies.png", dataDir() / "Outside.png");
  struct Case {
    const char* path;
    const char* error;
  };
  // An empty path has its own message, and exactly one "#" is required. "Invalid sprite" names the
  // sprite first, then the atlas. From res/SpriteAtlases, "../../Outside" leads to the two files
  // copied above, so a loader that followed it would find "gold" there; the refusal must come from
  // the path itself, with either kind of slash.
  const Case cases[] = {
      {"", "Path cannot be null"},
      {"a#b#c", "Invalid path: a#b#c"},
      {"Currencies", "Invalid path: Currencies"},
      {"Nope#X", "Invalid atlas: Nope"},
      {"Currencies#Nope", "Invalid sprite: Nope / Currencies"},
      {"#gold", "Invalid atlas: "},
      {"../../Outside#gold", "Invalid atlas: ../../Outside"},
      {"..\\..\\Outside#gold", "Invalid atlas: ..\\..\\Outside"},
  };
  for (const Case& c : cases) {
    // OnlyError expects a single line, so lines of the previous case have to go.
    log.Clear();
    EXPECT_EQ(SpriteLoader::GetSprite(c.path), nullptr) << c.path;
    const std::string line = OnlyError();
    // Guards the subtraction below: with a shorter line the unsigned result would wrap and substr
    // would throw.
    ASSERT_GE(line.size(), std::string(c.error).size()) << c.path << ": " << line;
    // Only the end of the line is compared, which leaves room for a prefix.
    EXPECT_EQ(line.substr(line.size() - std::string(c.error).size()), c.error) << c.path << ": " << line;
  }
}

TEST_F(SpriteLoaderTest, AFailedAtlasIsTriedAgainOnTheNextCall) {
  // Fails while no such files exist. If the failure were cached, the second call would still
  // return null after the copy.
  EXPECT_EQ(SpriteLoader::GetSprite("Nope#gold"), nullptr);
  EXPECT_TRUE(log.Contains("[SpriteLoader]Invalid atlas: Nope")) << OnlyError();
  for (const char* ext : {".json", ".png"})
    fs::copy_file(root / "SpriteAtlases" / (std::string("Currencies") + ext),
                  root / "SpriteAtlases" / (std::string("Nope") + ext));
  engine::SpritePtr gold = SpriteLoader::GetSprite("Nope#gold");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->name, "gold_atlas");
}

TEST_F(SpriteLoaderTest, AnAtlasThatCannotBeReadSaysWhy) {
  // The description is valid JSON while the picture is plain text, so the reason in brackets has
  // to be the image.
  std::ofstream(root / "SpriteAtlases/Broken.json") << R"({"sprites": {"a": {"rect": [0, 0, 9999, 8]}}})";
  std::ofstream(root / "SpriteAtlases/Broken.png") << "not a picture";
  EXPECT_EQ(SpriteLoader::GetSprite("Broken#a"), nullptr);
  const std::string line = OnlyError();
  EXPECT_NE(line.find("Invalid atlas: Broken ("), std::string::npos) << line;
  EXPECT_NE(line.find("Could not read the image"), std::string::npos) << line;
}

}  // namespace
