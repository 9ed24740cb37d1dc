#pragma once

#include <span>
#include <string>
#include <vector>

#include "devtools/snapshot/ISnapshot.h"
#include "devtools/snapshot/SnapshotConverters.h"
#include "ecs/support/ComponentDump.h"

namespace entities {
class Context;
}

// "Contexts.txt": the entities of the game, meta, input and quest contexts
// of the shared root, each context a section of its name and a JSON object
// of its entities by creation index.
class ContextsSnapshot final : public ISnapshot {
 public:
  ContextsSnapshot();

  std::string FileName() const override { return "Contexts.txt"; }
  engine::Routine Take(std::vector<uint8_t>& bytes) override;

  // The whole text, as Take gives it.
  std::string Text() const;
  // One section: entities holding any of the left-out component slots are
  // skipped.
  void AddContext(std::string& text, const entities::Context& context, std::span<const ComponentDumpWrite> dumps,
                  std::span<const int> leftOut = {}) const;

 private:
  EntityConverter entities_;
  SceneObjectConverter objects_;
  QuaternionConverter rotations_;
  ComponentDump dump_;
};
