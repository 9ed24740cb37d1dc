#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Routine.h"
#include "platform/engine/Sprites.h"
#include "ui/previews/PrefabPreviewDefinition.h"

// A rendered picture with its users counted, for callers that keep their
// own previews beside the shared cache.
struct CachedPrefabPreview {
  PrefabPreviewDefinition definition;
  engine::TexturePtr texture2D;
  int usageCount = 0;
  float timerToDestroy = 0;
};

// A render that spans frames, as a routine waits for it: it keeps waiting
// while it is neither done nor failed.
class PrefabPreviewOperation {
 public:
  explicit PrefabPreviewOperation(PrefabPreviewDefinition definition) : definition(std::move(definition)) {}

  bool keepWaiting() const { return !isDone && !isError; }
  // `auto wait = PrefabPreviewOperation::Until(op); co_await wait;`
  static engine::WaitUntil Until(std::shared_ptr<const PrefabPreviewOperation> op) {
    return engine::WaitUntil{[op = std::move(op)] { return !op->keepWaiting(); }};
  }

  PrefabPreviewDefinition definition;
  engine::TexturePtr texture2D;
  bool isDone = false;
  bool isCanceled = false;
  bool isError = false;
  std::string errorText;
};
