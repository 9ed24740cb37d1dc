/*
 * Gives the rest of the game free functions over the invite service, so callers need not handle a
 * missing locator or service themselves. Service looks the service up anew on each call, and the
 * developer commands go through Concrete, because they need methods that the concrete class has.
 */
#include "services/engagement/invites/InviteHelper.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "generated/ConfigContext.h"
#include "generated/services/engagement/invites/invites.ecs.h"
#include "services/engagement/invites/IInviteAdapter.h"
#include "services/engagement/invites/IInviteService.h"
#include "services/engagement/invites/InviteService.h"
#include "ui/registry/UIViews.h"

namespace InviteHelper {

namespace {

// A dynamic_cast of null gives null, so a missing service and one of another type end the same
// way.
InviteService* Concrete() { return dynamic_cast<InviteService*>(Service()); }

}  // namespace

IInviteService* Service() {
  ServiceLocator* locator = GameServices::GetLocator();
  if (locator == nullptr) return nullptr;
  try {
    // A lookup that throws out_of_range becomes null, which leaves callers a single case to check.
    return locator->GetService<IInviteService>();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

// With rewards at 1, 3 and 5, a total of 3 and only 1 claimed, the entry 3 gives true; once 3 is
// claimed too, 5 is above the total and the result is false.
bool HasUnclaimedInviteReward(const IInviteService* invites) {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!invites || !config.hasInviteRewardConfig()) return false;
  const int64_t total = invites->TotalInviteCount();
  for (const auto& [count, rewards] : config.inviteRewardConfig().inviteRewardPoolDict)
    if (count <= total && !invites->IsRewardClaimed(count)) return true;
  return false;
}

int32_t LargestRewardedCount() {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasInviteRewardConfig()) return 0;
  // Starting at 0 makes an empty pool answer the same as a missing configuration.
  int32_t largest = 0;
  for (const auto& [count, rewards] : config.inviteRewardConfig().inviteRewardPoolDict)
    largest = std::max(largest, count);
  return largest;
}

void OpenInvitePopup() { UIViews::Popup::Invite.Show(); }

void GenerateLink() {
  IInviteService* invites = Service();
  if (invites == nullptr) return;
  invites->GenerateAndShareLink(
      [](const std::string& link) { Dbg::Log("Link Generated: " + link); },
      [](const std::string& link) { Dbg::Log("Store Link Generated: " + link); },
      [](GenerateLinkFailReason, const std::string& error) { Dbg::Log("Couldn't generate link. " + error); });
}

void FakeInviteInstall() {
  InviteService* invites = Concrete();
  IInviteAdapter* adapter = invites != nullptr ? invites->GetAdapter<IInviteAdapter>() : nullptr;
  if (adapter == nullptr) return;
  // The player's own provider id is passed as the referrer, so the acknowledgement is made in this
  // player's favour.
  invites->FakeInviteInstall(adapter->GetProviderId());
}

void TestInvite(int64_t totalCount, int64_t lastClaimedCount) {
  if (InviteService* invites = Concrete()) invites->TestInvite(totalCount, lastClaimedCount);
}

void ResetInviteClaims() {
  if (InviteService* invites = Concrete()) invites->ResetInviteClaims();
}

void ResetInviteAcknowledgements() {
  if (InviteService* invites = Concrete()) invites->ResetInviteAcknowledgements();
}

void ResetAll() {
  ResetInviteClaims();
  ResetInviteAcknowledgements();
}

}  // namespace InviteHelper
