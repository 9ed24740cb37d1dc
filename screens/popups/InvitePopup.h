#pragma once

#include <string>

#include "platform/engine/Share.h"
#include "services/engagement/invites/InviteTypes.h"
#include "ui/frames/UIPopup.h"

// Shares the player's invite link and holds the invite track. Showing it
// notes the invite count and the date it was last seen.
class InvitePopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(InvitePopup)

 public:
  void OnShareLink();
  void OnClose() { Close(); }

  static void OnLinkGenerated(const std::string& link);
  static void OnStoreLinkGenerated(const std::string& link);
  static void OnLinkGeneratedFailure(GenerateLinkFailReason reason, const std::string& error);
  static void ShareResultCallback(engine::ShareResult result, const std::string& target);

 protected:
  void OnBeforeAppear() override;
};
