/*
 * Fills a reward cell from an entry and sends the entry's flights on their way. Initialize resets
 * the cell, takes picture, name and type from the configuration or from a custom record, announces
 * them and leaves the amount to AnimateContent. Workers also get piece totals from their upgrade
 * table, for a bar that shows the state before and after the reward. target_ holds the full
 * amount, while amount_ and amountNumber_ hold what is on show during the count. RewardValues and
 * BoundReward own the objects that bindings point to, so those pointers last only until the next
 * Set.
 */
#include "ui/rewards/RewardViewModel.h"

#include <cmath>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenManager.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"
#include "ui/utils/NumberExtensions.h"

namespace {

constexpr float kCountSeconds = 0.3f;
// Radius in world units of the disc around the origin where every flight but the first starts.
constexpr float kSpread = 0.3f;
constexpr const char* kRandomBlueprintSprite = "Currencies#Currencies_RandomBlueprint";
constexpr const char* kCustomRewardSprite = "Currencies#Currencies_CustomReward";

// Of several entities with the same configuration id the earliest created wins, so the result does
// not depend on the order of the lookup. Null when there is none.
MetaEntity* FirstOwned(const std::string& id) {
  MetaEntity* first = nullptr;
  for (MetaEntity* entity : ContextsExtensions::GetEntitiesWithConfigId(Contexts::sharedInstance().meta(), id))
    if (first == nullptr || entity->creationIndex() < first->creationIndex()) first = entity;
  return first;
}

// Text of whitespace alone returns early, so the second search always finds a character. For two
// spaces, "ab" and a space, begin is 2 and the last is 3, giving a length of 3 - 2 + 1 = 2.
std::string Trimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

}  // namespace

const engine::FieldTable<RewardViewModel>& RewardViewModel::Fields() {
  using T = RewardViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Field("showRandomBlueprint", &T::showRandomBlueprint)
          .Field("animateText", &T::animateText)
          .Property<const std::string&>("Id", &T::Id)
          .Property<const std::string&>("Name", &T::Name)
          .Property<const std::string&>("Amount", &T::Amount)
          .Property<double>("AmountNumber", &T::AmountNumber)
          .Property<const engine::SpritePtr&>("Sprite", &T::Sprite)
          .Property<Type, Type>("RewardType", &T::RewardType, nullptr, &TypeNames())
          .Property<RewardItemData*>("ItemData", &T::ItemDataObject)
          .Property<bool>("HasAmount", &T::HasAmount)
          .Property<const std::vector<float>&>("PieceLimits", &T::PieceLimits)
          .Property<float>("CumulativePieceBefore", &T::CumulativePieceBefore)
          .Property<float>("CumulativePieceNow", &T::CumulativePieceNow)
          .Property<bool>("IsWorkerUpgraded", &T::IsWorkerUpgraded);
  return table;
}

RewardValues::RewardValues() = default;
RewardValues::~RewardValues() = default;

// Destroys the earlier values, so pointers from a previous call of Values must not be used
// afterwards. Each value is allocated on its own and keeps its address when the vector moves.
void RewardValues::Set(std::vector<std::pair<std::string, RewardEntry>> rewards) {
  values_.clear();
  values_.reserve(rewards.size());
  for (auto& reward : rewards) {
    auto value = std::make_unique<RewardValue>();
    value->reward = std::move(reward);
    values_.push_back(std::move(value));
  }
}

std::vector<RewardValue*> RewardValues::Values() const {
  std::vector<RewardValue*> out;
  out.reserve(values_.size());
  for (const auto& value : values_) out.push_back(value.get());
  return out;
}

// A value exists from the start, so Get and Value can dereference it before the first Set.
BoundReward::BoundReward() : value_(std::make_unique<RewardValue>()) {}
BoundReward::~BoundReward() = default;

void BoundReward::Set(std::pair<std::string, RewardEntry> reward) {
  // A new object per entry: a cell that kept the old one reads null.
  value_ = std::make_unique<RewardValue>();
  value_->reward = std::move(reward);
}

const engine::EnumInfo& RewardViewModel::TypeNames() {
  static const engine::EnumInfo info{"RewardViewModel.Type", {{"Item", 0}, {"Worker", 1}, {"Currency", 2}}};
  return info;
}

void RewardViewModel::Initialize(const BindingValue& arg) {
  if (const auto* value = dynamic_cast<const RewardValue*>(arg.object())) Initialize(value->reward);
}

void RewardViewModel::Initialize(const Reward& reward) {
  const auto& [id, record] = reward;
  // An entry without a record is ignored as well, and the cell keeps what it showed.
  if (id.empty() || !record) return;
  id_ = id;
  // A fresh cell's look: a list reuses cells for other entries.
  name_.clear();
  hasAmount_ = false;
  itemData_ = std::monostate{};
  itemDataObject_.reset();
  record_ = record;
  amount_.assign(1, '0');  // a literal here trips a false overlap warning of g++ 12 at -O3
  amountNumber_ = 0;
  if (record->IsCustom) {
    // A custom reward has no configuration to take a picture from.
    sprite_ = record->customSprite ? record->customSprite : SpriteLoader::GetSprite(kCustomRewardSprite);
    // Custom amounts lose their fraction: 2.7 becomes 2. The name stays empty and HasAmount false
    // from the reset above.
    target_ = std::trunc(record->amount);
    rewardType_ = Type::Currency;
  } else {
    const ConfigEntity* config = nullptr;
    ConfigEntity* found = nullptr;
    if (ConfigManager::TryGetConfig(id, found)) config = found;
    name_ = config != nullptr ? InfoExtensions::GetInfoName(*config) : std::string();
    target_ = record->amount;
    // A single piece needs no number, so HasAmount starts above 1.
    hasAmount_ = record->amount > 1;
    sprite_ = config != nullptr ? InfoExtensions::GetInfoSprite(*config) : nullptr;
    // Replaces the configured picture only when both the record and the cell ask for it.
    if (record->randomBlueprint && showRandomBlueprint) sprite_ = SpriteLoader::GetSprite(kRandomBlueprintSprite);
    rewardType_ = Type::Currency;
    if (config != nullptr && config->hasItemConfig()) {
      // Whatever has no item configuration stays a currency. InitializeWorker reads id_ and
      // record_, so both must be set before this call.
      rewardType_ = config->itemConfig().type == "Worker" ? Type::Worker : Type::Item;
      if (rewardType_ == Type::Worker) InitializeWorker(*config);
    }
    // A granted entity takes precedence over a bare rarity. itemData_ and itemDataObject_ carry
    // the same choice, one for code and one for binders, and must change together.
    if (MetaEntity* item = record->itemEntity.Get()) {
      itemData_ = item;
      itemDataObject_ = std::make_unique<RewardItemData>();
      itemDataObject_->entity = record->itemEntity;
      itemDataObject_->id = id;
      itemDataObject_->rarity = record->rarity;
    } else if (record->HasRarity) {
      itemData_ = std::make_pair(id, record->rarity);
      itemDataObject_ = std::make_unique<RewardItemData>();
      itemDataObject_->id = id;
      itemDataObject_->rarity = record->rarity;
    }
  }
  // Announced only after all of these fields are set, so a listener never reads a mix of old and
  // new entry. The amount follows from AnimateContent.
  for (const char* name : {"Id", "Sprite", "Name", "RewardType", "ItemData", "HasAmount"}) OnPropertyChanged(name);
  AnimateContent();
}

// Works out the worker's pieces as running totals over all levels. With upgrades costing 10, 20
// and 30 pieces, an owned worker at level 3 with 5 pieces has spent 10 + 20 = 30 and stands at 35;
// a reward of 8 means it stood at 27 before.
void RewardViewModel::InitializeWorker(const ConfigEntity& config) {
  ConfigContext& configs = Contexts::sharedInstance().config();
  std::string table;
  if (configs.hasGeneralItemData()) {
    const auto& types = configs.generalItemData().itemType;
    if (auto it = types.find(config.itemConfig().type); it != types.end()) table = Trimmed(it->second.upgradeData);
  }
  int32_t level = 0;
  int32_t pieces = 0;
  if (MetaEntity* owned = FirstOwned(id_); owned != nullptr && owned->hasItem()) {
    // Levels count from 1, so level - 1 is the number of upgrades already paid for.
    level = owned->item().level - 1;
    pieces = owned->item().piece;
  }
  float spent = 0;
  ConfigEntity* upgrades = nullptr;
  if (!table.empty() && table != "-" && ConfigManager::TryGetConfig(table, upgrades) &&
      upgrades->hasItemUpgradeConfig()) {
    const auto& levels = upgrades->itemUpgradeConfig().levels;
    // One entry more than there are levels, because the limits start at 0: costs of 10, 20 and 30
    // give 0, 10, 30 and 60.
    pieceLimits_.assign(levels.size() + 1, 0);
    for (size_t i = 0; i < levels.size(); ++i) {
      pieceLimits_[i + 1] = pieceLimits_[i] + static_cast<float>(levels[i].requiredPieces);
      if (static_cast<int64_t>(i) < level) spent += static_cast<float>(levels[i].requiredPieces);
    }
  }
  const float now = static_cast<float>(pieces) + spent;
  // The owned pieces are taken to include this reward already, so the earlier total is found by
  // subtracting it.
  cumulativePieceBefore_ = now - static_cast<float>(std::trunc(record_->amount));
  OnPropertyChanged("PieceLimits");
  OnPropertyChanged("CumulativePieceBefore");
  cumulativePieceNow_ = now;
  OnPropertyChanged("CumulativePieceNow");
  // True when nothing is left after the subtraction, that is, when all the worker's pieces came
  // with this reward.
  isWorkerUpgraded_ = cumulativePieceBefore_ <= 0;
  OnPropertyChanged("IsWorkerUpgraded");
}

void RewardViewModel::AnimateContent() {
  if (!animateText) {
    amountNumber_ = target_;
    amount_ = NumberExtensions::FormatNumber(target_, "0.##");
    OnPropertyChanged("Amount");
    OnPropertyChanged("AmountNumber");
    return;
  }
  // The cell may be destroyed while the count runs, so the callback holds a Ref and tests it on
  // each step.
  engine::Ref<RewardViewModel> self(this);
  tween::Value(0, static_cast<float>(target_), kCountSeconds, [self](float counter) {
    if (self) self->ShowCount(counter);
  });
}

void RewardViewModel::ShowCount(double counter) {
  amount_ = NumberExtensions::FormatNumber(std::floor(counter), "0.##");
  amountNumber_ = counter;
  OnPropertyChanged("Amount");
  OnPropertyChanged("AmountNumber");
}

// Doubles the shown amount only; the record keeps its own. When animated, the count starts again
// from 0.
void RewardViewModel::Double() {
  target_ *= 2;
  AnimateContent();
}

void RewardViewModel::Collect() {
  // After Destroy there is no record, and collecting does nothing.
  if (record_) ReleaseFlights(*record_, gameObject()->position());
}

void RewardViewModel::ReleaseFlights(const RewardData& entry, engine::Vec3 origin) {
  auto* module = UIManager::GetInstance() ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
  if (module == nullptr) return;
  auto* cameras = UIManager::GetModule<UICameraModule>();
  engine::Camera* camera = cameras != nullptr ? cameras->camera.get() : nullptr;
  engine::Random& random = engine::Engine::Current().random();
  bool first = true;
  for (const auto& flight : entry.flyingObjects) {
    if (!flight) continue;
    engine::Vec3 start = origin;
    if (!first) {
      float x = 0;
      float y = 0;
      // Draws points in a square until one falls inside the unit circle, which spreads them evenly
      // over the disc. (0.8, 0.8) gives 1.28 and is drawn again; (0.6, 0.6) gives 0.72 and becomes
      // an offset of 0.18 each way.
      do {
        x = random.Range(-1.0f, 1.0f);
        y = random.Range(-1.0f, 1.0f);
      } while (x * x + y * y > 1);
      start = origin + engine::Vec3{kSpread * x, kSpread * y, 0};
    }
    // Reached only for a real flight, so null entries ahead of it do not use up the place at the
    // origin.
    first = false;
    // The start has to be set before the flight is resumed. Without a camera the flight keeps the
    // start position it was prepared with.
    if (camera != nullptr) flight->startViewportPosition = camera->WorldToViewportPoint(start);
    module->ResumeFlyingObject(flight);
  }
}

void RewardViewModel::Destroy() {
  itemData_ = std::monostate{};
  itemDataObject_.reset();
  id_.clear();
  rewardType_ = Type::Currency;
  record_.reset();
}
