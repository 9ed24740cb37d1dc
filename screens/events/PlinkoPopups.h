#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/rewards/RewardHelper.h"
#include "framework/utils/DateTime.h"
#include "game/events/plinko/PlinkoUndoPopupProperties.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/EntityValue.h"
#include "ui/frames/UIPopup.h"
#include "ui/rewards/RewardViewModel.h"

class Contexts;
class RewardValue;

// Compiled once, in PlinkoPopups.cpp.
extern template class UIFrame<PlinkoUndoPopupProperties>;
extern template class UIPopup<PlinkoUndoPopupProperties>;

namespace PlinkoPopups {

inline constexpr const char* kEnterSource = "plinko_enter";
inline constexpr const char* kExtraBallSource = "plinko_out_of_balls";
inline constexpr const char* kUndoSource = "plinko_undo";

// What the stages the session's total reaches pay, previewed with the
// session's seed; `missing` (when given) the fewest points to the next
// stage not reached, the largest double when every stage is.
RewardHelper::RewardData ReachedRewards(Contexts& contexts, double* missing);
// One more ball for the session, counted as bought. False without a session.
bool AddExtraBall(Contexts& contexts);
// Takes the last ball back: the score it added, the ball, and the sinks as
// they were (a blocked sink comes back open). False, changing nothing, when
// there is nothing to undo; `onUndo` runs first otherwise.
bool Undo(Contexts& contexts, const std::function<void()>& onUndo);
// Asks the plinko systems to pay the reached stages and leave.
void Claim(Contexts& contexts);

}  // namespace PlinkoPopups

// The way into the plinko event: its time left, what its last stage pays this
// instance and the entry price.
class PlinkoEventPopup final : public UIPopup<>, public ICurrencyListener {
  ENGINE_REFLECT(PlinkoEventPopup)
  ~PlinkoEventPopup() override;

  MetaEntity* EventEntity() const { return eventEntity_.Get(); }
  EntityValue* EventEntityValue() const { return eventEntity_.Value(); }
  const std::string& RemainingTime() const { return remainingTime_; }
  const std::string& EntryCost() const { return entryCost_; }
  std::vector<RewardValue*> Rewards() const { return cells_.Values(); }

  // Pays the fee through the diamond rule (free entries enter at once).
  void Enter();
  void OnCurrency(MetaEntity*, double) override {}

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;
  void Update() override;

 private:
  void RefreshTime();
  void StopListening();

  BoundEntity eventEntity_;
  entities::EntityHandle<MetaEntity> currency_;
  RewardValues cells_;
  std::string remainingTime_, entryCost_;
  DateTime lastDate_;
};

// No ball left before the last stage: what is reached so far, the points
// still missing, and one more ball for diamonds.
class PlinkoOutOfBallsPopup final : public UIPopup<> {
  ENGINE_REFLECT(PlinkoOutOfBallsPopup)
  std::vector<RewardValue*> Rewards() const { return cells_.Values(); }
  const std::string& RequiredPoints() const { return requiredPoints_; }
  const std::string& ExtraBallCost() const { return extraBallCost_; }

  void Purchase();
  // Claims; the popup stays until the board is left.
  void Leave();

 protected:
  void OnBeforeAppear() override;

 private:
  RewardValues cells_;
  std::string requiredPoints_, extraBallCost_;
};

// Takes the last ball's result back for diamonds.
class PlinkoUndoPopup final : public UIPopup<PlinkoUndoPopupProperties> {
  ENGINE_REFLECT(PlinkoUndoPopup)
  const std::string& Points() const { return points_; }
  const std::string& Cost() const { return cost_; }
  bool IsSkelly() const { return isSkelly_; }

  void Undo();

 protected:
  void OnBeforeAppear() override;

 private:
  std::string points_, cost_;
  bool isSkelly_ = false;
};

// Every stage reached: all that the session pays.
class PlinkoCompletedPopup final : public UIPopup<> {
  ENGINE_REFLECT(PlinkoCompletedPopup)
  std::vector<RewardValue*> Rewards() const { return cells_.Values(); }

  void Leave();

 protected:
  void OnBeforeAppear() override;

 private:
  RewardValues cells_;
};
