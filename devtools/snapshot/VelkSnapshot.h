#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devtools/snapshot/ISnapshot.h"
#include "framework/utils/OrderedMap.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

class ChooseSnapshotWriterWindow;
class SnapshotErrorOccuredWindow;

namespace engine {
class GameObject;
}

// The root of the snapshot windows; the snapshots' routines run on it, so
// they end with the tool.
class VelkSnapshotCanvas final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(VelkSnapshotCanvas)
};

// Packs the running game's state into one file for a bug report: every
// source's part, each compressed, in one JSON object that is compressed
// again and written to the data folder. Sources and writers come from
// whoever embeds the tool; the game itself registers none. One per process,
// main thread only.
class VelkSnapshot {
 public:
  static constexpr const char* kLastSnapshotPathKey = "last_snapshot_path";
  static constexpr const char* kCanvasResource = "Templates/DevTools/VelkSnapshotCanvas";

  // Created on first use, with no sources and no writers.
  static VelkSnapshot& Instance();
  // Unsubscribes, drops the writers and the windows; the next Instance is a
  // fresh tool.
  static void Destroy();
  // The console command `snapshot`.
  static void TakeSnapshotCommand();

  VelkSnapshot(const VelkSnapshot&) = delete;
  VelkSnapshot& operator=(const VelkSnapshot&) = delete;
  ~VelkSnapshot();

  // Makes the canvas with its two windows from its template, kept across
  // scene loads, and shows the error window on every engine error from now
  // on. Throws std::runtime_error, naming it, when the template is missing.
  void Initialize();
  void AddSnapshot(std::shared_ptr<ISnapshot> snapshot);
  // Throws std::invalid_argument, naming it, for a second writer of a name.
  void AddWriter(std::shared_ptr<ISnapshotWriter> writer);

  // Starts a snapshot, which runs over frames while its sources answer and
  // then offers the writers. Throws std::logic_error before Initialize, and
  // std::invalid_argument, naming it, when two sources share a file name;
  // nothing is written then.
  void Take();
  // Writes the dump, compressed, as the data folder's only snapshot file
  // and returns its path. Throws std::runtime_error without a data folder
  // or when the file cannot be written.
  std::string WriteToDisk(const std::string& dump);

  const std::vector<std::shared_ptr<ISnapshot>>& snapshots() const { return snapshots_; }
  std::vector<std::string> writerNames() const;
  ChooseSnapshotWriterWindow* chooseSnapshotWriterWindow() const;
  SnapshotErrorOccuredWindow* snapshotErrorOccuredWindow() const;
  engine::GameObject* canvas() const;

 private:
  VelkSnapshot() = default;
  engine::Routine TakeRoutine();
  void OnLogMessage(bool error);
  void ChooseWriter(const std::string& path);

  std::vector<std::shared_ptr<ISnapshot>> snapshots_;
  OrderedMap<std::string, std::shared_ptr<ISnapshotWriter>> writers_;
  engine::Ref<VelkSnapshotCanvas> canvas_;
  engine::Ref<ChooseSnapshotWriterWindow> chooseSnapshotWriterWindow_;
  engine::Ref<SnapshotErrorOccuredWindow> snapshotErrorOccuredWindow_;
  int logCallbackId_ = 0;
};
