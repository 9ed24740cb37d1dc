/*
 * Keeps the wheel button's free-spin flag in step with the meta context and runs the spins that
 * the popup asks for. The flag is refreshed on initialisation and on each wheel change heard
 * through a listener entity that this view model creates and destroys itself. The spins are static
 * and share no state with the button: free and advert spins take from the wheel's counters, paid
 * ones go through the purchase confirmation, and both end in the same draw, which pays before the
 * slice is returned to the caller.
 */
#include "game/events/fortune_wheel/FortuneWheelViewModel.h"

#include <string>
#include <utility>

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "platform/engine/Engine.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr const char* kTitleTerm = "UI/shop_confirmation/title/fortune_wheel";
constexpr const char* kDescriptionTerm = "UI/shop_confirmation/desc/fortune_wheel";
// The item the economy's spend records name a paid spin by.
constexpr const char* kPaidSpinItem = "paid_spin";

// Null while no wheel config is loaded, so callers must test the pointer before reading prices or
// rewards.
const FortuneWheelConfigComponent* Config() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasFortuneWheelConfig() ? &config.fortuneWheelConfig() : nullptr;
}

// Draws a slice and pays it now, so closing the popup mid-spin loses nothing;
// `record` keeps what the slice's script gave.
std::optional<int32_t> PaySlice(FunctionData& record) {
  const FortuneWheelConfigComponent* config = Config();
  if (config == nullptr || config->rewardsList.empty()) return std::nullopt;
  const auto count = static_cast<int32_t>(config->rewardsList.size());
  // The upper bound is exclusive, so the draw is a valid index: with 8 rewards it gives 0 to 7,
  // each slice equally likely.
  const int32_t slice = engine::Engine::Current().random().Range(0, count);
  record.source = "fortune_wheel";
  record.item = std::to_string(slice);
  // An entry without a script pays nothing, yet its slice is still returned so the wheel has
  // somewhere to stop.
  if (const auto& reward = config->rewardsList[static_cast<size_t>(slice)]) reward->Execute(&record);
  return slice;
}

}  // namespace

const engine::FieldTable<FortuneWheelViewModel>& FortuneWheelViewModel::Fields() {
  using T = FortuneWheelViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("HasFree", &T::HasFree)
                                                 .Method("OpenPopup", &T::OpenPopup);
  return table;
}

void FortuneWheelViewModel::Initialize(const BindingValue&) {
  Refresh();
  // A second Initialize only refreshes the flag; without this test it would register another
  // listener entity and lose the handle to the first.
  if (!listener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyFortuneWheelListener(static_cast<IAnyFortuneWheelListener*>(this));
    listener_ = entities::EntityHandle<MetaEntity>(listener);
  }
}

void FortuneWheelViewModel::Destroy() {
  // The listener entity holds a raw pointer to this object, so it has to go before the view model
  // does. The handle is then reset, which lets a later Initialize register again.
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void FortuneWheelViewModel::OpenPopup() { UIViews::Popup::FortuneWheel.Show(); }

void FortuneWheelViewModel::Refresh() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  hasFree_ = meta.hasFortuneWheel() && meta.fortuneWheel().freeCounter > 0;
  OnPropertyChanged("HasFree");
}

void FortuneWheelViewModel::OnAnyFortuneWheel(MetaEntity*, int32_t, int32_t, const std::optional<DateTime>&) {
  Refresh();
}

std::optional<int32_t> FortuneWheelViewModel::Spin(SpinKind kind) {
  FunctionData record;
  return Spin(kind, record);
}

// Paid is refused here because it has no counter to take from; it belongs to SpinPaid.
std::optional<int32_t> FortuneWheelViewModel::Spin(SpinKind kind, FunctionData& record) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasFortuneWheel() || kind == SpinKind::Paid) return std::nullopt;
  // This is a copy, and the counter below refers into it. Nothing reaches the context until
  // ReplaceFortuneWheel writes all three values back, which is also what tells listeners such as
  // the button.
  FortuneWheelComponent wheel = meta.fortuneWheel();
  int32_t& counter = kind == SpinKind::Free ? wheel.freeCounter : wheel.rewardedCounter;
  if (counter <= 0) return std::nullopt;
  --counter;
  meta.ReplaceFortuneWheel(wheel.freeCounter, wheel.rewardedCounter, wheel.nextResetDate);
  return PaySlice(record);
}

void FortuneWheelViewModel::SpinPaid(std::function<void(int32_t)> onSpin) {
  // Wraps the callback to drop the record. The wrapper itself is never empty, so an empty callback
  // has to be tested inside it.
  SpinPaid([onSpin = std::move(onSpin)](int32_t slice, const FunctionData&) {
    if (onSpin) onSpin(slice);
  });
}

void FortuneWheelViewModel::SpinPaid(std::function<void(int32_t, const FunctionData&)> onSpin) {
  const FortuneWheelConfigComponent* config = Config();
  if (config == nullptr) return;
  const std::string currency = config->paidCurrency;
  const double price = config->paidCurrencyAmount;
  ShopExtensions::ConfirmPurchase(
      [&](ShopConfirmationPopupProperties& confirmation) {
        confirmation.name = UIHelper::Translate(kTitleTerm);
        confirmation.description = UIHelper::Translate(kDescriptionTerm);
        confirmation.costCurrency = currency;
        confirmation.costAmount = price;
      },
      [currency, price, onSpin = std::move(onSpin)] {
        // Runs on confirmation, possibly long after the popup opened, so the balance is checked
        // now, against the currency and price captured when the question was asked.
        MetaContext& meta = Contexts::sharedInstance().meta();
        if (!CurrencyExtensions::CanAfford(meta, currency, price)) {
          FlyingObjectHelper::NotEnoughCurrencyFlyingText(currency, {});
          ShopExtensions::OpenShopPopupByCurrency(kShopSource, currency);
          return;
        }
        CurrencyExtensions::SpendCurrency(meta, currency, price, CurrencyEventData{"fortune_wheel", kPaidSpinItem});
        FunctionData record;
        if (std::optional<int32_t> slice = PaySlice(record); slice && onSpin) onSpin(*slice, record);
      });
}

// The whole turns are negative and the slice's share is added back: slice 2 of 8 gives -10800 + 90
// = -10710 degrees, which leaves the wheel resting at 90. A count of zero or less gives 0 and
// avoids the division.
float FortuneWheelViewModel::SpinAngle(int32_t count, int32_t slice) {
  if (count <= 0) return 0;
  return static_cast<float>(-360 * kTurns) + 360.f * static_cast<float>(slice) / static_cast<float>(count);
}
