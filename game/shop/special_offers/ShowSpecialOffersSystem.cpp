/*
 * Opens special-offer popups at moments when the player is not busy, one offer at a time.
 * Initialize subscribes to ended tutorial flows, completed queue actions and closed popups, the
 * moments at which the game may have come to rest. ShowOffer checks that with IsResting, lets
 * ShowDueOffer pick an offer, then considers the invite popup and the rotating offer. What was
 * shown, and when, is kept in the player's stats, which decide whether an offer may come up again.
 * TearDown removes the subscriptions.
 */
#include "game/shop/special_offers/ShowSpecialOffersSystem.h"

#include <memory>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/LevelConstants.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/offer_rotation/offer_rotation.ecs.h"
#include "generated/game/shop/repeating_offers/repeating_offers.ecs.h"
#include "generated/game/shop/special_offers/special_offers.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/services/engagement/invites/invites.ecs.h"
#include "platform/entities/Group.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

constexpr const char* kInvitePopup = "invite_popup";
ActionQueueService* Queues() { return GameServices::IsInitialized() ? GameServices::ActionQueue() : nullptr; }

}  // namespace

void ShowSpecialOffersSystem::Initialize() {
  if (GameServices::IsInitialized()) {
    tutorial_ = GameServices::Tutorial();
    if (tutorial_ != nullptr) tutorial_->FlowEnded.Subscribe({this, &ShowSpecialOffersSystem::OnFlowEnded});
    if (ActionQueueService* queues = Queues()) {
      // The queues are remembered so that TearDown unsubscribes from the same objects without
      // asking the services again, and so that IsResting can query them. They stay null when there
      // are no services, hence the null checks elsewhere.
      defaultQueue_ = &queues->DefaultQueue();
      chapterQueue_ = &(*queues)[kChapterQueue];
      defaultQueue_->ActionCompleted.Subscribe({this, &ShowSpecialOffersSystem::OnActionCompleted});
      chapterQueue_->ActionCompleted.Subscribe({this, &ShowSpecialOffersSystem::OnActionCompleted});
    }
  }
  // This event is static and does not depend on the services, so it is subscribed in either case
  // and has its own flag for TearDown.
  UIPopupShortcutBase::OnPopupClose.Subscribe({this, &ShowSpecialOffersSystem::OnPopupClose});
  popupsSubscribed_ = true;
}

void ShowSpecialOffersSystem::TearDown() {
  // The services may be gone already at the game's end.
  if (!GameServices::IsDestroyed()) {
    if (tutorial_ != nullptr) tutorial_->FlowEnded.Unsubscribe({this, &ShowSpecialOffersSystem::OnFlowEnded});
    if (defaultQueue_ != nullptr)
      defaultQueue_->ActionCompleted.Unsubscribe({this, &ShowSpecialOffersSystem::OnActionCompleted});
    if (chapterQueue_ != nullptr)
      chapterQueue_->ActionCompleted.Unsubscribe({this, &ShowSpecialOffersSystem::OnActionCompleted});
  }
  // Cleared even when the services are gone, so no pointer to a destroyed service remains and a
  // second TearDown has nothing to unsubscribe.
  tutorial_ = nullptr;
  defaultQueue_ = chapterQueue_ = nullptr;
  if (popupsSubscribed_) UIPopupShortcutBase::OnPopupClose.Unsubscribe({this, &ShowSpecialOffersSystem::OnPopupClose});
  popupsSubscribed_ = false;
}

// Rest means no active tutorial, no pending change of game state, no open popup and no action in
// either queue, with the main world loaded. One failing condition is enough to hold offers back. A
// tutorial or queue that was never obtained does not block.
bool ShowSpecialOffersSystem::IsResting() const {
  if (tutorial_ != nullptr && tutorial_->IsTutorialActive()) return false;
  GameContext& game = contexts_.game();
  if (game.GetGroup(GameMatcher::ChangeGameState()).count() > 0) return false;
  if (UIPopupShortcutBase::HasActivePopup()) return false;
  if (defaultQueue_ != nullptr && defaultQueue_->HasAction()) return false;
  if (chapterQueue_ != nullptr && chapterQueue_->HasAction()) return false;
  return game.hasWorld() && game.world().id == LevelConstants::kMainWorld;
}

void ShowSpecialOffersSystem::ShowOffer() {
  MetaContext& meta = contexts_.meta();
  if (!IsResting() || !meta.hasStats()) return;
  // The due offer goes first because its id decides below whether the rotating offer may still
  // open in this pass.
  const std::optional<std::string> shown = ShowDueOffer();
  StatsData& stats = meta.stats().data;
  const ConfigContext& config = contexts_.config();
  const std::optional<int32_t> level = PlayerLevelExtensions::CurrentLevel(meta);
  // The level must equal the configured one, not merely reach it: with 5 configured, a player at
  // level 6 is not invited. The flag in the stats limits the invitation to one.
  if (config.hasInviteRewardConfig() && level && *level == config.inviteRewardConfig().autoShowLevel &&
      !stats.showedInvitePopupAfterLevelUp) {
    if (defaultQueue_ != nullptr) defaultQueue_->Push(std::make_unique<ShowPopupAction>(kInvitePopup, true, true));
    stats.showedInvitePopupAfterLevelUp = true;
  }
  // One offer a pass: with another just opened, the rotating offer waits for
  // the next rest; when it is the one that opened, it has been shown.
  if (stats.levelUpCount == 2)
    if (MetaEntity* rotating = meta.rotatingOfferEntity(); rotating != nullptr && rotating->hasUniqueId()) {
      const std::string& id = rotating->uniqueId().id;
      // Returning here leaves the level-up count at 2, so the rotating offer gets another chance.
      // If offer A opened and B is rotating, B waits; on a later pass with nothing due, B opens
      // and the count goes back to 0.
      if (shown && *shown != id) return;
      if (!shown)
        if (const ConfigEntity* product = ContextsExtensions::GetEntityWithUniqueId(contexts_.config(), id))
          Show(*product, false);
      stats.levelUpCount = 0;
    }
}

// Takes the first active product that qualifies, in the order the shop lists them, and returns its
// id, or nothing when none is due. An offer never seen qualifies at once; a seen one must be
// rotating or a repeating kind and have waited long enough.
std::optional<std::string> ShowSpecialOffersSystem::ShowDueOffer() {
  MetaContext& meta = contexts_.meta();
  StatsData& stats = meta.stats().data;
  const DateTime now = ShopExtensions::UtcNow();
  for (const ConfigEntity* product : ShopExtensions::GetActiveProducts(kTag)) {
    const std::string& id = product->uniqueId().id;
    auto& seen = stats.seenSpecialOffersPopups;
    if (std::find(seen.begin(), seen.end(), id) == seen.end()) {
      Show(*product, true);
      // Show has already stored the time of this showing; this list only remembers that the offer
      // was seen at all. The two are separate containers, so the reference is still valid after
      // Show.
      seen.push_back(id);
      return id;
    }
    const MetaEntity* live = ContextsExtensions::GetEntityWithUniqueId(meta, id);
    const bool rotating = live != nullptr && live->isRotatingOffer();
    const bool repeating = product->hasRepeatingOfferConfig();
    const bool onlyIfNotPurchased = repeating && product->repeatingOfferConfig().showOnlyIfNotPurchased;
    // Other offers are popped up once and not brought back by this method.
    if (!rotating && !onlyIfNotPurchased) continue;
    const auto last = stats.seenSpecialOffersPopupsRepeating.find(id);
    // The waiting time is measured from an earlier showing, so without a recorded time there is
    // nothing to measure and the offer is passed over.
    if (last == stats.seenSpecialOffersPopupsRepeating.end()) continue;
    // Either test suffices. A rotating offer is due on a new calendar day: shown at 23:50, it may
    // return at 00:10. A repeating one must have waited longer than its interval: with 3600
    // seconds, it is not due at exactly 3600 but is at 3601.
    if ((rotating && !now.IsSameDay(last->second)) ||
        (repeating && now.SecondsSince(last->second) > product->repeatingOfferConfig().repeatInterval)) {
      Show(*product, true);
      return id;
    }
  }
  return std::nullopt;
}

// An offer that names its own popup is opened through the control module; one that names none uses
// the common offer popup, told which product to present.
void ShowSpecialOffersSystem::Show(const ConfigEntity& product, bool record) {
  const std::string& id = product.uniqueId().id;
  const std::string popupId = product.hasSpecialOffer() ? product.specialOffer().popupId : std::string();
  Dbg::Log("Special offer \"" + id + "\" shown");
  if (popupId.empty()) {
    // The lambda captures a copy of the id, not the reference, so it does not depend on the
    // configuration entity.
    UIViews::Popup::Offer.Show([id](OfferPopupProperties& properties) { properties.id = id; });
  } else if (UIControlModule* control = UIManager::GetInstance() ? UIManager::GetModule<UIControlModule>() : nullptr) {
    control->ShowPopup(popupId, {});
  }
  // Restarts the wait that ShowDueOffer measures. The rotating offer opened from ShowOffer passes
  // false, which leaves its last recorded time as it was.
  if (record) contexts_.meta().stats().data.seenSpecialOffersPopupsRepeating[id] = ShopExtensions::UtcNow();
}
