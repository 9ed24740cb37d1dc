#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/accounts/firebase/FirebaseAuthTypes.h"
#include "ui/frames/UIPopup.h"

namespace ui {
class InputField;
}

// The two e-mail forms of the account screen: an address and a password,
// both emptied before every showing. The password stays in its field until
// the call and is never kept, logged or shown.
class EmailFormPopup : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(EmailFormPopup)

 public:
  engine::Ref<ui::InputField> emailInputField;
  engine::Ref<ui::InputField> passwordInputField;

  std::string Email() const;
  // Both fields emptied, the account screen shown, this form closed.
  void OnEmailLinkSuccess();
  // An error line and the "Error" popup with the service's message.
  static void OnFailure(const std::string& operation, FirebaseAuthError authError, const std::string& message);

 protected:
  void OnBeforeAppear() override;
  std::string Password() const;
  void ClearFields();
  void Login(const std::optional<FirebaseCredential>& credential);
  // The action, unless the form is gone by the time the service answers.
  std::function<void()> WhileAlive(std::function<void()> action);
  std::weak_ptr<int> Alive() const { return alive_; }

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Signs in to an existing account with an e-mail address and a password.
class EmailLoginPopup final : public EmailFormPopup {
  ENGINE_REFLECT(EmailLoginPopup)

 public:
  void OnEmailLoginClick();
};
