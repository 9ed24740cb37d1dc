#include "framework/script/ScriptSeedScope.h"

#include "framework/script/FunctionData.h"
#include "platform/engine/Engine.h"

ScriptSeedScope::ScriptSeedScope(std::optional<int32_t> seed)
    : random_(engine::Engine::Current().random()), saved_(random_.GetState()) {
  if (seed) {
    random_.InitState(static_cast<uint32_t>(*seed));
    seeded_ = true;
  }
}

ScriptSeedScope::ScriptSeedScope(const FunctionData* functionData)
    : ScriptSeedScope(functionData != nullptr ? functionData->seed : std::nullopt) {}

ScriptSeedScope::~ScriptSeedScope() {
  if (seeded_) random_.SetState(saved_);
}
