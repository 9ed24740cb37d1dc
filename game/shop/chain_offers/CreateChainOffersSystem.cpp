/*
 * Creates an entity for each configured chain offer type that has none. One routine does this at
 * the start, after a change of the player level and after an offer was removed, so an ended offer
 * makes room for the current week's. Nothing happens without the configuration or below the unlock
 * level.
 */
#include "game/shop/chain_offers/CreateChainOffersSystem.h"

#include <cstddef>
#include <string>

#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "game/shop/chain_offers/ChainOfferWeek.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"

namespace {

// An empty list gives 0 instead of a division by zero; index 7 in a list of 3 gives 1.
int32_t IndexIn(int32_t index, size_t count) {
  if (count == 0) return 0;
  return index % static_cast<int32_t>(count);
}

}  // namespace

CreateChainOffersSystem::CreateChainOffersSystem(Contexts& contexts)
    : contexts_(contexts),
      levels_(contexts.meta().CreateCollector(MetaMatcher::PlayerLevel())),
      removed_(contexts.meta().CreateCollector(MetaMatcher::ChainOffers(), entities::GroupEvent::Removed)) {
  SetIdleWhenEmpty({levels_.get(), removed_.get()});
}

CreateChainOffersSystem::~CreateChainOffersSystem() = default;

void CreateChainOffersSystem::Initialize() { InitializeOffers(contexts_); }

void CreateChainOffersSystem::Execute() {
  if (levels_->count() > 0) {
    InitializeOffers(contexts_);
    levels_->ClearCollectedEntities();
  }
  if (removed_->count() > 0) {
    InitializeOffers(contexts_);
    removed_->ClearCollectedEntities();
  }
}

void CreateChainOffersSystem::TearDown() {
  levels_->Deactivate();
  removed_->Deactivate();
}

void CreateChainOffersSystem::InitializeOffers(Contexts& contexts) {
  ConfigContext& config = contexts.config();
  MetaContext& meta = contexts.meta();
  if (!config.hasChainOfferData()) return;
  const ChainOfferDataComponent& data = config.chainOfferData();
  // As many offers as configured types means that there is nothing to fill in.
  if (meta.GetGroup(MetaMatcher::ChainOffers()).count() == data.offers.size()) return;
  const std::optional<int32_t> level = PlayerLevelExtensions::CurrentLevel(meta);
  if (!level || *level < data.unlockLevel) return;
  const DateTime now = ShopExtensions::UtcNow();
  for (const auto& [type, chain] : data.offers) {
    // Types that already have an offer keep it, so repeated calls do not double them.
    if (ContextsExtensions::GetEntityWithChainOffers(meta, type) != nullptr) continue;
    const auto [start, end] = ChainOfferWeek::GetDates(now);
    const auto [id, index] = ChainOfferWeek::GetCurrentOffer(chain.offers, now);
    // The week's candidate is taken by another entity: this type waits.
    if (ContextsExtensions::GetEntityWithUniqueId(meta, id) != nullptr) continue;
    MetaEntity* offer = meta.CreateEntity();
    offer->AddUniqueId(id);
    // -1 marks that no step is bought yet, so step 0 can be the first to raise it. The week's
    // index also picks the visual and the column, wrapped to the length of each list.
    offer->AddChainOffers(type, -1, start, end, IndexIn(index, chain.visuals.size()),
                          IndexIn(index, chain.columns.size()));
  }
  // Rises once for each pass that gets this far, not once per offer created.
  if (meta.hasStats()) meta.stats().data.lastChainOfferIndex += 1;
}
