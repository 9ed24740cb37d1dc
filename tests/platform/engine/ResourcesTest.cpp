/*
 * Checks that resource paths stay inside the resource folder and that texts load unchanged.
 * Callers give paths with forward slashes and no extension; Locate is told which extensions to
 * try, while LoadText finds .json and .txt files by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Resources.h"
#include "support/EngineFixture.h"

namespace {

class ResourcesTest : public testing_support::EngineTest {};

TEST_F(ResourcesTest, ContentPathsNeverReachOutsideTheResourceFolder) {
  const auto root = dataDir() / "res";
  std::filesystem::create_directories(root / "Data");
  std::ofstream(root / "Data/Inside.json") << "{}";
  std::ofstream(dataDir() / "Outside.json") << "{}";  // beside the folder, not in it
  engine::Resources& resources = engine().resources();
  resources.SetRoot(root);
  struct Case {
    std::string path;
    bool found;
  };
  // The second path would resolve to the file inside the folder, yet it is refused: a ".." is
  // rejected wherever it leads.
  const Case cases[] = {
      {"Data/Inside", true},
      {"Data/../Data/Inside", false},
      {"../Outside", false},
      {(dataDir() / "Outside").string(), false},  // absolute
      {"Data\\Inside", false},
      {"C:Data/Inside", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resources.Locate(c.path, {".json"}).has_value(), c.found) << c.path;
    EXPECT_EQ(resources.LoadText(c.path).has_value(), c.found) << c.path;
  }
}

TEST_F(ResourcesTest, AResourceTextReadsWholeByteForByteWhateverItsSize) {
  const auto root = dataDir() / "res";
  std::filesystem::create_directories(root / "Data");
  engine().resources().SetRoot(root);
  // The sizes cover an empty file, which must read as an empty text and not as a missing one, and
  // both sides of the 16 KiB mark.
  for (const size_t size : {size_t{0}, size_t{1}, size_t{16384}, size_t{16385}, size_t{300001}}) {
    std::string text(size, '\0');
    // The values run from 0 to 250 and repeat every 251 bytes. As 251 is prime, a block of 16384
    // bytes that was dropped or read twice would shift the pattern and show.
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i * 7 % 251);  // NULs and high bytes too
    std::ofstream(root / "Data/Sized.txt", std::ios::binary | std::ios::trunc) << text;
    const auto read = engine().resources().LoadText("Data/Sized");
    ASSERT_TRUE(read.has_value()) << size;
    EXPECT_EQ(*read, text) << size;
  }
}

}  // namespace
