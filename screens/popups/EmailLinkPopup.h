#pragma once

#include <optional>
#include <string>

#include "screens/popups/EmailLoginPopup.h"

// Adds an e-mail address and a password as a sign-in to the cloud account;
// an address another account owns offers to log in to that account instead.
class EmailLinkPopup final : public EmailFormPopup {
  ENGINE_REFLECT(EmailLinkPopup)

 public:
  void OnEmailLinkClick();

 private:
  void OnLinkFailure(FirebaseAuthError error, const std::string& message,
                     const std::optional<FirebaseCredential>& credential);
};
