/*
 * Notes when the invite popup was last seen and turns a press of the share button into a shared
 * link. The invite service makes the link and answers through static callbacks, so an answer needs
 * no living popup. A finished link goes on to the engine's text sharing, which reports back
 * through another static callback. Success and failure both end in a message popup with a single
 * Ok button.
 */
#include "screens/popups/InvitePopup.h"

#include <stdexcept>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/world/level/LevelRecord.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Engine.h"
#include "services/engagement/invites/IInviteService.h"
#include "services/engagement/invites/InviteHelper.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"

const engine::FieldTable<InvitePopup>& InvitePopup::Fields() {
  using T = InvitePopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Method("OnShareLink", &T::OnShareLink)
                                                 .Method("OnClose", &T::OnClose);
  return table;
}

namespace {

void ShowMessage(const std::string& title, const std::string& text) {
  // Both strings are captured by value, so the setup stays valid whenever it is run.
  UIViews::Popup::Generic.Show([title, text](GenericPopupProperties& p) {
    p.title = title;
    p.text = text;
    GenericPopupProperties::ButtonData ok;
    ok.text = "Ok";
    ok.closePopup = true;
    p.buttons = std::vector<GenericPopupProperties::ButtonData>{ok};
  });
}

}  // namespace

void InvitePopup::OnBeforeAppear() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Without a stats component there is nowhere to note the visit.
  if (!meta.hasStats()) return;
  IInviteService* invites = InviteHelper::Service();
  StatsData& stats = meta.stats().data;
  // With no invite service the count is noted as 0, not left at its old value.
  stats.lastInvitePopupCount = invites != nullptr ? invites->TotalInviteCount() : 0;
  // The time service is asked only once the game services are initialized; otherwise LevelRecord's
  // own UTC time dates the visit.
  ITimeService* time = GameServices::IsInitialized() ? LevelRecord::TryService(&GameServices::Time) : nullptr;
  stats.lastInvitePopupDate = time != nullptr ? time->UtcNow() : LevelRecord::UtcNow();
}

void InvitePopup::OnShareLink() {
  IInviteService* invites = InviteHelper::Service();
  if (invites == nullptr) {
    // Without a service the press still gets an answer, through the failure callback the service
    // is also given.
    OnLinkGeneratedFailure(GenerateLinkFailReason::ProviderIdNotFound, "ProviderId is null");
    return;
  }
  invites->GenerateAndShareLink(&InvitePopup::OnLinkGenerated, &InvitePopup::OnStoreLinkGenerated,
                                &InvitePopup::OnLinkGeneratedFailure);
}

void InvitePopup::OnLinkGenerated(const std::string& link) {
  engine::Engine& engine = engine::Engine::Current();
  engine::ShareText(engine, engine.application().productName, link, &InvitePopup::ShareResultCallback);
}

void InvitePopup::OnStoreLinkGenerated(const std::string&) { Dbg::Log("Store Link Generated"); }

void InvitePopup::ShareResultCallback(engine::ShareResult result, const std::string& target) {
  Dbg::Log(std::string("Share result: ") + engine::ShareResultName(result) + ", selected app: " + target);
  if (result == engine::ShareResult::Shared)
    ShowMessage("Success", "Link shared");
  else
    OnLinkGeneratedFailure(GenerateLinkFailReason::Unknown, engine::ShareResultName(result));
}

void InvitePopup::OnLinkGeneratedFailure(GenerateLinkFailReason reason, const std::string&) {
  switch (reason) {
    case GenerateLinkFailReason::ProviderIdNotFound:
      ShowMessage("Error", "Could not generate link. Check your internet connection");
      return;
    case GenerateLinkFailReason::Unknown: ShowMessage("Error", "Could not generate link"); return;
  }
  // Reached just by a value outside the two cases, such as a number cast to the enum.
  throw std::invalid_argument("GenerateLinkFailReason " + std::to_string(static_cast<int32_t>(reason)));
}
