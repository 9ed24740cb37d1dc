/*
 * Shows progress toward the island's collect goal as a row of reward markers. On appearing, the
 * panel reads the milestone amounts from the level's reward script, builds the markers and
 * subscribes to the warehouse entity. Each warehouse change leads to Refresh, which recomputes the
 * furthest reached marker and announces the list again. Each marker travels as a plain three-value
 * list, which IslandProgressionViewModel unpacks for its widget.
 */
#include "screens/island/IslandLevelPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/CheckedCast.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"

namespace {

// The milestones of the loaded world's level: the first free reward whose
// script, run as a preview, names its amounts.
std::vector<int32_t> RewardAmounts() {
  GameContext& game = Contexts::sharedInstance().game();
  ConfigEntity* level = nullptr;
  // Without a loaded world or a level config the result is empty, and the panel simply has no
  // markers.
  if (!game.hasWorld() || !ConfigManager::TryGetConfig(game.world().id, level) || !level->hasLevelConfig()) return {};
  for (const auto& [rewardId, weight] : level->levelConfig().freeRewards) {
    ConfigEntity* reward = nullptr;
    if (!ConfigManager::TryGetConfig(rewardId, reward) || !reward->hasLevelRewards()) continue;
    const auto& function = reward->levelRewards().rewardFunction;
    if (!function) continue;
    FunctionData data;
    // Marks the run as a preview, since only the amounts are wanted here.
    data.isSandbox = true;
    function->Execute(&data);
    std::vector<int32_t> amounts;
    // A reward that returns no amounts is passed over and the next one is tried.
    if (data.GetReturnData("amounts", amounts)) return amounts;
  }
  return {};
}

}  // namespace

const engine::FieldTable<IslandLevelPanel>& IslandLevelPanel::Fields() {
  using T = IslandLevelPanel;
  // Makes the base table's Add callable here, so that a hand-built entry can describe a list of
  // lists.
  struct Table : engine::FieldTable<T> {
    using engine::FieldTable<T>::Add;
  };
  static const Table table = [] {
    Table t;
    t.Inherit(UIPanel<>::Fields());
    // A list of (amount, completed, last) lists, one per marker.
    engine::FieldInfo markers;
    markers.name = "RewardProgression";
    markers.kind = engine::FieldKind::List;
    markers.elementKind = engine::FieldKind::List;
    markers.readOnly = true;
    // The list is built anew on each read, so a binder sees changes only after Refresh announces
    // them.
    markers.get = [](const void* self) { return BindingValue(static_cast<const T*>(self)->RewardProgression()); };
    t.Add(std::move(markers));
    return t;
  }();
  return table;
}

// The warehouse entity holds a pointer to this panel as its listener, so the panel must leave it
// before it is destroyed, even if it never disappeared in the normal way.
IslandLevelPanel::~IslandLevelPanel() { OnBeforeDisappear(); }

std::vector<IslandProgressionMarker> IslandLevelPanel::Markers(const std::vector<int32_t>& amounts) {
  std::vector<IslandProgressionMarker> markers;
  // Zero amounts get no marker, but the last flag goes by the position in the full array: {10, 0,
  // 30} gives 10 and 30, with 30 marked last.
  for (size_t i = 0; i < amounts.size(); ++i)
    if (amounts[i] != 0) markers.push_back({amounts[i], false, i + 1 == amounts.size()});
  return markers;
}

int32_t IslandLevelPanel::CurrentIndex(size_t markers, double collected, double goal, bool hasGoal) {
  if (!hasGoal) return 0;
  const auto n = static_cast<int32_t>(markers);
  // Returning early also avoids a division by zero below.
  if (goal <= 0) return n - 1;  // nothing to collect: the goal is met
  // Markers are spread evenly over the goal, whatever their amounts. With 4 markers and a goal of
  // 100, 50 collected gives 2 - 1 = 1, so the first two are complete; 20 gives -1 and none; 500 is
  // capped at 3, the last.
  return std::min(n - 1, CheckedCast<int32_t>(std::floor(collected / goal * n)) - 1);
}

void IslandLevelPanel::Complete(std::vector<IslandProgressionMarker>& markers, int32_t index) {
  // Sets every flag in both directions, so markers are cleared again when the warehouse stock
  // falls.
  for (size_t i = 0; i < markers.size(); ++i) markers[i].completed = static_cast<int32_t>(i) <= index;
}

int32_t IslandLevelPanel::CurrentIndex() const {
  Contexts& contexts = Contexts::sharedInstance();
  // Only the first goal entity counts, since the loop returns in its first pass.
  for (GameEntity* goal : contexts.game().GetGroup(GameMatcher::CollectMaterialWorldGoal()).GetEntities<GameEntity>()) {
    double collected = 0;
    if (contexts.meta().hasWarehouse()) {
      const auto& plants = contexts.meta().warehouse().plants;
      for (const std::string& id : goal->collectMaterialWorldGoal().materialIds)
        if (auto it = plants.find(id); it != plants.end()) collected += it->second;
    }
    return CurrentIndex(markers_.size(), collected, goal->collectMaterialWorldGoal().materialAmount, true);
  }
  return CurrentIndex(markers_.size(), 0, 0, false);
}

BindingValue::List IslandLevelPanel::RewardProgression() const {
  BindingValue::List out;
  // The order amount, completed, last is a contract with IslandProgressionViewModel::Initialize,
  // which reads the values by position and type.
  for (const IslandProgressionMarker& m : markers_)
    out.emplace_back(BindingValue::List{BindingValue(m.amount), BindingValue(m.completed), BindingValue(m.last)});
  return out;
}

void IslandLevelPanel::Refresh() {
  Complete(markers_, CurrentIndex());
  OnPropertyChanged("RewardProgression");
}

void IslandLevelPanel::OnBeforeAppear() {
  // The markers must exist before Refresh, because their number enters the index calculation.
  markers_ = Markers(RewardAmounts());
  Refresh();
  if (MetaEntity* warehouse = Contexts::sharedInstance().meta().warehouseEntity()) {
    warehouse->AddWarehouseListener(this);
    // A handle is kept instead of the pointer, so the later removal can tell whether the entity
    // still exists.
    warehouse_ = entities::EntityHandle<MetaEntity>(warehouse);
  }
}

void IslandLevelPanel::OnBeforeDisappear() {
  if (MetaEntity* warehouse = warehouse_.Get())
    if (warehouse->hasWarehouseListener()) warehouse->RemoveWarehouseListener(this);
  // After the reset a further call finds no entity, which lets the destructor repeat this step
  // harmlessly.
  warehouse_.Reset();
}

void IslandLevelPanel::OnWarehouse(MetaEntity*, const OrderedMap<std::string, int32_t>&) { Refresh(); }

const engine::FieldTable<IslandProgressionViewModel>& IslandProgressionViewModel::Fields() {
  using T = IslandProgressionViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("Amount", &T::Amount)
                                                 .Property<bool>("IsCompleted", &T::IsCompleted)
                                                 .Property<bool>("IsLast", &T::IsLast);
  return table;
}

void IslandProgressionViewModel::Initialize(const IslandProgressionMarker& marker) {
  amount_ = std::to_string(marker.amount);
  isCompleted_ = marker.completed;
  isLast_ = marker.last;
  OnPropertyChanged("Amount");
  OnPropertyChanged("IsCompleted");
  OnPropertyChanged("IsLast");
}

void IslandProgressionViewModel::Initialize(const BindingValue& arg) {
  const auto* list = arg.get<BindingValue::List>();
  // A value of another shape or with wrongly typed entries leaves the widget's earlier state in
  // place.
  if (!list || list->size() != 3) return;
  const auto* amount = (*list)[0].get<int32_t>();
  const auto* completed = (*list)[1].get<bool>();
  const auto* last = (*list)[2].get<bool>();
  if (amount && completed && last) Initialize(IslandProgressionMarker{*amount, *completed, *last});
}
