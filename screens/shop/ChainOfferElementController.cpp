/*
 * Runs one card of a chain offer: it resolves a chain id and step index to a product, points an
 * arrow at the next card, slides the card when the chain advances, and buys or claims the product.
 * Initialize comes first, since it settles the product id and the free flag that Purchase relies
 * on; UpdateArrow then decides the lock, which is on until that call. After a purchase the popup
 * calls MoveTo and, once the slide is over, UpdateArrow again. The animations hold references they
 * test on each step, because a card can vanish midway.
 */
#include "screens/shop/ChainOfferElementController.h"

#include <limits>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/store/StoreHandlerService.h"
#include "game/shop/store/StorePrices.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "save/PurchasedProductsExtensions.h"
#include "save/SaveService.h"
#include "services/ads/AdsHandlerService.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr int32_t kNoPaidStep = 99999;
constexpr float kArrowSeconds = 0.1f;
constexpr float kMoveSeconds = 0.3f;
constexpr float kMoveStagger = 0.2f;
constexpr float kFadeSeconds = 0.2f;

// The result points into the config entity and is null for an unknown id or one without a chain
// config, so it is used at once and not kept.
const std::vector<std::string>* StepsOf(const std::string& chainId) {
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(chainId, config) || !config->hasChainOffersConfig()) return nullptr;
  return &config->chainOffersConfig().shopProductIds;
}

// Uninitialized services, a null handler and an out_of_range thrown by the lookup all count as no,
// which keeps the icon hidden.
bool InterstitialsMayShow() {
  if (!GameServices::IsInitialized()) return false;
  try {
    AdsHandlerService* ads = GameServices::AdsHandler();
    return ads != nullptr && ads->CanShowInterstitial();
  } catch (const std::out_of_range&) {
    return false;
  }
}

}  // namespace

const engine::FieldTable<ChainOfferElementController>& ChainOfferElementController::Fields() {
  using T = ChainOfferElementController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("removeAdsIcon", &T::removeAdsIcon)
                                                 .Field("leftArrow", &T::leftArrow)
                                                 .Field("rightArrow", &T::rightArrow)
                                                 .Field("topArrow", &T::topArrow)
                                                 .Field("bottomArrow", &T::bottomArrow)
                                                 .Field("canvasGroup", &T::canvasGroup)
                                                 .Field("productViews", &T::productViews)
                                                 .Property<const std::string&>("ShopProductId", &T::ShopProductId)
                                                 .Property("IsLocked", &T::IsLocked)
                                                 .Property("IsFree", &T::IsFree)
                                                 .Method("Purchase", &T::Purchase);
  return table;
}

// Ids without a config are passed over like free steps. For free, free, paid, free the result is
// 2.
int32_t ChainOfferElementController::FirstPaidIndex(const std::vector<std::string>& shopProductIds) {
  for (size_t i = 0; i < shopProductIds.size(); ++i) {
    ConfigEntity* product = nullptr;
    if (ConfigManager::TryGetConfig(shopProductIds[i], product) && product->hasIAPConfig())
      return static_cast<int32_t>(i);
  }
  return kNoPaidStep;
}

void ChainOfferElementController::Initialize(const std::string& chainId, int32_t index) {
  offerId_ = chainId;
  index_ = index;
  // Switched off at once, without the shrinking animation, so the card starts clean and
  // UpdateArrow can raise just the arrow it needs.
  for (engine::GameObject* arrow : {leftArrow.get(), rightArrow.get(), topArrow.get(), bottomArrow.get()})
    if (arrow != nullptr) arrow->SetActive(false);
  const std::vector<std::string>* steps = StepsOf(chainId);
  // An index outside the chain leaves the id empty, and Purchase refuses an empty id.
  shopProductId_ = steps != nullptr && index >= 0 && static_cast<size_t>(index) < steps->size()
                       ? (*steps)[static_cast<size_t>(index)]
                       : std::string();
  ConfigEntity* product = nullptr;
  // A product that cannot be found also counts as free; ClaimFree looks it up again and stops
  // there, so nothing is given out.
  isFree_ = !ConfigManager::TryGetConfig(shopProductId_, product) || !product->hasIAPConfig();
  OnPropertyChanged("ShopProductId");
  OnPropertyChanged("IsFree");
  for (const auto& view : productViews)
    if (view) view->Initialize(BindingValue(shopProductId_));
  if (removeAdsIcon) {
    const int32_t firstPaid = steps != nullptr ? FirstPaidIndex(*steps) : kNoPaidStep;
    // Only the first paid step of the chain carries the icon, and only while interstitials may
    // show. With no paid step the sentinel 99999 matches no real index.
    removeAdsIcon->SetActive(index == firstPaid && InterstitialsMayShow());
  }
}

void ChainOfferElementController::Destroy() {
  for (const auto& view : productViews)
    if (view) view->Destroy();
  // Animations still running on the card must not outlive its use in the list.
  tween::Kill(gameObject());
}

// Expects the arrows to be hidden already, as it raises the right one but lowers none. Going from
// (0, 0) to (200, 0) shows the right arrow, and from (200, 0) to (200, -100) the bottom one, since
// y grows upwards. The last card shows none.
void ChainOfferElementController::UpdateArrow(engine::Vec2 position, engine::Vec2 nextPosition, int32_t gridIndex,
                                              bool isLast) {
  if (!isLast) {
    if (nextPosition.x < position.x) ShowArrow(leftArrow.get());
    if (nextPosition.x > position.x) ShowArrow(rightArrow.get());
    if (nextPosition.y < position.y) ShowArrow(bottomArrow.get());
    if (nextPosition.y > position.y) ShowArrow(topArrow.get());
  }
  if (canvasGroup) {
    canvasGroup->SetInteractable(gridIndex == 0);
    canvasGroup->SetBlocksRaycasts(gridIndex == 0);
  }
  // Kept apart from the canvas group, so Purchase still refuses a locked card when no group is
  // assigned.
  isLocked_ = gridIndex != 0;
  OnPropertyChanged("IsLocked");
}

void ChainOfferElementController::MoveTo(engine::Vec2 position, int32_t gridIndex, bool isLast,
                                         tween::Sequence& sequence) {
  // The arrows take 0.1 seconds to shrink, less than the 0.3 of the slide, so they are inactive
  // again before UpdateArrow runs; ShowArrow would ignore one that is still active.
  HideArrows();
  ui::RectTransform* rect = ui::RectTransform::Of(*gameObject());
  if (rect == nullptr) return;
  // The card at grid index 3 starts after 0.6 seconds and arrives at 0.9. All slides are inserted
  // at time 0, so this delay alone makes the wave.
  const float delay = static_cast<float>(gridIndex) * kMoveStagger;
  const engine::Vec2 from = rect->anchoredPosition();
  engine::Ref<ui::RectTransform> moved(rect);
  // OutBack runs past the target before settling, so t can exceed 1 and the formula then carries
  // the card slightly beyond its cell.
  sequence.Insert(0, tween::Value(0, 1, kMoveSeconds,
                                  [moved, from, position](float t) {
                                    if (ui::RectTransform* r = moved.get())
                                      r->SetAnchoredPosition(from + (position - from) * t);
                                  })
                         .SetEase(tween::Ease::OutBack)
                         .SetDelay(delay)
                         .SetLink(gameObject()));
  if (isLast && canvasGroup) {
    engine::Ref<ui::CanvasGroup> group = canvasGroup;
    // Made invisible right away; otherwise the card would be seen at full strength during its
    // delay and then blink out.
    group->SetAlpha(0);
    sequence.Insert(0, tween::Value(0, 1, kFadeSeconds,
                                    [group](float alpha) {
                                      if (ui::CanvasGroup* g = group.get()) g->SetAlpha(alpha);
                                    })
                           .SetDelay(delay)
                           .SetLink(gameObject()));
  }
}

void ChainOfferElementController::ShowArrow(engine::GameObject* arrow) {
  // An arrow that is already up is left alone, so its growth is not restarted from zero.
  if (arrow == nullptr || arrow->activeSelf()) return;
  arrow->SetActive(true);
  arrow->SetLocalScale({0, 0, 1});
  tween::Scale(arrow, engine::Vec3::One(), kArrowSeconds);
}

void ChainOfferElementController::HideArrow(engine::GameObject* arrow) {
  if (arrow == nullptr || !arrow->activeSelf()) return;
  engine::Ref<engine::GameObject> hidden(arrow);
  // The arrow stays active while it shrinks and is switched off only at the end. The reference is
  // tested then, as the card may be gone.
  tween::Scale(arrow, {0, 0, 1}, kArrowSeconds).OnComplete([hidden] {
    if (engine::GameObject* a = hidden.get()) a->SetActive(false);
  });
}

void ChainOfferElementController::HideArrows() {
  for (engine::GameObject* arrow : {leftArrow.get(), rightArrow.get(), topArrow.get(), bottomArrow.get()})
    HideArrow(arrow);
}

void ChainOfferElementController::Purchase() {
  if (isLocked_ || shopProductId_.empty()) return;
  // Without a store handler the tap on a paid step does nothing. The step is recorded here only on
  // the free path.
  if (!isFree_) {
    if (StoreHandlerService* handler = StorePrices::FindStoreHandler()) handler->Purchase(shopProductId_);
    return;
  }
  ClaimFree();
}

void ChainOfferElementController::ClaimFree() {
  ConfigEntity* product = nullptr;
  if (!ConfigManager::TryGetConfig(shopProductId_, product) || !product->hasShopProductConfig()) return;
  int32_t remaining = 0;
  // Checked before anything is written, so a refused claim leaves the record, the content and the
  // save untouched.
  if (!ShopExtensions::CanPurchaseProduct(*product, remaining)) return;
  FunctionData data;
  data.source = "chain_offer";
  data.item = shopProductId_;
  // The record first: the content moves the chain on, which may drop this row.
  PurchasedProductsExtensions::AddPurchasedProduct(Contexts::sharedInstance().meta(), shopProductId_,
                                                   ShopExtensions::UtcNow());
  const std::string chestId = product->shopProductConfig().rewardChestId;
  // This card may be gone once the content has run, so everything from here on uses local
  // variables and no members.
  for (const auto& function : product->shopProductConfig().contentFunctions)
    if (function != nullptr) function->Execute(&data);
  if (GameServices::IsInitialized()) {
    try {
      // Saving comes after both the record and the content, so the save cannot hold one without
      // the other. A failed service lookup is swallowed, and the player still sees the rewards.
      if (SaveService* save = GameServices::Save()) save->SaveAll();
    } catch (const std::out_of_range&) {
    }
  }
  UIHelper::ShowRewardPopup(chestId, {&data});
}
