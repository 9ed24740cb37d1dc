/*
 * Registers the console commands for adverts and for invites, in two methods that RegisterAll
 * calls one after the other, adverts first. Each entry pairs the name to type with the function
 * that carries it out.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "services/ads/AdsHandlerService.h"
#include "services/engagement/invites/InviteHelper.h"

void ConsoleCommandTable::RegisterAdverts(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("trigger_interstitial", &AdsHandlerService::TriggerInterstitial);
  builder.VelkConsoleCommand("disable_forced_ads", &AdsHandlerService::DisableForcedAdsCheat);
}

void ConsoleCommandTable::RegisterInvites(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("open_invite_popup", &InviteHelper::OpenInvitePopup);
  builder.VelkConsoleCommand("generate_invite_link", &InviteHelper::GenerateLink);
  builder.VelkConsoleCommand("fake_invite_install", &InviteHelper::FakeInviteInstall);
  // The one invite command that names parameters: the total comes first, then the last claimed
  // count.
  builder.VelkConsoleCommand("test_invite", &InviteHelper::TestInvite, {"totalCount", "lastClaimedCount"});
  builder.VelkConsoleCommand("reset_invite_claims", &InviteHelper::ResetInviteClaims);
  builder.VelkConsoleCommand("reset_invite_acknowledgements", &InviteHelper::ResetInviteAcknowledgements);
  builder.VelkConsoleCommand("reset_invites", &InviteHelper::ResetAll);
}
