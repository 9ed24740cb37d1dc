/*
 * Opens the flash offer popup for the pending offer whenever the reward popup closes between
 * Initialize and TearDown; other popups and an empty FlashOffer group are ignored.
 */
#include "game/shop/flash_offers/FlashOfferSystem.h"

#include <vector>

#include "ecs/Contexts.h"
#include "game/shop/flash_offers/FlashOfferPopupProperties.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/shop/flash_offers/flash_offers.ecs.h"
#include "platform/entities/Group.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr const char* kRewardPopup = "reward_popup";

}  // namespace

void FlashOfferSystem::Initialize() {
  // A repeated Initialize must not subscribe again, or one close could show the offer twice.
  if (subscribed_) return;
  UIPopupShortcutBase::OnPopupClose.Subscribe({this, &FlashOfferSystem::OnPopupClose});
  subscribed_ = true;
}

void FlashOfferSystem::TearDown() {
  if (!subscribed_) return;
  UIPopupShortcutBase::OnPopupClose.Unsubscribe({this, &FlashOfferSystem::OnPopupClose});
  subscribed_ = false;
}

void FlashOfferSystem::OnPopupClose(const std::string& popupId) {
  if (popupId != kRewardPopup) return;
  // At most one offer is pending; the popup shows that one.
  std::vector<MetaEntity*> pending;
  contexts_.meta().GetGroup(MetaMatcher::FlashOffer()).GetEntities<MetaEntity>(pending);
  if (pending.empty()) return;
  // The callback captures its own handle to the entity, so it needs neither the local vector nor
  // this system.
  const entities::EntityHandle<MetaEntity> offer(pending.front());
  UIViews::Popup::FlashOffer.Show([offer](FlashOfferPopupProperties& properties) { properties.entity = offer; });
}
