/*
 * Holds what both e-mail forms share: reading and emptying the fields, logging in, and reporting
 * the result. Login passes the field contents and an optional credential to the auth service;
 * success clears the form and moves on to the account popup, failure leaves the form open with its
 * input. Service answers can arrive late, so callbacks that use the form are guarded by a weak
 * reference to its alive_ token.
 */
#include "screens/popups/EmailLoginPopup.h"

#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "platform/ui/InputField.h"
#include "services/accounts/firebase/FirebaseAuthService.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"

const engine::FieldTable<EmailFormPopup>& EmailFormPopup::Fields() {
  using T = EmailFormPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Field("emailInputField", &T::emailInputField)
                                                 .Field("passwordInputField", &T::passwordInputField);
  return table;
}

const engine::FieldTable<EmailLoginPopup>& EmailLoginPopup::Fields() {
  using T = EmailLoginPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(EmailFormPopup::Fields()).Method("OnEmailLoginClick", &T::OnEmailLoginClick);
  return table;
}

void EmailFormPopup::OnBeforeAppear() { ClearFields(); }

// An unbound field reads as an empty string, and the text goes to the service without a check
// here.
std::string EmailFormPopup::Email() const { return emailInputField ? emailInputField->text() : std::string(); }

std::string EmailFormPopup::Password() const { return passwordInputField ? passwordInputField->text() : std::string(); }

void EmailFormPopup::ClearFields() {
  for (ui::InputField* field : {emailInputField.get(), passwordInputField.get()})
    if (field != nullptr) field->SetText("");
}

void EmailFormPopup::OnEmailLinkSuccess() {
  // Emptied right away, so the password does not stay in the field after a successful call.
  ClearFields();
  UIViews::Popup::Login.Show();
  Close();
}

// Static, so it needs no living form: a failure is still logged and shown after the form is gone.
void EmailFormPopup::OnFailure(const std::string& operation, FirebaseAuthError authError, const std::string& message) {
  Dbg::LogError("Failed to " + operation + ". AuthError: " + ToString(authError) + " Message: " + message);
  UIViews::Popup::Generic.Show([message](GenericPopupProperties& popup) {
    popup.title = "Error";
    popup.text = message;
    popup.buttonText = "Ok";
  });
}

void EmailFormPopup::Login(const std::optional<FirebaseCredential>& credential) {
  FirebaseAuthService* auth = GameServices::FirebaseAuth();
  if (auth == nullptr) return;
  auth->LoginWithEmail(Email(), Password(), credential, WhileAlive([this] { OnEmailLinkSuccess(); }),
                       [](FirebaseAuthError error, const std::string& message,
                          const std::optional<FirebaseCredential>&) { OnFailure("login with Email", error, message); });
}

std::function<void()> EmailFormPopup::WhileAlive(std::function<void()> action) {
  // The wrapper holds a weak pointer on purpose. A shared one would keep the token alive itself,
  // and the check would pass even after the form was destroyed.
  return [alive = std::weak_ptr<int>(alive_), action = std::move(action)] {
    if (!alive.expired()) action();
  };
}

// A plain login has no credential to pass on; the link form supplies one when its address is
// already taken.
void EmailLoginPopup::OnEmailLoginClick() { Login(std::nullopt); }
