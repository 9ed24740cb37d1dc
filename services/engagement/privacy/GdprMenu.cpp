/*
 * Drives a menu object that shows either its consent page or its privacy page. GdprService builds
 * the menu and calls Init, which keeps the service pointer the button handlers need and opens the
 * consent page. The handlers pass the player's choices back to that service or open the links from
 * its settings.
 */
#include "services/engagement/privacy/GdprMenu.h"

#include "platform/engine/Engine.h"
#include "services/engagement/privacy/GdprService.h"
#include "services/engagement/privacy/GdprSettings.h"

const engine::FieldTable<GdprMenu>& GdprMenu::Fields() {
  using T = GdprMenu;
  // Built once, on the first call, and shared by all later ones.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("consentTransform", &T::consentTransform)
                                                 .Field("privacyTransform", &T::privacyTransform)
                                                 .Method("OnTermsButton", &T::OnTermsButton)
                                                 .Method("OnPrivacyButton", &T::OnPrivacyButton)
                                                 .Method("OnAcceptButton", &T::OnAcceptButton)
                                                 .Method("OnCloseButton", &T::OnCloseButton)
                                                 .Method("OnDeleteButton", &T::OnDeleteButton);
  return table;
}

void GdprMenu::Init(GdprService* service) {
  gdprService = service;
  Show(true);
}

void GdprMenu::Show(bool consent) {
  // Closing switches the whole object off, so showing either page must switch it on again.
  gameObject()->SetActive(true);
  if (consentTransform) consentTransform->SetActive(consent);
  if (privacyTransform) privacyTransform->SetActive(!consent);
}

void GdprMenu::ShowConsent() { Show(true); }

void GdprMenu::ShowPrivacy() { Show(false); }

void GdprMenu::OnTermsButton() {
  if (gdprService != nullptr && gdprService->GetSettings() != nullptr)
    engine::Engine::Current().OpenURL(gdprService->GetSettings()->termsOfServiceLink);
}

void GdprMenu::OnPrivacyButton() {
  if (gdprService != nullptr && gdprService->GetSettings() != nullptr)
    engine::Engine::Current().OpenURL(gdprService->GetSettings()->privacyLink);
}

void GdprMenu::OnAcceptButton() {
  // SetConsent stores the answer and marks the service INITIALIZED; closing the menu alone does
  // neither.
  if (gdprService != nullptr) gdprService->SetConsent(true);
  OnCloseButton();
}

// Also called by the service to hide the menu, so it must not record an answer.
void GdprMenu::OnCloseButton() {
  if (privacyTransform) privacyTransform->SetActive(false);
  if (consentTransform) consentTransform->SetActive(false);
  gameObject()->SetActive(false);
}

void GdprMenu::OnDeleteButton() {
  if (gdprService == nullptr) return;
  // Calling an empty std::function throws, hence the test. The menu stays open afterwards.
  if (const auto& action = gdprService->GetDeleteAction()) action();
}
