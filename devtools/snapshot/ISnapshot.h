#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

// One part of a snapshot: a named file inside it and the routine that makes
// its bytes, over as many frames as it needs. The routine fails by throwing;
// the snapshot then holds the failure's text in the part's place.
class ISnapshot {
 public:
  virtual ~ISnapshot() = default;
  virtual std::string FileName() const = 0;
  virtual engine::Routine Take(std::vector<uint8_t>& bytes) = 0;
};

// Passes a written snapshot file on; its name is the label of its button.
class ISnapshotWriter {
 public:
  virtual ~ISnapshotWriter() = default;
  virtual std::string Name() const = 0;
  virtual void Write(const std::string& path) = 0;
};
