#include "services/engagement/privacy/GdprService.h"

#include <utility>

#include "framework/utils/Dbg.h"
#include "save/persistence/ICorePersistenceService.h"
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
  if (initType == GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP || isAccepted)
    Status = ServiceStatus::INITIALIZED;
}

void GdprService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void GdprService::SetConsent(bool consent) {
  isAccepted = consent;
  corePersistence->Set(PERSISTENCY__IS_ACCEPTED, consent);
  Status = ServiceStatus::INITIALIZED;
}
