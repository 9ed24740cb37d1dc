#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "devtools/snapshot/ISnapshot.h"
#include "devtools/snapshot/SnapshotWindows.h"
#include "devtools/snapshot/VelkSnapshot.h"
#include "framework/utils/Base64.h"
#include "framework/utils/Json.h"
#include "framework/utils/compression/Compression.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"

namespace testing_support {

// A snapshot file read back as its reader would: gunzip, parse, then each
// member Base64-decoded and gunzipped. The parts keep the file's order.
using SnapshotParts = std::vector<std::pair<std::string, std::string>>;

inline std::string Gunzip(const std::vector<uint8_t>& bytes) {
  const ByteArray text = Compression::Decompress(bytes);
  return std::string(text.begin(), text.end());
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("no file at " + file.string());
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline SnapshotParts DecodeSnapshot(const std::filesystem::path& file) {
  const Json object = Json::parse(Gunzip(ReadBytes(file)));
  SnapshotParts parts;
  for (const auto& [name, value] : object.items())
    parts.emplace_back(name, Gunzip(Base64Decode(value.get<std::string>())));
  return parts;
}

// A source that fails with the given text.
class FailingSnapshot final : public ISnapshot {
 public:
  explicit FailingSnapshot(std::string name = "Broken.txt", std::string failure = "disk gone")
      : name_(std::move(name)), failure_(std::move(failure)) {}
  std::string FileName() const override { return name_; }
  engine::Routine Take(std::vector<uint8_t>& bytes) override {
    (void)bytes;
    throw std::runtime_error(failure_);
    co_return;
  }

 private:
  std::string name_;
  std::string failure_;
};

// A source that answers a few frames later.
class SlowSnapshot final : public ISnapshot {
 public:
  std::string FileName() const override { return "Slow.txt"; }
  engine::Routine Take(std::vector<uint8_t>& bytes) override {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    const std::string text = "late";
    bytes.assign(text.begin(), text.end());
  }
};

// Remembers the paths it was handed.
class RecordingWriter final : public ISnapshotWriter {
 public:
  explicit RecordingWriter(std::string name) : name_(std::move(name)) {}
  std::string Name() const override { return name_; }
  void Write(const std::string& path) override { paths.push_back(path); }
  std::vector<std::string> paths;

 private:
  std::string name_;
};

// A headless engine and a fresh, set-up snapshot tool.
class SnapshotTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    InstallSceneFiles(engine());
    VelkSnapshot::Destroy();
  }
  void TearDown() override {
    VelkSnapshot::Destroy();
    EngineTest::TearDown();
  }

  static VelkSnapshot& Tool() {
    VelkSnapshot& tool = VelkSnapshot::Instance();
    tool.Initialize();
    return tool;
  }
  std::string LastPath() { return engine().prefs().GetString(VelkSnapshot::kLastSnapshotPathKey); }

  // Takes a snapshot and runs frames until the writer window offers it;
  // returns the file's path. A frame first, so each file has its own time.
  std::string TakeAndWait() {
    RunFrames(1);
    ChooseSnapshotWriterWindow& window = *VelkSnapshot::Instance().chooseSnapshotWriterWindow();
    window.Hide();
    VelkSnapshot::Instance().Take();
    for (int frame = 0; frame < 20 && !window.shown(); ++frame) RunFrames(1);
    EXPECT_TRUE(window.shown()) << "the snapshot never finished";
    return LastPath();
  }

  std::vector<std::filesystem::path> SnapshotFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
      if (entry.path().extension() == ".velk") files.push_back(entry.path());
    return files;
  }
};

}  // namespace testing_support
