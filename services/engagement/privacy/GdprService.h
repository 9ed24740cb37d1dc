#pragma once

#include <functional>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "platform/engine/GameObject.h"
#include "services/engagement/privacy/IGdprService.h"

class GdprMenu;
class ICorePersistenceService;

// Asks a first-time player for consent and remembers the answer. It reports
// INITIALIZED in OnInit when the player consented on an earlier run or when
// its settings leave consent to the platform; otherwise only once SetConsent
// is called: the consent page's "Accept". The same menu serves the privacy
// screen the settings open.
class GdprService final : public AbstractService, public IGdprService {
 public:
  static constexpr const char* PERSISTENCY__IS_ACCEPTED = "is_accepted";

  GdprService(ICorePersistenceService* corePersistence, std::function<void()> deleteAction);

  // Subscribable; never raised.
  Event<bool> OnConsent;

  void OnInit() override;
  void OnDestroy() override;

  bool GetConsent() override { return isAccepted; }
  void SetConsent(bool consent) override;
  GdprSettings* GetSettings() override { return settings; }
  const std::function<void()>& GetDeleteAction() override { return action; }
  void ShowPrivacy() override;
  void ShowConsent();
  GdprMenu* Menu() const { return gdprMenu.get(); }

 private:
  void CreateMenu();
  void HideMenu();

  bool isAccepted = false;
  ICorePersistenceService* corePersistence;
  std::function<void()> action;
  engine::Ref<GdprMenu> gdprMenu;
  GdprSettings* settings;
};
