#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/utils/OrderedMap.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/frames/UIPanel.h"

class MetaEntity;

// One reward milestone of the island goal.
struct IslandProgressionMarker {
  int32_t amount = 0;
  bool completed = false;
  bool last = false;
};

// The island goal's bar: one marker per reward milestone, completed as the
// goal's materials are collected into the warehouse.
class IslandLevelPanel final : public UIPanel<>, public IWarehouseListener {
  ENGINE_REFLECT(IslandLevelPanel)
  ~IslandLevelPanel() override;
  void OnWarehouse(MetaEntity* entity, const OrderedMap<std::string, int32_t>& plants) override;

  // A marker per amount that is not 0; the array's final element is the last.
  static std::vector<IslandProgressionMarker> Markers(const std::vector<int32_t>& amounts);
  // The furthest completed marker: -1 and below complete none. Without a
  // collect goal (goal 0) the first one counts.
  static int32_t CurrentIndex(size_t markers, double collected, double goal, bool hasGoal);
  // Marks the markers up to `index` completed.
  static void Complete(std::vector<IslandProgressionMarker>& markers, int32_t index);

  const std::vector<IslandProgressionMarker>& RewardProgressionMarkers() const { return markers_; }
  // The markers as the list binder takes them.
  BindingValue::List RewardProgression() const;

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  int32_t CurrentIndex() const;
  void Refresh();

  std::vector<IslandProgressionMarker> markers_;
  entities::EntityHandle<MetaEntity> warehouse_;
};

// One marker's widget.
class IslandProgressionViewModel final : public ViewModelBase {
  ENGINE_REFLECT(IslandProgressionViewModel)
  using ViewModelBase::Initialize;
  void Initialize(const IslandProgressionMarker& marker);
  // A list of three values: amount, completed, last.
  void Initialize(const BindingValue& arg) override;

  const std::string& Amount() const { return amount_; }
  bool IsCompleted() const { return isCompleted_; }
  bool IsLast() const { return isLast_; }

 private:
  std::string amount_;
  bool isCompleted_ = false;
  bool isLast_ = false;
};
