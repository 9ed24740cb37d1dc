/*
 * Sends the typed address and password to the auth service to be linked, and sorts out the answer.
 * Success goes through the shared form's OnEmailLinkSuccess. A failure goes to OnLinkFailure,
 * which either reports it or, when the address belongs to another account, offers a login with the
 * credential that came with the error.
 */
#include "screens/popups/EmailLinkPopup.h"

#include "framework/services/GameServices.h"
#include "services/accounts/firebase/FirebaseAuthService.h"
#include "ui/popups/ConfirmationPopupProperties.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"

const engine::FieldTable<EmailLinkPopup>& EmailLinkPopup::Fields() {
  using T = EmailLinkPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(EmailFormPopup::Fields()).Method("OnEmailLinkClick", &T::OnEmailLinkClick);
  return table;
}

void EmailLinkPopup::OnEmailLinkClick() {
  FirebaseAuthService* auth = GameServices::FirebaseAuth();
  if (auth == nullptr) return;
  // WhileAlive wraps actions without arguments, so the failure callback, which has three, checks
  // the token itself before touching the form.
  auth->LinkWithEmail(Email(), Password(), WhileAlive([this] { OnEmailLinkSuccess(); }),
                      [this, alive = Alive()](FirebaseAuthError error, const std::string& message,
                                              const std::optional<FirebaseCredential>& credential) {
                        if (!alive.expired()) OnLinkFailure(error, message, credential);
                      });
}

void EmailLinkPopup::OnLinkFailure(FirebaseAuthError error, const std::string& message,
                                   const std::optional<FirebaseCredential>& credential) {
  if (error != FirebaseAuthError::ProviderAlreadyLinkedToAnotherAccount)
    return OnFailure("link with Email", error, message);
  // Without a credential there is nothing to hand to Login, so the offer is replaced by an error
  // message.
  if (!credential) {
    UIViews::Popup::Generic.Show([](GenericPopupProperties& popup) {
      popup.title = "Error";
      popup.text = "Email auth credential is null.";
      popup.buttonText = "Ok";
    });
    return;
  }
  // "Yes" signs in with what the fields hold then, as typed for the link.
  UIViews::Popup::Confirmation.Show([this, credential](ConfirmationPopupProperties& popup) {
    popup.Title = "Error";
    popup.Text = "This Email account is already linked to another account. Would you like to log in with this account?";
    popup.Button1Text = "Yes";
    popup.Button2Text = "No";
    // The credential is captured by value, since the reference passed to OnLinkFailure need not
    // outlive that call. The form may close while the question is open, hence another check.
    popup.OnButton1ClickBeforeClose = [this, alive = Alive(), credential] {
      if (!alive.expired()) Login(credential);
    };
  });
}
