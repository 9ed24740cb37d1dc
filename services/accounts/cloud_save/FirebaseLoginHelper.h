#pragma once

#include <functional>
#include <string>

#include "services/accounts/firebase/FirebaseAuthTypes.h"

class FirebaseAuthService;
class FirebaseSaveSyncService;

// The account popup's side of the cloud account: links with Google or
// Apple (offering to switch when the sign-in belongs to another account),
// deletes the account, and shows every failure in a popup.
namespace FirebaseLoginHelper {

using Success = std::function<void()>;

void LinkWithGoogle(FirebaseAuthService& auth, FirebaseSaveSyncService& saveSync, Success handleOnSuccess);
void LinkWithApple(FirebaseAuthService& auth, FirebaseSaveSyncService& saveSync, Success handleOnSuccess);
void DeleteUser(FirebaseAuthService& auth, Success handleOnSuccess);
// The running game's services.
void LinkWithGoogle(Success handleOnSuccess);
void LinkWithApple(Success handleOnSuccess);
void DeleteUser(Success handleOnSuccess);
void OnFailure(const std::string& operation, FirebaseAuthError authError, const std::string& message);

}  // namespace FirebaseLoginHelper
