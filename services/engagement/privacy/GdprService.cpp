#include "services/engagement/privacy/GdprService.h"

#include <utility>

#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/engagement/privacy/GdprMenu.h"
#include "services/engagement/privacy/GdprSettings.h"

GdprService::GdprService(ICorePersistenceService* persistence, std::function<void()> deleteAction)
    : corePersistence(persistence), action(std::move(deleteAction)), settings(GdprSettings::Instance()) {
  if (!settings) Dbg::LogError("Could not find Velk Gdpr Settings at Resources/VelkGdprSettings");
}

void GdprService::OnInit() {
  Dbg::Log("Initialization of Gdpr Service");
  isAccepted = corePersistence->Get(PERSISTENCY__IS_ACCEPTED, false);
  // Without settings the game's own consent screen is assumed, so start-up
  // waits for the answer.
  const GdprServiceInitType initType = settings ? settings->initType : GdprServiceInitType::CUSTOM_POPUP;
  if (initType == GdprServiceInitType::CUSTOM_POPUP) {
    // The menu is built hidden only when the privacy screen is first asked for.
    if (isAccepted) {
      HideMenu();
    } else {
      // Start-up waits for the answer, also when the menu cannot be built
      // (logged): consent is never taken as given.
      CreateMenu();
    }
  } else {
    HideMenu();
    Status = ServiceStatus::INITIALIZED;
  }
  if (isAccepted) Status = ServiceStatus::INITIALIZED;
}

void GdprService::CreateMenu() {
  if (gdprMenu || settings == nullptr || settings->menuTemplate.empty()) return;
  engine::Engine& engine = engine::Engine::Current();
  engine::GameObject* object = engine.resources().Instantiate(settings->menuTemplate);
  if (object == nullptr) {
    Dbg::LogError("Could not build the consent menu from " + settings->menuTemplate);
    return;
  }
  engine.scenes().DontDestroyOnLoad(object);
  gdprMenu = object->GetComponent<GdprMenu>();
  if (!gdprMenu) {
    Dbg::LogError("The consent menu " + settings->menuTemplate + " has no GdprMenu");
    engine.Destroy(object);
    return;
  }
  gdprMenu->Init(this);
}

void GdprService::HideMenu() {
  if (gdprMenu) gdprMenu->OnCloseButton();
}

void GdprService::ShowPrivacy() {
  CreateMenu();
  if (gdprMenu) gdprMenu->ShowPrivacy();
}

void GdprService::ShowConsent() {
  CreateMenu();
  if (gdprMenu) gdprMenu->ShowConsent();
}

void GdprService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void GdprService::SetConsent(bool consent) {
  isAccepted = consent;
  corePersistence->Set(PERSISTENCY__IS_ACCEPTED, consent);
  Status = ServiceStatus::INITIALIZED;
}
