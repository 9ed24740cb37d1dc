/*
 * Fills the popup's pack objects with previews of the airdrop's products and counts down to its
 * end. A listener entity in the meta context reports timer changes to OnAnyAirdropTimer, which
 * refills the packs and closes the popup once the airdrop is over, while Update drives the
 * countdown from the clock. Previews come from running a product's content functions on a sandbox
 * record. Config and timer are looked up at each use and may be absent, which leaves the packs
 * hidden or the countdown ended.
 */
#include "screens/shop/AirdropPopup.h"

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/store/AirdropIAPViewModel.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/engine/GameObject.h"
#include "ui/utils/TimeHelper.h"

namespace {

constexpr const char* kSource = "airdrop_items";
constexpr int kTimeParts = 2;

const AirdropConfigComponent* Config() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasAirdropConfig() ? &config.airdropConfig() : nullptr;
}

const AirdropTimerComponent* Timer() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasAirdropTimer() ? &meta.airdropTimer() : nullptr;
}

// Null both for an empty slot and for an object without the view model, so callers need one test.
AirdropIAPViewModel* PackViewModel(const engine::Ref<engine::GameObject>& pack) {
  return pack ? pack->GetComponent<AirdropIAPViewModel>() : nullptr;
}

}  // namespace

const engine::FieldTable<AirdropPopup>& AirdropPopup::Fields() {
  using T = AirdropPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<>::Fields())
                                                 .Field("airdropBundles", &T::airdropBundles)
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Property<const std::string&>("DebugText", &T::DebugText)
                                                 .Property("EnableDebugText", &T::EnableDebugText)
                                                 .RaisedForCode("PackItems",
                                                                "tells a listener of the popup that a pack was filled; "
                                                                "the pack's own view model announces its items");
  return table;
}

// The listener entity holds a pointer to this popup; left alive, it would go on reporting timer
// changes to a destroyed object.
AirdropPopup::~AirdropPopup() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
}

void AirdropPopup::OnInitialized() {
  Listen();
  OnPropertyChanged("EnableDebugText");
}

void AirdropPopup::Listen() {
  // A live handle means the popup is already listening. This makes the call repeatable, and a
  // second entity would deliver each change twice.
  if (metaListener_.Get() != nullptr) return;
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyAirdropTimerListener(static_cast<IAnyAirdropTimerListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
}

void AirdropPopup::OnBeforeAppear() {
  // A reset of the meta entities since the popup was made took its listener.
  Listen();
  UpdatePackItems();
  UpdateRemainingTime();
}

// The result degrades in steps: an index outside the pool gives an empty bundle, a product without
// a shop config gives its id but no rewards, and only a complete product gives both.
AirdropPopup::airdropBundle AirdropPopup::GetRewards(int32_t packIndex) const {
  airdropBundle bundle;
  if (packIndex < 0 || static_cast<size_t>(packIndex) >= bundleIdList_.size()) return bundle;
  bundle.productId = bundleIdList_[static_cast<size_t>(packIndex)];
  ConfigEntity* product = nullptr;
  if (!ConfigManager::TryGetConfig(bundle.productId, product) || !product->hasShopProductConfig()) return bundle;
  FunctionData record;
  record.seed = packIndex;
  // Only the recorded outcome is wanted here, so the record is flagged before any content function
  // sees it.
  record.isSandbox = true;
  record.source = kSource;
  // The functions share one record, so the rewards read from it afterwards cover the product's
  // whole content.
  for (const auto& function : product->shopProductConfig().contentFunctions)
    if (function != nullptr) function->Execute(&record);
  bundle.rewards = RewardHelper::GetRewardData(&record).allRewards;
  return bundle;
}

void AirdropPopup::UpdatePackItems() {
  const AirdropConfigComponent* config = Config();
  const AirdropTimerComponent* timer = Timer();
  bundleIdList_ = config != nullptr ? config->airdropRewardProductIdPool : std::vector<std::string>{};
  const int32_t packs = config != nullptr ? config->airdropPackAmount : 0;
  // Indexed by slot like airdropBundles, not by product, so a slot finds its own old goods on the
  // next refill.
  packRewards_.resize(airdropBundles.size());
  int32_t filled = 0;
  // Slots and products advance separately: an empty reference uses up no product. With slots A,
  // empty, B, C, a pack amount of 2 and five products in the pool, A gets product 0, B gets
  // product 1 and C is switched off.
  for (size_t i = 0; i < airdropBundles.size(); ++i) {
    const engine::Ref<engine::GameObject>& pack = airdropBundles[i];
    if (!pack) continue;
    if (filled >= packs || static_cast<size_t>(filled) >= bundleIdList_.size()) {
      // The hidden pack keeps its entry in packRewards_, since its view model may still list those
      // goods.
      pack->SetActive(false);
      continue;
    }
    const airdropBundle bundle = GetRewards(filled);
    std::vector<std::unique_ptr<RewardValue>> cells;
    BindingValue::List items;
    for (const auto& reward : bundle.rewards) {
      auto cell = std::make_unique<RewardValue>();
      cell->reward = reward;
      // The item refers to the heap object, so moving its owner into cells, and later into
      // packRewards_, leaves the reference valid.
      items.push_back(BindingValue(engine::Ref<engine::Object>(cell.get())));
      cells.push_back(std::move(cell));
    }
    if (AirdropIAPViewModel* viewModel = PackViewModel(pack)) {
      viewModel->SetPackInfo(filled, timer != nullptr ? timer->seed : 0);
      viewModel->Initialize(BindingValue(bundle.productId));
      viewModel->SetPackItems(std::move(items));
    }
    // The old cells go only once the pack no longer lists them.
    packRewards_[i] = std::move(cells);
    pack->SetActive(true);
    OnPropertyChanged("PackItems");
    ++filled;
  }
}

void AirdropPopup::UpdateRemainingTime() {
  const AirdropTimerComponent* timer = Timer();
  const DateTime now = ShopExtensions::UtcNow();
  lastDate_ = now;
  // A missing timer or end time counts as zero seconds left, which reads "Ended!" just as anything
  // under one second does.
  const double seconds = timer != nullptr && timer->endTime ? timer->endTime->SecondsSince(now) : 0;
  // Fixed English, as the airdrop's other labels.
  remainingTime_ = seconds < 1 ? "Ended!" : "Restarting in " + TimeHelper::FormatTimeChars(seconds, true, kTimeParts);
  OnPropertyChanged("RemainingTime");
}

void AirdropPopup::Update() {
  const DateTime now = ShopExtensions::UtcNow();
  // Integer division cuts both times to whole seconds: 11.1 and 11.8 count as equal, 10.9 and 11.1
  // do not. The text is therefore rebuilt about once a second instead of on every frame.
  if (now.ticks / DateTime::kTicksPerSecond != lastDate_.ticks / DateTime::kTicksPerSecond) UpdateRemainingTime();
}

void AirdropPopup::OnAnyAirdropTimer(MetaEntity*, AirdropState, AirdropState currentState,
                                     const std::optional<DateTime>&, const std::optional<DateTime>&, int32_t,
                                     const std::optional<OrderedMap<int32_t, AirdropRewardCounter>>&) {
  // Changes missed while inactive are made up by OnBeforeAppear, which refills the packs before
  // the next showing.
  if (!IsActive()) return;
  UpdatePackItems();
  if (currentState == AirdropState::OccurenceEnded || currentState == AirdropState::EventExpired) Close();
}

void AirdropPopup::OnFocus() { gameObject()->SetActive(true); }

void AirdropPopup::OnFocusLost() { gameObject()->SetActive(false); }

// Each view model is initialized again by UpdatePackItems at the next appearance. packRewards_ is
// left filled, and its old goods are replaced then.
void AirdropPopup::OnAfterDisappear() {
  for (const auto& pack : airdropBundles)
    if (AirdropIAPViewModel* viewModel = PackViewModel(pack)) viewModel->Destroy();
}
