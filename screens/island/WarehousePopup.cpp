/*
 * Shows the stored materials, the held tokens and whether some token piece has reached its
 * required count. Appearing fills all three and then registers two listeners: one on the warehouse
 * entity, which rebuilds the material rows, and one for any currency, which rechecks the pieces.
 * The token list is filled only on appearing. Both listeners are dropped on disappearing, on
 * destruction and before registering again.
 */
#include "screens/island/WarehousePopup.h"

#include <utility>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/token_pieces/token_pieces.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "platform/entities/Group.h"

namespace {

constexpr const char* kTokenTag = "token";

// Held amount, 0 for a currency the player has no entity for yet.
double Held(MetaContext& meta, const std::string& id) {
  // The entity may be missing or may carry no currency component; both count as holding nothing.
  const MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(meta, id);
  return entity != nullptr && entity->hasCurrency() ? entity->currency().amount : 0;
}

// Describes a read-only list of ids; the getter is captured as a member pointer, so one helper
// serves both lists and the instance comes in with each read.
engine::FieldInfo ListField(const char* name, const BindingValue::List& (WarehousePopup::*getter)() const) {
  engine::FieldInfo list;
  list.name = name;
  list.kind = engine::FieldKind::List;
  list.elementKind = engine::FieldKind::String;
  list.readOnly = true;
  list.get = [getter](const void* self) { return BindingValue((static_cast<const WarehousePopup*>(self)->*getter)()); };
  return list;
}

}  // namespace

const engine::FieldTable<WarehousePopup>& WarehousePopup::Fields() {
  using T = WarehousePopup;
  struct Table : engine::FieldTable<T> {
    using engine::FieldTable<T>::Add;
  };
  static const Table table = [] {
    Table t;
    t.Inherit(UIPopup<UIPopupProperties>::Fields());
    t.Property("HasReadyTokenPiece", &T::HasReadyTokenPiece)
        .Property("HasTokens", &T::HasTokens)
        .Property("IsEmpty", &T::IsEmpty);
    t.Add(ListField("Plants", &T::Plants));
    t.Add(ListField("Tokens", &T::Tokens));
    return t;
  }();
  return table;
}

WarehousePopup::~WarehousePopup() { DestroyListener(); }

void WarehousePopup::OnBeforeAppear() {
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  UpdatePlants();

  tokens_.clear();
  for (ConfigEntity* token : ContextsExtensions::GetEntitiesWithTag(contexts.config(), kTokenTag)) {
    // The tag alone doesn't make an entry a currency, so tagged configs without a currency config
    // or an id are passed over.
    if (!token->hasCurrencyConfig() || !token->hasUniqueId()) continue;
    const std::string& id = token->uniqueId().id;
    if (Held(meta, id) > 0) tokens_.emplace_back(id);
  }
  OnPropertyChanged("Tokens");
  OnPropertyChanged("HasTokens");

  UpdateTokenPiece();
  // Must come before the new registration, which overwrites the handles; an earlier listener
  // entity could then no longer be destroyed from here.
  DestroyListener();
  // This entity exists only to carry the listener and belongs to the popup, whereas the warehouse
  // entity below is shared and only gets a component added.
  MetaEntity* listener = meta.CreateEntity();
  listener->AddAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  if (meta.hasWarehouse()) {
    MetaEntity* warehouse = meta.warehouseEntity();
    warehouse->AddWarehouseListener(static_cast<IWarehouseListener*>(this));
    warehouse_ = entities::EntityHandle<MetaEntity>(warehouse);
  }
}

void WarehousePopup::UpdatePlants() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // Ids without a config get no row. IsEmpty reads this same list, so both properties are
  // announced together, and a warehouse holding only such ids counts as empty.
  plants_.clear();
  if (meta.hasWarehouse())
    for (const auto& [id, amount] : meta.warehouse().plants)
      if (ConfigManager::HasConfig(id)) plants_.emplace_back(id);
  OnPropertyChanged("Plants");
  OnPropertyChanged("IsEmpty");
}

void WarehousePopup::OnWarehouse(MetaEntity*, const OrderedMap<std::string, int32_t>&) { UpdatePlants(); }

void WarehousePopup::OnBeforeDisappear() { DestroyListener(); }

void WarehousePopup::DestroyListener() {
  // The popup's own entity is destroyed whole; the warehouse only loses the listener, as its
  // contents must outlive the popup.
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
  if (MetaEntity* warehouse = warehouse_.Get())
    if (warehouse->hasWarehouseListener()) warehouse->RemoveWarehouseListener(static_cast<IWarehouseListener*>(this));
  warehouse_.Reset();
}

void WarehousePopup::OnAnyCurrency(MetaEntity*, double) { UpdateTokenPiece(); }

// One piece kind at its requirement is enough, so the search stops there: with 10 required,
// holding 10 sets the flag and 9 does not.
void WarehousePopup::UpdateTokenPiece() {
  Contexts& contexts = Contexts::sharedInstance();
  hasReadyTokenPiece_ = false;
  for (ConfigEntity* piece : ConfigManager::GetConfig(ConfigMatcher::TokenPieceConfig()))
    if (piece->hasUniqueId() &&
        Held(contexts.meta(), piece->uniqueId().id) >= piece->tokenPieceConfig().requiredPieces) {
      hasReadyTokenPiece_ = true;
      break;
    }
  OnPropertyChanged("HasReadyTokenPiece");
}
