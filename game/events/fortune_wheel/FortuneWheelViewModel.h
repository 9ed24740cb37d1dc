#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "generated/MetaEntity.h"
#include "generated/game/events/fortune_wheel/fortune_wheel.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class FunctionData;

// The wheel's button: whether a free spin waits; and the spins themselves,
// which the wheel's popup starts.
class FortuneWheelViewModel final : public ViewModelBase, public IAnyFortuneWheelListener {
  ENGINE_REFLECT(FortuneWheelViewModel)
  enum class SpinKind : int32_t { Free = 0, Ad = 1, Paid = 2 };
  static constexpr const char* kShopSource = "fortune_wheel";
  // Full turns the wheel makes before it stops on its slice.
  static constexpr int32_t kTurns = 30;

  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool HasFree() const { return hasFree_; }
  void OpenPopup();

  // Spends a free or advert spin and pays a drawn slice at once; none when
  // no such spin is left.
  static std::optional<int32_t> Spin(SpinKind kind);
  // The same, keeping what the slice gave in `record`.
  static std::optional<int32_t> Spin(SpinKind kind, FunctionData& record);
  // A paid spin asks through the purchase confirmation first and checks the
  // price only then: short of it the shop opens. `onSpin` hears the slice.
  static void SpinPaid(std::function<void(int32_t)> onSpin);
  static void SpinPaid(std::function<void(int32_t, const FunctionData&)> onSpin);
  // The wheel's rotation in degrees when it stops on `slice` of `count`.
  static float SpinAngle(int32_t count, int32_t slice);

  void OnAnyFortuneWheel(MetaEntity* entity, int32_t freeCounter, int32_t rewardedCounter,
                         const std::optional<DateTime>& nextResetDate) override;

 private:
  void Refresh();

  entities::EntityHandle<MetaEntity> listener_;
  bool hasFree_ = false;
};
