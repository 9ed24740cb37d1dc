#include "ecs/Contexts.h"

#include <memory>

#include "ecs/indices/EquippedItemEntityIndex.h"
#include "ecs/indices/GameEntityIndices.h"
#include "ecs/indices/TagEntityIndex.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/EffectContext.h"
#include "generated/GameContext.h"
#include "generated/InputContext.h"
#include "generated/MetaContext.h"
#include "generated/QuestContext.h"

namespace {
// A failed construction keeps nothing, so the next read starts over.
std::unique_ptr<Contexts> shared;
}  // namespace

Contexts& Contexts::sharedInstance() {
  if (!shared) shared = std::make_unique<Contexts>();
  return *shared;
}

Contexts::Contexts()
    : config_(std::make_unique<ConfigContext>()),
      effect_(std::make_unique<EffectContext>()),
      game_(std::make_unique<GameContext>()),
      input_(std::make_unique<InputContext>()),
      meta_(std::make_unique<MetaContext>()),
      quest_(std::make_unique<QuestContext>()) {
  InitializeEntityIndices();
}

Contexts::~Contexts() = default;

std::array<entities::Context*, 6> Contexts::allContexts() const {
  return {config_.get(), effect_.get(), game_.get(), input_.get(), meta_.get(), quest_.get()};
}

void Contexts::Reset() {
  for (entities::Context* context : allContexts()) context->Reset();
}

void Contexts::InitializeEntityIndices() {
  // Indices keyed by one component field, then the composite ones.
  RegisterDeclaredEntityIndices(*this);
  // Game: grid cells, chapter scene elements and chapter task requirements.
  RegisterGameEntityIndices(*this);
  // Meta: the item in each equipment slot, next to the generated "EquippedItem".
  meta_->AddEntityIndex(std::make_unique<::EquippedItemEntityIndex>(*meta_));
  // Config: entities by each of their tags.
  config_->AddEntityIndex(std::make_unique<::TagEntityIndex>(*config_));
}
