/*
 * Links the game account with Google or Apple, deletes it, and turns failures into a log line and
 * a popup. Both providers share one flow, driven by a constant table row that holds the texts and
 * the auth methods to call. A successful link uploads the save silently and then tells the caller.
 * A link refused because the sign-in belongs to another account becomes a yes/no question, and yes
 * logs in with the credential that came back with the refusal. The overloads without services take
 * them from the running game.
 */
#include "services/accounts/cloud_save/FirebaseLoginHelper.h"

#include <optional>
#include <utility>

#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "services/accounts/cloud_save/FirebaseCloudSaveHelper.h"
#include "services/accounts/firebase/FirebaseAuthService.h"
#include "ui/popups/ConfirmationPopupProperties.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace FirebaseLoginHelper {

namespace {

// One row of per-provider data, so Link needs no branch on the provider. The two operation names
// end up in logs and in the popup of OnFailure, alreadyInUseTerm is a translation key, and
// missingCredential is shown as it stands, untranslated.
struct Provider {
  const char* linkOperation;
  const char* loginOperation;
  const char* alreadyInUseTerm;
  const char* missingCredential;
  void (FirebaseAuthService::*link)(FirebaseAuthService::SuccessCallback, FirebaseAuthService::SignInFailureCallback);
  // Unlike link, login takes a credential: the switch to the other account reuses the one that the
  // refused link handed back.
  void (FirebaseAuthService::*login)(const std::optional<FirebaseCredential>&, FirebaseAuthService::SuccessCallback,
                                     FirebaseAuthService::SignInFailureCallback);
};

// The rows have static storage, which is why the callbacks in Link may hold a provider by
// reference however late they run.
constexpr Provider kGoogle{"Link with Google",
                           "Login with Google",
                           "UI/cloud_save/google_already_in_use",
                           "Google auth credential is null.",
                           &FirebaseAuthService::LinkWithGoogle,
                           &FirebaseAuthService::LoginWithGoogle};
constexpr Provider kApple{"Link with Apple",
                          "Login with Apple",
                          "UI/cloud_save/apple_already_in_use",
                          "Apple auth credential is null.",
                          &FirebaseAuthService::LinkWithApple,
                          &FirebaseAuthService::LoginWithApple};

// The callbacks keep auth and saveSync by reference, so both services must still exist when the
// sign-in answers or the player presses a button. The success handler is copied into each path
// that may need it and may be empty on the link path.
void Link(const Provider& provider, FirebaseAuthService& auth, FirebaseSaveSyncService& saveSync,
          Success handleOnSuccess) {
  (auth.*provider.link)(
      [&saveSync, handleOnSuccess] {
        // The upload is requested before the caller hears of the success, and silently, so no
        // upload popup covers whatever the caller opens next.
        FirebaseCloudSaveHelper::CloudSave(saveSync, true);
        if (handleOnSuccess) handleOnSuccess();
      },
      [&provider, &auth, handleOnSuccess](FirebaseAuthError code, const std::string& message,
                                          const std::optional<FirebaseCredential>& credential) {
        // Just this one code leads to the offer to switch; other codes end in the error popup
        // under the link operation's name.
        if (code != FirebaseAuthError::ProviderAlreadyLinkedToAnotherAccount)
          return OnFailure(provider.linkOperation, code, message);
        // The switch logs in with the returned credential. Without one there is nothing to switch
        // with, so the player gets an error instead of the question.
        if (!credential) {
          UIViews::Popup::Generic.Show([&provider](GenericPopupProperties& popup) {
            popup.title = UIHelper::Translate("UI/cloud_save/error");
            popup.text = provider.missingCredential;
            popup.buttonText = "Ok";
          });
          return;
        }
        // The sign-in belongs to another account: switching to it is the
        // player's call, and the current progress is not uploaded first.
        UIViews::Popup::Confirmation.Show(
            [&provider, &auth, handleOnSuccess, credential](ConfirmationPopupProperties& popup) {
              popup.Title = UIHelper::Translate("UI/cloud_save/attention");
              popup.Text = UIHelper::Translate(provider.alreadyInUseTerm);
              popup.Button1Text = UIHelper::Translate("UI/cloud_save/yes");
              popup.Button2Text = UIHelper::Translate("UI/cloud_save/no");
              // The credential is copied into the button's handler because the callback's
              // reference parameter may be gone by the time the player answers. The caller's
              // success handler goes straight to the login, with no CloudSave after it, unlike the
              // link path.
              popup.OnButton1ClickBeforeClose = [&provider, &auth, handleOnSuccess, credential] {
                (auth.*provider.login)(credential, handleOnSuccess,
                                       [&provider](FirebaseAuthError error, const std::string& text,
                                                   const std::optional<FirebaseCredential>&) {
                                         // The failure is reported as the login operation, so the
                                         // popup says "Login with Google" rather than "Link with
                                         // Google".
                                         OnFailure(provider.loginOperation, error, text);
                                       });
              };
              // No leaves things as they were: neither the success handler nor OnFailure runs.
              popup.OnButton2ClickBeforeClose = [] {};
            });
      });
}

}  // namespace

void LinkWithGoogle(FirebaseAuthService& auth, FirebaseSaveSyncService& saveSync, Success handleOnSuccess) {
  Link(kGoogle, auth, saveSync, std::move(handleOnSuccess));
}

void LinkWithApple(FirebaseAuthService& auth, FirebaseSaveSyncService& saveSync, Success handleOnSuccess) {
  Link(kApple, auth, saveSync, std::move(handleOnSuccess));
}

void DeleteUser(FirebaseAuthService& auth, Success handleOnSuccess) {
  auth.DeleteUser(std::move(handleOnSuccess),
                  [](FirebaseAuthError code, const std::string& message) { OnFailure("Delete user", code, message); });
}

// Both services must already be running, since the pointers are dereferenced right here.
void LinkWithGoogle(Success handleOnSuccess) {
  LinkWithGoogle(*GameServices::FirebaseAuth(), *GameServices::FirebaseSaveSyncService(), std::move(handleOnSuccess));
}

void LinkWithApple(Success handleOnSuccess) {
  LinkWithApple(*GameServices::FirebaseAuth(), *GameServices::FirebaseSaveSyncService(), std::move(handleOnSuccess));
}

void DeleteUser(Success handleOnSuccess) { DeleteUser(*GameServices::FirebaseAuth(), std::move(handleOnSuccess)); }

// The log line names the error through ToString, while the popup shows its number. The popup's
// builder owns copies of the texts, so it does not depend on the arguments outliving this call.
void OnFailure(const std::string& operation, FirebaseAuthError authError, const std::string& message) {
  Dbg::Log("Failed to " + operation + ". AuthError: " + ToString(authError) + " Message: " + message);
  UIViews::Popup::Generic.Show([operation, authError, message](GenericPopupProperties& popup) {
    popup.title = UIHelper::Translate("UI/cloud_save/error");
    popup.text = "Operation: " + operation + "\nErrorCode: " + std::to_string(static_cast<int32_t>(authError)) +
                 "\nMessage: " + message;
    popup.buttonText = "Ok";
  });
}

}  // namespace FirebaseLoginHelper
