/*
 * Gathers the parts of all added sources into one compressed file and offers it to the added
 * writers. Initialize builds the windows and listens for errors, and Take checks the setup and
 * starts TakeRoutine on the canvas. That routine awaits the sources one after another, packs their
 * bytes into a JSON object, has WriteToDisk store it and shows the writer window. The path of the
 * last file is kept in the preferences, so that the next write can remove it.
 */
#include "devtools/snapshot/VelkSnapshot.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "devtools/snapshot/SnapshotWindows.h"
#include "framework/utils/Base64.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Json.h"
#include "framework/utils/compression/Compression.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogCallback.h"

namespace {

// Owns the single tool. Keeping the pointer in a function lets Destroy empty it and Instance fill
// it again.
std::unique_ptr<VelkSnapshot>& TheInstance() {
  static std::unique_ptr<VelkSnapshot> instance;
  return instance;
}

// 1601-01-01 in DateTime's ticks: a file time counts 100 ns from there.
constexpr int64_t kFileTimeEpochTicks = 504'911'232'000'000'000;

// Only a view: the text must outlive the span and stay unchanged meanwhile.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Only a file this tool could have written: directly in the data folder and
// named Snapshot<digits>.velk. The stored path is only a text, and a text must
// not choose what gets deleted.
bool IsOwnSnapshotFile(const std::filesystem::path& stored, const std::filesystem::path& dataDir) {
  static const std::regex kName("Snapshot[0-9]+\\.velk");
  if (dataDir.empty() || stored.empty()) return false;
  std::error_code error;
  // Resolves links and ".." before the folder comparison, so a path that merely begins with the
  // data folder does not pass. A file that no longer exists gives an error and counts as not ours.
  const std::filesystem::path file = std::filesystem::canonical(stored, error);
  if (error) return false;
  const std::filesystem::path folder = std::filesystem::canonical(dataDir, error);
  if (error) return false;
  if (file.parent_path() != folder) return false;
  // The pattern must match the whole name: "Snapshot42.velk" passes, "Snapshot.velk" and
  // "Snapshot42.velk.bak" do not.
  return std::regex_match(file.filename().string(), kName) && std::filesystem::is_regular_file(file, error);
}

}  // namespace

VelkSnapshot& VelkSnapshot::Instance() {
  std::unique_ptr<VelkSnapshot>& instance = TheInstance();
  if (!instance) instance.reset(new VelkSnapshot());
  return *instance;
}

void VelkSnapshot::Destroy() { TheInstance().reset(); }

void VelkSnapshot::TakeSnapshotCommand() { Instance().Take(); }

VelkSnapshot::~VelkSnapshot() {
  // Unsubscribes first, since the callback holds this and must not run on a tool being torn down.
  if (logCallbackId_ != 0) engine::Log::RemoveMessageCallback(logCallbackId_);
  writers_.clear();
  if (engine::Engine::HasCurrent())
    if (VelkSnapshotCanvas* canvas = canvas_.get()) engine::Current().DestroyImmediate(canvas->gameObject());
}

void VelkSnapshot::Initialize() {
  engine::Engine& engine = engine::Current();
  // A repeated call changes nothing, which avoids a second canvas and a second log callback.
  if (canvas_) return;
  engine::GameObject* root = engine.resources().Instantiate(kCanvasResource);
  if (root == nullptr) throw std::runtime_error(std::string("The snapshot tool has no template ") + kCanvasResource);
  engine.scenes().DontDestroyOnLoad(root);
  VelkSnapshotCanvas* canvas = root->GetComponent<VelkSnapshotCanvas>();
  // The template may lack this component, but not the two windows below.
  if (canvas == nullptr) canvas = root->AddComponent<VelkSnapshotCanvas>();
  canvas_ = canvas;
  chooseSnapshotWriterWindow_ = root->GetComponentInChildren<ChooseSnapshotWriterWindow>(true);
  snapshotErrorOccuredWindow_ = root->GetComponentInChildren<SnapshotErrorOccuredWindow>(true);
  if (!chooseSnapshotWriterWindow_ || !snapshotErrorOccuredWindow_) {
    // Removes the new root before throwing, since it would otherwise survive scene loads without a
    // working tool.
    engine.DestroyImmediate(root);
    throw std::runtime_error(std::string("The template ") + kCanvasResource + " lacks the snapshot windows");
  }
  // Subscribes last, so an Initialize that throws leaves no callback behind.
  logCallbackId_ = engine::Log::AddMessageCallback([this](std::string_view, std::string_view, engine::LogType type) {
    OnLogMessage(type == engine::LogType::Error || type == engine::LogType::Exception);
  });
}

void VelkSnapshot::OnLogMessage(bool error) {
  if (!error) return;
  SnapshotErrorOccuredWindow* window = snapshotErrorOccuredWindow_.get();
  // A burst of errors opens the window once; later ones find it already shown.
  if (window != nullptr && !window->shown()) window->Show();
}

// Accepts duplicate file names; Take is what rejects them.
void VelkSnapshot::AddSnapshot(std::shared_ptr<ISnapshot> snapshot) { snapshots_.push_back(std::move(snapshot)); }

void VelkSnapshot::AddWriter(std::shared_ptr<ISnapshotWriter> writer) {
  const std::string name = writer->Name();
  if (writers_.contains(name)) throw std::invalid_argument("A snapshot writer named '" + name + "' is already added");
  writers_.insert_or_assign(name, std::move(writer));
}

std::vector<std::string> VelkSnapshot::writerNames() const {
  std::vector<std::string> names;
  for (const auto& [name, writer] : writers_) names.push_back(name);
  return names;
}

ChooseSnapshotWriterWindow* VelkSnapshot::chooseSnapshotWriterWindow() const {
  return chooseSnapshotWriterWindow_.get();
}
SnapshotErrorOccuredWindow* VelkSnapshot::snapshotErrorOccuredWindow() const {
  return snapshotErrorOccuredWindow_.get();
}
engine::GameObject* VelkSnapshot::canvas() const {
  VelkSnapshotCanvas* canvas = canvas_.get();
  return canvas ? canvas->gameObject() : nullptr;
}

// All checks run before the routine starts, so a wrong setup throws to the caller. File names must
// be unique because they become keys of one JSON object, where a second part would replace the
// first.
void VelkSnapshot::Take() {
  VelkSnapshotCanvas* canvas = canvas_.get();
  if (canvas == nullptr) throw std::logic_error("The snapshot tool takes a snapshot only after Initialize");
  std::vector<std::string> names;
  for (const auto& snapshot : snapshots_) {
    std::string name = snapshot->FileName();
    if (std::find(names.begin(), names.end(), name) != names.end())
      throw std::invalid_argument("Two snapshot sources write '" + name + "'");
    names.push_back(std::move(name));
  }
  canvas->StartRoutine(TakeRoutine());
}

engine::Routine VelkSnapshot::TakeRoutine() {
  // The sources as they were when the snapshot began.
  const std::vector<std::shared_ptr<ISnapshot>> sources = snapshots_;
  Json parts = Json::object();
  for (const std::shared_ptr<ISnapshot>& source : sources) {
    std::vector<uint8_t> bytes;
    std::string failure;
    // Kept apart from the text, because an exception's message can be empty.
    bool failed = false;
    try {
      co_await source->Take(bytes);
    } catch (const std::exception& e) {
      failed = true;
      failure = e.what();
    } catch (...) {
      failed = true;
      failure = "unknown error";
    }
    // A failed source does not end the snapshot: its part carries the error text, replacing any
    // bytes it had already made, and the loop goes on.
    if (failed) {
      engine::Log::Exception(failure);
      const std::string text = "Cannot take snapshot because of an error.\n" + failure;
      bytes.assign(text.begin(), text.end());
    }
    const ByteArray packed = Compression::Compress(bytes);
    // Compressed bytes are not valid text for a JSON string, hence Base64. Reading a part back
    // means decompressing the file, parsing the JSON, decoding the entry and decompressing it
    // again.
    parts[source->FileName()] =
        Base64Encode(std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()));
  }
  std::string path;
  try {
    path = WriteToDisk(parts.dump());
  } catch (const std::exception& e) {
    // Nothing to hand to a writer.
    engine::Log::Exception(e.what());
    co_return;
  }
  // The action outlives this routine, so it holds its own copy of the path. It looks the writer up
  // by name only when a button is pressed, and an unknown name does nothing.
  if (ChooseSnapshotWriterWindow* window = chooseSnapshotWriterWindow_.get())
    window->Show(writerNames(), [this, path](const std::string& name) {
      auto it = writers_.find(name);
      if (it != writers_.end()) it->second->Write(path);
    });
}

std::string VelkSnapshot::WriteToDisk(const std::string& dump) {
  engine::Engine& engine = engine::Current();
  const ByteArray packed = Compression::Compress(Bytes(dump));
  engine::Prefs& prefs = engine.prefs();
  const std::filesystem::path dataDir = engine.config().dataDir;
  if (dataDir.empty()) throw std::runtime_error("The snapshot tool has no data folder to write to");
  const std::string previous = prefs.GetString(kLastSnapshotPathKey, "");
  // A stored path that fails the check is left on disk and merely forgotten when the new path
  // replaces it. A failed removal is ignored, so it cannot block the new snapshot.
  if (IsOwnSnapshotFile(previous, dataDir)) {
    std::error_code error;
    std::filesystem::remove(previous, error);
    prefs.DeleteKey(kLastSnapshotPathKey);
  }
  // Turns the clock into 100 ns steps since 1601: Unix time 0 gives 116444736000000000, and so
  // "Snapshot116444736000000000.velk".
  const int64_t fileTime = DateTime::FromUnixSeconds(engine.wallClock().Now()).ticks - kFileTimeEpochTicks;
  const std::string path = dataDir.string() + "/Snapshot" + std::to_string(fileTime) + ".velk";
  // Stored before the file is written, so even a partly written file can be found and removed by
  // the next call.
  prefs.SetString(kLastSnapshotPathKey, path);
  prefs.Save();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
  // Closing flushes the buffered bytes, so the check comes after it; a full disk may show up only
  // at this point.
  out.close();
  if (!out) throw std::runtime_error("Cannot write the snapshot file " + path);
  return path;
}
