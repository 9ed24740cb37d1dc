#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/Random.h"

class FunctionData;

// Makes the draws of one call repeatable: with a seed, the engine's generator
// is initialised from it for the scope and its state is put back when the
// scope ends, on every path, exceptions included, so later unseeded draws go
// on as if the call had not happened. Without a seed the generator is left
// alone and the call's draws advance it.
class ScriptSeedScope {
 public:
  explicit ScriptSeedScope(std::optional<int32_t> seed);
  // The seed of the call data, when there are call data.
  explicit ScriptSeedScope(const FunctionData* functionData);
  ~ScriptSeedScope();
  ScriptSeedScope(const ScriptSeedScope&) = delete;
  ScriptSeedScope& operator=(const ScriptSeedScope&) = delete;

  bool seeded() const { return seeded_; }

 private:
  engine::Random& random_;
  engine::Random::State saved_;
  bool seeded_ = false;
};
