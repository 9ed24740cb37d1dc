/*
 * Moves the shop's state between the shared contexts, a plain record and JSON. Create and Rebuild
 * work on the contexts, while ToJson and the two readers work on the record alone, which carries
 * its entities as component maps not yet checked. Both Load overloads end in Rebuild: without a
 * list of unread fields the first read error is thrown, with one the reading narrows down to the
 * piece that fails, notes it and goes on. Rebuild does not itself remove shop entities that the
 * context already holds.
 */
#include "save/ShopData.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/support/JsonCodec.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/shop/store/store.ecs.h"
#include "platform/entities/Entity.h"
#include "save/LoadBounds.h"
#include "save/PurchasedProductsExtensions.h"
#include "save/SaveService.h"
#include "save/SavedComponentLists.h"
#include "save/SavedGroupIO.h"

namespace {

// The field must stand in the table of the player's record, since the pointer is dereferenced
// without a test for null.
const SavedGroup& Group(std::string_view field) { return *SavedGroupOf(SavedRecord::Player, field); }

// The one list of members for writing and for both readers. The strings are the keys of the stored
// JSON, so renaming one cuts existing records off from that member.
template <class R, class V>
void Visit(R& r, V&& v) {
  v("shopProducts", r.shopProducts);
  v("dailyShop", r.dailyShop);
  v("dailyIapOffer", r.dailyIapOffer);
  v("products", r.products);
  v("expiredProducts", r.expiredProducts);
  v("grantedReceipts", r.grantedReceipts);
  v("purchasedProducts", r.purchasedProducts);
  v("historical", r.historical);
}

// Adds purchase dates kept in an older layout: every date counts, and the
// last ten are kept. The oldest layout only fills the list up to ten.
void MergeOlderDates(ShopData::Products& products, const ShopData::Dates& older, bool onlyToFill) {
  constexpr size_t kKept = PurchasedProductsExtensions::kKeptPurchaseDates;
  for (const auto& [id, dates] : older) {
    PurchasedProductsComponent_ProductData& product = products[id];
    // The count takes in dates that are not kept below: 12 older dates add 12 here, while the loop
    // starts at index 2 and visits the last ten.
    product.totalCount += static_cast<int32_t>(dates.size());
    for (size_t i = dates.size() > kKept ? dates.size() - kKept : 0; i < dates.size(); ++i) {
      // The size is tested before each date. With 8 dates in the list and 5 older ones, two are
      // added and the loop stops, though the count has grown by 5.
      if (onlyToFill && product.lastPurchases.size() >= kKept) break;
      product.lastPurchases.push_back(dates[i]);
    }
  }
}

// A member of the shop record read on its own: when it does not read, it
// keeps its default and is noted.
template <class T>
void ReadPiecewise(const Json& json, T& field, const std::string& path, std::vector<UnreadField>& unread) {
  try {
    JsonRead(json, field);
  } catch (const std::exception& e) {
    // A read that fails midway may have filled part of the field, so it is reset.
    field = T{};
    unread.push_back({path, e.what()});
  }
}

// A record of several members: one that does not read is left out alone.
template <class T>
void ReadMembers(const Json& json, T& value, const std::string& path, std::vector<UnreadField>& unread) {
  // The whole record is tried first; members are read one by one only after that has failed.
  try {
    JsonRead(json, value);
    return;
  } catch (const std::exception& e) {
    value = T{};
    // Without members there is nothing to save piece by piece, so the value is noted as a whole.
    if (!json.is_object()) {
      unread.push_back({path, e.what()});
      return;
    }
  }
  // Collects the members that read on their own. If b fails among a, b and c, this ends up with a
  // and c, and b is noted under its own path. It relies on JsonRead accepting an object that lacks
  // the other members.
  Json kept = Json::object();
  for (const auto& [name, member] : json.items()) {
    Json alone = Json::object();
    alone[name] = member;
    T probe{};
    try {
      JsonRead(alone, probe);
      kept[name] = member;
    } catch (const std::exception& e) {
      unread.push_back({path + "." + name, e.what()});
    }
  }
  // Members that read alone could still fail together; the value then falls back to its default
  // and is noted under the path of the record.
  ReadPiecewise(kept, value, path, unread);
}

// Whether a map by product id is there to read entry by entry; `field`
// starts empty then, and stays none otherwise.
template <class M>
bool StartProductMap(const Json& json, std::optional<M>& field, const std::string& path,
                     std::vector<UnreadField>& unread) {
  field.reset();
  // Null means that the map is absent, which is no error, so nothing is noted.
  if (json.is_null()) return false;
  if (!json.is_object()) {
    unread.push_back({path, "expected an object of products"});
    return false;
  }
  field.emplace();
  return true;
}

// Purchase records, product by product.
void ReadPiecewise(const Json& json, std::optional<ShopData::Products>& field, const std::string& path,
                   std::vector<UnreadField>& unread) {
  if (!StartProductMap(json, field, path, unread)) return;
  // Indexing creates the entry before it is read, so a product whose record fails entirely still
  // appears, with default values.
  for (const auto& [id, stored] : json.items()) ReadMembers(stored, (*field)[id], path + "." + id, unread);
}

// Dates per product, date by date.
void ReadPiecewise(const Json& json, std::optional<ShopData::Dates>& field, const std::string& path,
                   std::vector<UnreadField>& unread) {
  if (!StartProductMap(json, field, path, unread)) return;
  for (const auto& [id, stored] : json.items()) {
    std::vector<DateTime>& dates = (*field)[id];
    if (!stored.is_array()) {
      // The field is a plain vector here, so this picks the general template, which reads the
      // value whole or notes it.
      ReadPiecewise(stored, dates, path + "." + id, unread);
      continue;
    }
    for (size_t i = 0; i < stored.size(); ++i) {
      DateTime date;
      try {
        JsonRead(stored[i], date);
        dates.push_back(date);
      } catch (const std::exception& e) {
        // The index is the position in the stored array, not in the result: if the second of three
        // dates fails, the note says [1] and two dates remain.
        unread.push_back({path + "." + id + "[" + std::to_string(i) + "]", e.what()});
      }
    }
  }
}

// One stored value of a field (a list of one map, or the map): a component
// that does not read is taken out of it and the rest is tried again.
std::vector<entities::Entity*> RestoreLeavingOut(Contexts& contexts, const SavedGroup& group, Json value,
                                                 const std::string& path, std::vector<UnreadField>& unread) {
  // Refers into this function's own copy of the value, so a component erased below is missing from
  // the next try. An array must hold its one map.
  Json& map = value.is_array() ? value[0] : value;
  // Trying again is possible because a failed RestoreSavedGroup leaves none of its entities
  // behind. The loop ends because each further round has one component fewer.
  for (;;) {
    try {
      return RestoreSavedGroup(contexts, group, value);
    } catch (const JsonReadError& e) {
      // The error names the component first.
      const std::string what = e.what();
      // A text such as "Name: reason" gives "Name"; without a colon the whole text is taken. If
      // the result is no key of the map, there is nothing to take out and the value is given up.
      const std::string component = what.substr(0, what.find(':'));
      if (!map.is_object() || !map.contains(component)) {
        unread.push_back({path, what});
        return {};
      }
      unread.push_back({path + "." + component, what});
      map.erase(component);
    }
  }
}

// The entities of a shop field; with `unread`, entity by entity and with
// their counters bounded.
std::vector<entities::Entity*> Restore(Contexts& contexts, std::string_view field, const Json& value,
                                       std::vector<UnreadField>* unread) {
  const SavedGroup& group = Group(field);
  if (unread == nullptr) return RestoreSavedGroup(contexts, group, value);
  if (value.is_null()) return {};
  const std::string path(field);
  Json bounded = value;
  // Works on the copy, so the record being loaded keeps its stored numbers.
  LoadBounds::ClampComponentMaps(SaveService::kMetaKey, path, bounded);
  if (group.shape == SavedShape::Map) return RestoreLeavingOut(contexts, group, std::move(bounded), path, *unread);
  if (!bounded.is_array()) {
    unread->push_back({path, "expected a list of component maps"});
    return {};
  }
  // Each map is restored as a list of its own. In a single call, one map that does not read would
  // also undo the entities built before it.
  std::vector<entities::Entity*> built;
  for (size_t i = 0; i < bounded.size(); ++i)
    for (entities::Entity* entity :
         RestoreLeavingOut(contexts, group, Json::array({bounded[i]}), path + "[" + std::to_string(i) + "]", *unread))
      built.push_back(entity);
  return built;
}

void Rebuild(const ShopData& data, std::vector<UnreadField>* unread) {
  Contexts& contexts = Contexts::sharedInstance();
  for (entities::Entity* built : Restore(contexts, "shopData.shopProducts", data.shopProducts, unread)) {
    // The cast relies on the table entry naming the Meta context, for which MetaEntity objects are
    // built.
    auto* product = static_cast<MetaEntity*>(built);
    // The order of the tests matters: the id is read only if the component is there, and GetConfig
    // below is reached only for an id that HasConfig knows.
    if (!product->hasUniqueId() || !ConfigManager::HasConfig(product->uniqueId().id)) {
      product->Destroy();
      continue;
    }
    const ConfigEntity* config = ConfigManager::GetConfig(product->uniqueId().id);
    const bool refreshes =
        config->hasTimedShopProductConfig() && config->timedShopProductConfig().refreshCronExpression;
    if (!refreshes && product->hasRefreshingShopProduct()) product->RemoveRefreshingShopProduct();
  }
  Restore(contexts, "shopData.dailyShop", data.dailyShop, unread);
  Restore(contexts, "shopData.dailyIapOffer", data.dailyIapOffer, unread);
  ShopData::Products merged = data.products.value_or(ShopData::Products{});
  // Bounded before the older dates are added: a stored count of -3 with 4 older dates comes to 4,
  // not 1.
  if (unread != nullptr)
    for (auto& [id, product] : merged)
      LoadBounds::AtLeast(SaveService::kMetaKey, "shopData.products." + id + ".totalCount", product.totalCount, 0);
  // This layout goes first, because the oldest one may only fill the places still free after it.
  if (data.purchasedProducts) MergeOlderDates(merged, *data.purchasedProducts, false);
  if (data.historical) MergeOlderDates(merged, *data.historical, true);
  // Set even when the record has neither map, so the component exists after a load, if only with
  // empty maps.
  contexts.meta().SetPurchasedProducts(std::move(merged), data.expiredProducts.value_or(ShopData::Dates{}));
  // An absent list and an empty one mean the same: a note left in the context from before is
  // removed.
  if (data.grantedReceipts && !data.grantedReceipts->empty())
    contexts.meta().ReplaceGrantedReceipts(*data.grantedReceipts);
  else if (contexts.meta().hasGrantedReceipts())
    contexts.meta().RemoveGrantedReceipts();
}

}  // namespace

// The two older date layouts stay unset. Loading has already merged them into the products, and
// writing them again would count their dates twice.
ShopData ShopData::Create() {
  Contexts& contexts = Contexts::sharedInstance();
  ShopData data;
  data.shopProducts = WriteSavedGroup(contexts, Group("shopData.shopProducts"));
  data.dailyShop = WriteSavedGroup(contexts, Group("shopData.dailyShop"));
  data.dailyIapOffer = WriteSavedGroup(contexts, Group("shopData.dailyIapOffer"));
  MetaContext& meta = contexts.meta();
  if (meta.hasPurchasedProducts()) {
    data.products = meta.purchasedProducts().products;
    data.expiredProducts = meta.purchasedProducts().expiredProducts;
  }
  if (meta.hasGrantedReceipts() && !meta.grantedReceipts().ids.empty())
    data.grantedReceipts = meta.grantedReceipts().ids;
  return data;
}

void ShopData::Load() const { Rebuild(*this, nullptr); }

void ShopData::Load(std::vector<UnreadField>& unread) const { Rebuild(*this, &unread); }

Json ToJson(const ShopData& data) {
  Json out = Json::object();
  Visit(data, [&](const char* name, const auto& field) { out[name] = JsonWrite(field); });
  return out;
}

void FromJson(const Json& json, ShopData& data) {
  // Starts from an empty record, so members missing from the JSON do not keep earlier values.
  data = ShopData{};
  if (json.is_null()) return;
  JsonRequireObject(json, "shop record");
  Visit(data, [&](const char* name, auto& field) { JsonReadMember(json, name, field); });
}

void FromJsonByField(const Json& json, ShopData& data, std::vector<UnreadField>& unread) {
  data = ShopData{};
  if (json.is_null()) return;
  JsonRequireObject(json, "shop record");
  Visit(data, [&](const char* name, auto& field) {
    auto it = json.find(name);
    // A missing key is not noted; the member just keeps its default.
    if (it != json.end()) ReadPiecewise(*it, field, std::string("shopData.") + name, unread);
  });
}
