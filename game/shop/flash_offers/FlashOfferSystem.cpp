#include "game/shop/flash_offers/FlashOfferSystem.h"

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/shop/flash_offers/flash_offers.ecs.h"
#include "platform/entities/Group.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

constexpr const char* kRewardPopup = "reward_popup";
constexpr const char* kFlashOfferPopup = "flash_offer_popup";

}  // namespace

void FlashOfferSystem::Initialize() {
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
  // At most one offer is pending; the popup reads it from its entity.
  if (contexts_.meta().GetGroup(MetaMatcher::FlashOffer()).count() == 0) return;
  UIControlModule* control = UIManager::GetInstance() ? UIManager::GetModule<UIControlModule>() : nullptr;
  if (control != nullptr) control->ShowPopup(kFlashOfferPopup, {});
}
