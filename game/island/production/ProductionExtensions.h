#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Sprites.h"

class ConfigContext;
class GameContext;
class MetaContext;
class MetaEntity;
struct ProducerConfigComponent;
struct ProductConfigComponent;

// The production buildings' shared rules: the data side of every producer
// operation. The views show the texts and open the shop; these only check,
// pay and change the producer.
namespace ProductionExtensions {

// The producer that crafts `productId`: the first producer configuration
// whose products hold it; none when no producer does.
std::optional<std::string> GetProducerIdFromProduct(const std::string& productId);

// Destroys every producer entity (the console's "reset_prod_data").
void ResetProdData();

// A configuration by identifier; null when the id has none.
const ProducerConfigComponent* GetProducerConfig(const std::string& producerId);
const ProductConfigComponent* GetProductConfig(const std::string& productId);

// The producers whose building stands, in group order.
std::vector<MetaEntity*> GetEstablishedProducers(MetaContext& meta);
// The picture of a product or producer configuration; none when unknown.
engine::SpritePtr GetImage(const std::string& id);
// Seconds a unit of `productId` takes; 0 when unknown.
float GetCraftTime(const std::string& productId);
// Every ingredient stored with at least its recipe amount.
bool HasIngredients(const MetaContext& meta, const ProductConfigComponent& product);
// The next level is offered, its player level reached and its gold held.
bool CanAffordUpgrade(MetaContext& meta, const MetaEntity& producer, const ProducerConfigComponent& config);

// Slot i is usable when bought and the producer's level reaches the slot's
// unlock level; the count of usable slots bounds the queue.
bool IsSlotUsable(const MetaEntity& producer, const ProducerConfigComponent& config, size_t index);
int32_t GetUsableSlotCount(const MetaEntity& producer, const ProducerConfigComponent& config);

// The craft-speed factor: the booster NPC's while it has time left, else 1.
float GetBoostMultiplier(const GameContext& game, const ConfigContext& config);

// Diamonds for finishing `remaining` seconds of a craft: free for a player's
// first speed-up, otherwise the cost's share rounded half to even.
double GetProductSpeedUpCost(const ProductConfigComponent& product, double remaining, int32_t speedUpCount);
// What a speed-up of the head asks: ("diamond", 0) with an empty queue; a
// held skip token replaces any priced speed-up.
std::pair<std::string, double> GetSpeedUpCost(MetaContext& meta, const MetaEntity& producer, double remaining);

enum class CraftResult { Started, NotEnoughIngredients, SlotsAreFull, UnknownProduct };
// The checks of a craft start in the craft panel's order: every ingredient
// stored (a kind the warehouse lacks counts as none), then a free usable
// slot. Started when both hold; nothing changes.
CraftResult CheckCraft(const MetaContext& meta, const MetaEntity& producer, const std::string& productId);
// Pays the ingredients and appends the craft to the queue in place, so the
// queue's listeners hear of it only when the caller replaces the component
// (the producer popup does once the product's flight lands). Checked again
// first, as the popup queues a frame after the tap: false, with nothing
// changed, once the craft can no longer start.
bool QueueCraft(MetaContext& meta, MetaEntity& producer, const std::string& productId);
// Checks, collects the ready products, pays and queues at once, so a second
// tap in the same frame sees the first craft. Nothing changes on refusal.
CraftResult StartCraft(MetaContext& meta, MetaEntity& producer, const std::string& productId);
// Removes the entry at `index` when it still holds `productId` and refunds
// its ingredients; false (nothing done) when the slot no longer matches.
bool CancelCraft(MetaContext& meta, MetaEntity& producer, int32_t index, const std::string& productId);
// Moves every ready product into the warehouse.
void Collect(MetaContext& meta, MetaEntity& producer);

enum class PurchaseResult { Done, NotAffordable, Unavailable };
// Finishes the head at once for the price worked out again now; the price's
// currency comes back in `currency` so a refusal can name it.
PurchaseResult SpeedUp(MetaContext& meta, MetaEntity& producer, double remaining, std::string* currency = nullptr);
// Buys the next level for gold.
PurchaseResult Upgrade(MetaContext& meta, MetaEntity& producer);
// Buys slot `index` for diamonds; only the first unbought slot can be bought.
PurchaseResult PurchaseSlot(MetaContext& meta, MetaEntity& producer, int32_t index);
// The first slot not yet bought; none when every slot is.
std::optional<int32_t> FirstUnpurchasedSlot(const MetaEntity& producer);

// The translation of `term` for the production texts; the term itself
// while no translation is known.
std::string Translated(const std::string& term);

// The analytics event "production" for this producer.
void SendProductionEvent(const MetaEntity& producer, const std::string& type, const std::string& productId);

}  // namespace ProductionExtensions
