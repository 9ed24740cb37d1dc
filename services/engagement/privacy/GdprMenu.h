#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"

class GdprService;

// The consent and privacy screen: one menu with two pages. The consent page
// has no way out but "Accept", so start-up never waits on a closed screen.
class GdprMenu final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(GdprMenu)
  engine::Ref<engine::GameObject> consentTransform;
  engine::Ref<engine::GameObject> privacyTransform;

  // Shown, on the consent page.
  void Init(GdprService* service);

  void OnTermsButton();
  void OnPrivacyButton();
  void OnAcceptButton();
  void OnCloseButton();
  void OnDeleteButton();

  void ShowConsent();
  void ShowPrivacy();

 private:
  void Show(bool consent);

  GdprService* gdprService = nullptr;
};
