/*
 * Builds the entity state of one producer in the meta context and then initializes the producer
 * view models below this object with its id. Awake loads the configuration that Start looks the
 * producer up in, so the loading has to come first. Start writes every component before it touches
 * a view model.
 */
#include "devtools/preview/ProducerPreview.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/island/production/ProducerViewModel.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

const engine::FieldTable<ProducerPreview>& ProducerPreview::Fields() {
  using T = ProducerPreview;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("dataFiles", &T::dataFiles)
                                                 .Field("configuration", &T::configuration)
                                                 .Field("producerId", &T::producerId)
                                                 .Field("established", &T::established)
                                                 .Field("queue", &T::queue)
                                                 .Field("headTimer", &T::headTimer)
                                                 .Field("ready", &T::ready);
  return table;
}

void ProducerPreview::Awake() {
  // A file that fails to load is logged and the loop goes on, so the remaining files and the
  // inline records still get their turn.
  for (const std::string& file : dataFiles)
    if (!ConfigManager::LoadJsonFile(file))
      engine::Log::Error("The producer preview cannot load the data file " + file);
  if (!configuration.empty() && !ConfigManager::LoadJsonData(configuration))
    engine::Log::Error("The producer preview cannot read its configuration records");
}

void ProducerPreview::Start() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const ConfigEntity* config = ConfigManager::GetConfig(producerId);
  // An id without a record, or with a record that describes no producer, ends the preview here,
  // before any entity is made.
  if (config == nullptr || !config->hasProducerConfig()) return;
  // Currencies are added at 0 only where the context has none, so an existing balance is kept.
  for (const char* currency : {"gold", "diamond"})
    if (ContextsExtensions::GetEntityWithUniqueId(meta, currency) == nullptr) {
      MetaEntity* entity = meta.CreateEntity();
      entity->AddUniqueId(currency);
      entity->AddCurrency(0);
    }
  // An entity that already carries this id is reused, so there are never two made for it here; the
  // Replace calls below then overwrite its state.
  MetaEntity* producer = ContextsExtensions::GetEntityWithUniqueId(meta, producerId);
  if (producer == nullptr) {
    producer = meta.CreateEntity();
    producer->AddUniqueId(producerId);
  }
  producer->isProducer(true);
  producer->ReplaceLevel(1);
  std::vector<ProduceComponent_Data> crafts;
  // Only the head of the queue gets the timer, because `crafts` is empty just for the first id. A
  // queue of "a", "b" with a headTimer of 5 becomes {a, 5}, {b, 0}.
  for (const std::string& id : queue) crafts.push_back({id, crafts.empty() ? headTimer : 0});
  producer->ReplaceProduce(std::move(crafts));
  std::vector<ReadyProductsComponent_Data> done;
  for (const std::string& id : ready) done.push_back({id});
  producer->ReplaceReadyProducts(std::move(done));
  producer->ReplacePurchasedSlots(config->producerConfig().initialPurchasedSlots);
  producer->isEstablished(established);
  // Comes last, so that a view model reading the entity in Initialize finds it complete.
  std::vector<ProducerViewModel*> models;
  gameObject()->GetComponentsInChildren(models);
  for (ProducerViewModel* model : models) model->Initialize(producerId);
}
