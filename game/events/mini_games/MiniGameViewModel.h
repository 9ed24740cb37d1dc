#pragma once

#include <memory>
#include <string>

#include "framework/utils/DateTime.h"
#include "game/events/mini_games/MiniGameVisualData.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/EntityValue.h"
#include "ui/binding/ViewModelBase.h"

// The entry card of one mini-game event: its name, the tickets held against
// a round's cost, the rounds they pay for and the time left; entering needs
// a round's tickets and spends none.
class MiniGameViewModel final : public ViewModelBase, public ICurrencyListener {
  ENGINE_REFLECT(MiniGameViewModel)
  ~MiniGameViewModel() override;

  // The event's configuration id (a string); anything else leaves it empty.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& eventId);
  void Destroy() override;
  void OnCurrency(MetaEntity* entity, double amount) override;

  // Enters with a round's tickets, else opens the mini-game popup.
  void EnterMiniGame();

  const std::string& EventId() const { return eventId_; }
  const std::string& Title() const { return title_; }
  const std::string& Description() const { return description_; }
  MetaEntity* EventEntity() const { return event_.Get(); }
  EntityValue* EventEntityValue() const { return event_.Value(); }
  // The event's pictures, read from its `visualDataPath`; null without one.
  const std::shared_ptr<const MiniGameVisualData>& VisualData() const { return visualData_; }
  // Binders get the path, which a nested visual-data view model reads.
  const std::string& VisualDataPath() const { return visualDataPath_; }
  const std::string& CurrencyId() const { return currencyId_; }
  double CurrentCurrency() const { return current_; }
  double RequiredCurrency() const { return required_; }
  bool HasEnoughCurrency() const { return required_ > 0 && current_ >= required_; }
  int32_t AvailableGames() const;
  const std::string& RemainingTime() const { return remainingTime_; }

 protected:
  void Update() override;

 private:
  void UpdateStatus();
  void UpdateRemainingTime();

  std::string eventId_, title_, description_, visualDataPath_, currencyId_, remainingTime_;
  std::shared_ptr<const MiniGameVisualData> visualData_;
  BoundEntity event_;
  entities::EntityHandle<MetaEntity> currency_;
  double current_ = 0;
  double required_ = 0;
  int64_t lastSecond_ = -1;
};
