// The accounts of the local cloud: anonymous sign-up, e-mail sign-in,
// reload, deletion, sign-out and the two e-mails, with the test hooks that
// stand for the player's mailbox and the project's console.
#include <crypt.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/cloud/server/CloudServer.h"
#include "platform/engine/Entropy.h"
#include "platform/engine/WholeFile.h"
#include "platform/local_services/Secrets.h"

namespace cloud_server {

using local_services::HttpRequest;
using local_services::HttpResponse;

namespace {

// One JSON object with three maps: "users" by uid, and "sessions" and "email_tokens" by the
// SHA-256 of their token. The raw tokens are not written here.
constexpr const char* kAccountsFile = "accounts.json";
// One JSON object a line, each standing for an e-mail and holding its raw token.
constexpr const char* kOutboxFile = "outbox.jsonl";
// Counted in bytes. It applies where a password is set, not at sign-in, where a short one simply
// fails to match.
constexpr size_t kMinPasswordLength = 6;

// The client's own codes for what the accounts refuse.
namespace Code {
// The methods that return an int use 0 for success and 500 for a failure to hash or store, so no
// code here may take either value.
constexpr int DifferentCredentials = 6;
constexpr int EmailInUse = 8;
constexpr int InvalidEmail = 11;
constexpr int WrongPassword = 12;
constexpr int UserNotFound = 14;
constexpr int InvalidToken = 17;
constexpr int WeakPassword = 23;
constexpr int MissingEmail = 37;
constexpr int MissingPassword = 38;
constexpr int InvalidCredential = 51;
constexpr int NoSuchProvider = 52;
}  // namespace Code

// 28 letters and digits, as cloud user ids look.
std::string NewUid() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::array<std::uint8_t, 28> bytes{};
  engine::FillFromOsEntropy(bytes);
  std::string uid;
  // 62 is the alphabet without its closing NUL, so it must follow any change to the letters. A
  // byte of 200 gives 200 % 62 = 14, the letter 'O'.
  for (std::uint8_t b : bytes) uid += kAlphabet[b % 62];
  return uid;
}

// yescrypt with a fresh salt from the OS; empty when the library refuses.
std::string HashPassword(const std::string& password) {
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  // With no random bytes passed in, libxcrypt draws the salt from the OS itself, and a count of 0
  // picks its default cost.
  if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting)) return {};
  // On the heap because crypt_data takes tens of kilobytes, a lot for a thread's stack.
  auto data = std::make_unique<crypt_data>();
  const char* hashed = crypt_r(password.c_str(), setting, data.get());
  // Depending on how the library was built, a failure is either null or a text that starts with
  // '*'. The result points into `data`, so it has to be copied out before the wipe below.
  std::string out = hashed != nullptr && hashed[0] != '*' ? std::string(hashed) : std::string();
  // A plain memset before the release could be optimized away, leaving traces of the password in
  // freed memory.
  explicit_bzero(data.get(), sizeof(crypt_data));
  return out;
}

// The stored hash carries its own salt and cost, so passing it as the setting repeats the same
// computation, and a right password yields the same text. An account without a hash fails at the
// prefix test.
bool PasswordMatches(const std::string& password, const std::string& stored) {
  if (!stored.starts_with("$y$")) return false;
  auto data = std::make_unique<crypt_data>();
  const char* hashed = crypt_r(password.c_str(), stored.c_str(), data.get());
  // Compared before the wipe, since `hashed` points into `data`.
  const bool same = hashed != nullptr && local_services::SameSecret(hashed, stored);
  explicit_bzero(data.get(), sizeof(crypt_data));
  return same;
}

// A shape test only: one '@' with something on both sides and no white space. "a@b" passes; "@b",
// "a@" and "a@b@c" do not.
bool IsEmail(const std::string& email) {
  const size_t at = email.find('@');
  return at != std::string::npos && at > 0 && at + 1 < email.size() && email.find('@', at + 1) == std::string::npos &&
         email.find_first_of(" \t\r\n") == std::string::npos;
}

// A missing key, a value that is not a text and a body that is not an object all read as empty, so
// callers need to test only for empty.
std::string Text(const nlohmann::json& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

HttpResponse AccountResult(const nlohmann::json& value) {
  return HttpResponse::Json(200, nlohmann::json{{"result", value}}.dump());
}

// Failures of a call come as a task's failure does: wrapped, the client's
// error inside.
HttpResponse AccountError(int code, const std::string& message) {
  // The HTTP status is 400 whatever the code, even for code 500; the failures are told apart by
  // the code in the body.
  return HttpResponse::Json(
      400, nlohmann::json{{"error", {{"code", code}, {"message", message}, {"aggregate", true}}}}.dump());
}

const char* MessageOf(int code) {
  switch (code) {
    case Code::DifferentCredentials: return "The account signs in another way.";
    case Code::EmailInUse: return "The email address is already in use by another account.";
    case Code::InvalidEmail: return "The email address is badly formatted.";
    case Code::WrongPassword: return "The password is invalid.";
    case Code::UserNotFound: return "There is no user record corresponding to this identifier.";
    case Code::InvalidToken: return "The user's credential is no longer valid. The user must sign in again.";
    case Code::WeakPassword: return "The password must be 6 characters long or more.";
    case Code::MissingEmail: return "An email address must be provided.";
    case Code::MissingPassword: return "A password must be provided.";
    case Code::InvalidCredential: return "The supplied credential is malformed or has expired.";
    case Code::NoSuchProvider: return "The user is not linked to this provider.";
  }
  // Codes without a case end here, such as the 500 that a test hook passes on after a failed
  // store.
  return "The request was refused.";
}

// What a client may see of a user.
nlohmann::json PublicUser(const std::string& uid, const nlohmann::json& user) {
  // Fields are named one by one, so the password hash, the identities and whatever is later added
  // to a user record stay out of replies until listed here.
  return {{"uid", uid},
          {"email", user.value("email", "")},
          {"display_name", user.value("display_name", "")},
          {"email_verified", user.value("email_verified", false)},
          {"providers", user.value("providers", nlohmann::json::array())}};
}

}  // namespace

void CloudServer::LoadAccounts() {
  std::lock_guard lock(accountsMutex_);
  const std::string text = engine::ReadWholeFile(dir_ / kAccountsFile);
  // Parsing with exceptions off turns bad text into a discarded value. That is no object, so
  // broken JSON and valid JSON of another type, such as an array, both take the branch below. An
  // empty text is a plain fresh start without the warning.
  accounts_ = text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text, nullptr, false);
  if (!accounts_.is_object()) {
    std::fprintf(stderr, "cloud server: %s does not read; it is kept aside and the accounts start empty\n",
                 (dir_ / kAccountsFile).c_str());
    std::error_code ec;
    // Moved away because the next StoreAccounts would otherwise overwrite the only copy. The
    // error_code overload keeps a failed rename from throwing during the load.
    std::filesystem::rename(dir_ / kAccountsFile, dir_ / (std::string(kAccountsFile) + ".corrupt"), ec);
    accounts_ = nlohmann::json::object();
  }
  // The other methods index these maps without checking. Users() does so through a const object,
  // where operator[] on a missing key is undefined, so all three must exist from here on.
  for (const char* part : {"users", "sessions", "email_tokens"})
    if (!accounts_.contains(part) || !accounts_[part].is_object()) accounts_[part] = nlohmann::json::object();
}

// Writes the whole document each time and takes no lock, so the caller must hold accountsMutex_.
bool CloudServer::StoreAccounts() { return engine::WritePrivateFile(dir_ / kAccountsFile, accounts_.dump()); }

// Needs accountsMutex_ held and does not save: the caller has to store the accounts before handing
// out the token. Only the hash is kept, so the returned token cannot be read back later.
std::string CloudServer::NewSession(const std::string& uid) {
  std::string token = local_services::NewToken();
  accounts_["sessions"][local_services::Sha256Hex(token)] = uid;
  return token;
}

// Finds the user behind the body's "session". An unknown session gives InvalidToken, while a known
// one whose user was deleted gives UserNotFound. The pointer leads into accounts_, so it is good
// only while accountsMutex_ is held and the user is not erased.
nlohmann::json* CloudServer::SessionUser(const nlohmann::json& body, int& code) {
  const std::string token = Text(body, "session");
  const auto session =
      token.empty() ? accounts_["sessions"].end() : accounts_["sessions"].find(local_services::Sha256Hex(token));
  if (session == accounts_["sessions"].end() || !session->is_string()) {
    code = Code::InvalidToken;
    return nullptr;
  }
  const auto user = accounts_["users"].find(session->get<std::string>());
  if (user == accounts_["users"].end()) {
    code = Code::UserNotFound;
    return nullptr;
  }
  code = 0;
  return &*user;
}

// Called with accountsMutex_ held. The token's hash is stored before the mail is written, so a
// mail in the outbox carries a token that the saved accounts already know.
bool CloudServer::SendEmail(const std::string& kind, const std::string& uid, const std::string& email) {
  const std::string token = local_services::NewToken();
  accounts_["email_tokens"][local_services::Sha256Hex(token)] = {{"uid", uid}, {"kind", kind}};
  if (!StoreAccounts()) return false;
  const nlohmann::json mail = {{"kind", kind}, {"uid", uid}, {"email", email}, {"token", token}};
  const std::filesystem::path outbox = dir_ / kOutboxFile;
  // Appending means reading and rewriting the whole outbox; without the lock, two mails sent at
  // once could lose one of them.
  return engine::WritePrivateFile(outbox, engine::ReadWholeFile(outbox) + mail.dump() + "\n");
}

void CloudServer::AddAccountCalls(local_services::Router& router) {
  // Answers with success only once the change is on disk. Handlers copy this lambda, because they
  // run after AddAccountCalls has returned.
  const auto kept = [this](const nlohmann::json& result) {
    if (!StoreAccounts()) return AccountError(500, "the accounts could not be kept");
    return AccountResult(result);
  };
  AddCall(router, "accounts/sign_up", [this, kept](const nlohmann::json&) {
    // Held from the uid test to the store, so two sign-ups cannot claim the same uid or save over
    // each other's changes.
    std::lock_guard lock(accountsMutex_);
    std::string uid = NewUid();
    while (accounts_["users"].contains(uid)) uid = NewUid();
    const nlohmann::json user = {
        {"email", ""}, {"display_name", ""}, {"email_verified", false}, {"providers", nlohmann::json::array()}};
    accounts_["users"][uid] = user;
    const std::string session = NewSession(uid);
    return kept({{"user", PublicUser(uid, user)}, {"session", session}});
  });
  const auto emailSignIn = [this, kept](const nlohmann::json& body) {
    const std::string email = Text(body, "email");
    const std::string password = Text(body, "password");
    // This test also keeps an empty address from matching an anonymous account below, since those
    // hold "" as their e-mail.
    if (email.empty()) return AccountError(Code::MissingEmail, MessageOf(Code::MissingEmail));
    if (password.empty()) return AccountError(Code::MissingPassword, MessageOf(Code::MissingPassword));
    if (!IsEmail(email)) return AccountError(Code::InvalidEmail, MessageOf(Code::InvalidEmail));
    std::lock_guard lock(accountsMutex_);
    for (auto& [uid, user] : accounts_["users"].items()) {
      // A walk over all users with an exact, case-sensitive comparison; the first match decides
      // the answer.
      if (user.value("email", "") != email) continue;
      const std::string hash = user.value("password_hash", "");
      // The address is known but has no password, as with an account made by a provider's sign-in.
      if (hash.empty()) return AccountError(Code::DifferentCredentials, MessageOf(Code::DifferentCredentials));
      if (!PasswordMatches(password, hash)) return AccountError(Code::WrongPassword, MessageOf(Code::WrongPassword));
      const std::string session = NewSession(uid);
      return kept({{"user", PublicUser(uid, user)}, {"session", session}});
    }
    return AccountError(Code::UserNotFound, MessageOf(Code::UserNotFound));
  };
  AddCall(router, "accounts/sign_in", emailSignIn);
  // Passed on so that a credential whose provider is "password" goes through the same checks as a
  // direct e-mail sign-in.
  AddProviderCalls(router, emailSignIn);
  AddCall(router, "accounts/reload", [this](const nlohmann::json& body) {
    std::lock_guard lock(accountsMutex_);
    int code = 0;
    const nlohmann::json* user = SessionUser(body, code);
    if (user == nullptr) return AccountError(code, MessageOf(code));
    // SessionUser returns only the record, so the uid is looked up again. The entry is still there
    // because the lock has been held since the first look-up.
    const std::string uid = accounts_["sessions"][local_services::Sha256Hex(Text(body, "session"))];
    return AccountResult({{"user", PublicUser(uid, *user)}});
  });
  AddCall(router, "accounts/delete", [this, kept](const nlohmann::json& body) {
    std::lock_guard lock(accountsMutex_);
    int code = 0;
    if (SessionUser(body, code) == nullptr) return AccountError(code, MessageOf(code));
    // Copied out before the erase, as the saves are removed by uid afterwards. The session entries
    // stay, so a later call with one of them gets UserNotFound rather than InvalidToken.
    const std::string uid = accounts_["sessions"][local_services::Sha256Hex(Text(body, "session"))];
    accounts_["users"].erase(uid);
    RemoveSavesOf(uid);
    return kept(nlohmann::json::object());
  });
  AddCall(router, "accounts/sign_out", [this, kept](const nlohmann::json& body) {
    std::lock_guard lock(accountsMutex_);
    const std::string token = Text(body, "session");
    // Ends this one session and leaves the user's others. An empty or unknown token succeeds as
    // well, so signing out twice is no error.
    if (!token.empty()) accounts_["sessions"].erase(local_services::Sha256Hex(token));
    return kept(nlohmann::json::object());
  });
  AddCall(router, "accounts/send_verification", [this](const nlohmann::json& body) {
    std::lock_guard lock(accountsMutex_);
    int code = 0;
    const nlohmann::json* user = SessionUser(body, code);
    if (user == nullptr) return AccountError(code, MessageOf(code));
    const std::string email = user->value("email", "");
    if (email.empty()) return AccountError(Code::MissingEmail, MessageOf(Code::MissingEmail));
    const std::string uid = accounts_["sessions"][local_services::Sha256Hex(Text(body, "session"))];
    // An address that is already verified gets no second mail, yet the call succeeds. SendEmail
    // stores the accounts itself, which is why the reply does not go through `kept`.
    if (!user->value("email_verified", false) && !SendEmail("verify_email", uid, email))
      return AccountError(500, "the e-mail could not be sent");
    return AccountResult(nlohmann::json::object());
  });
  AddCall(router, "accounts/send_reset", [this](const nlohmann::json& body) {
    const std::string email = Text(body, "email");
    if (email.empty()) return AccountError(Code::MissingEmail, MessageOf(Code::MissingEmail));
    if (!IsEmail(email)) return AccountError(Code::InvalidEmail, MessageOf(Code::InvalidEmail));
    std::lock_guard lock(accountsMutex_);
    // The empty address was refused above, so anonymous accounts cannot match here either.
    for (const auto& [uid, user] : accounts_["users"].items()) {
      if (user.value("email", "") != email) continue;
      if (!SendEmail("reset_password", uid, email)) return AccountError(500, "the e-mail could not be sent");
      return AccountResult(nlohmann::json::object());
    }
    return AccountError(Code::UserNotFound, MessageOf(Code::UserNotFound));
  });
}

std::vector<nlohmann::json> CloudServer::Users() const {
  std::lock_guard lock(accountsMutex_);
  std::vector<nlohmann::json> users;
  for (const auto& [uid, user] : accounts_["users"].items()) users.push_back(PublicUser(uid, user));
  return users;
}

std::vector<nlohmann::json> CloudServer::Outbox() const {
  std::vector<nlohmann::json> mails;
  // The same lock that SendEmail's callers hold, so the file is not read in the middle of a
  // rewrite.
  std::lock_guard lock(accountsMutex_);
  const std::string text = engine::ReadWholeFile(dir_ / kOutboxFile);
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    // Without a final newline `end` is npos; the length is then huge and substr cuts it to the
    // rest of the text, so the last line is still read. A line that does not parse is skipped.
    nlohmann::json mail = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
    if (!mail.is_discarded()) mails.push_back(std::move(mail));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return mails;
}

int CloudServer::RevokeSessions(const std::string& uid) {
  std::lock_guard lock(accountsMutex_);
  if (!accounts_["users"].contains(uid)) return Code::UserNotFound;
  nlohmann::json& sessions = accounts_["sessions"];
  // erase returns the iterator after the removed entry, so the loop must not advance again on that
  // branch. A client holding a removed session then gets InvalidToken, unlike after DeleteUser.
  for (auto it = sessions.begin(); it != sessions.end();) it = *it == uid ? sessions.erase(it) : std::next(it);
  return StoreAccounts() ? 0 : 500;
}

int CloudServer::DeleteUser(const std::string& uid) {
  std::lock_guard lock(accountsMutex_);
  // The user's sessions stay, so a client holding one learns the user is gone.
  if (accounts_["users"].erase(uid) == 0) return Code::UserNotFound;
  RemoveSavesOf(uid);
  return StoreAccounts() ? 0 : 500;
}

int CloudServer::AttachEmail(const std::string& uid, const std::string& email, const std::string& password,
                             bool verified) {
  if (!IsEmail(email)) return Code::InvalidEmail;
  if (password.size() < kMinPasswordLength) return Code::WeakPassword;
  std::lock_guard lock(accountsMutex_);
  const auto user = accounts_["users"].find(uid);
  if (user == accounts_["users"].end()) return Code::UserNotFound;
  // The account itself is skipped, so attaching the same address again, perhaps with a new
  // password, is allowed.
  for (const auto& [other, entry] : accounts_["users"].items())
    if (other != uid && entry.value("email", "") == email) return Code::EmailInUse;
  // Hashed before the record is touched, so a refusal by the library leaves the account unchanged.
  const std::string hash = HashPassword(password);
  if (hash.empty()) return 500;
  (*user)["email"] = email;
  (*user)["email_verified"] = verified;
  (*user)["password_hash"] = hash;
  nlohmann::json& providers = (*user)["providers"];
  // Added only when absent, which keeps the list free of duplicates when an e-mail is attached a
  // second time.
  if (std::find(providers.begin(), providers.end(), "password") == providers.end()) providers.push_back("password");
  return StoreAccounts() ? 0 : 500;
}

// Records only the provider's name and no identity, so the `owner` look-up in AddProviderCalls
// does not find the account through it.
int CloudServer::LinkProvider(const std::string& uid, const std::string& providerId) {
  std::lock_guard lock(accountsMutex_);
  const auto user = accounts_["users"].find(uid);
  if (user == accounts_["users"].end()) return Code::UserNotFound;
  nlohmann::json& providers = (*user)["providers"];
  if (std::find(providers.begin(), providers.end(), providerId) == providers.end()) providers.push_back(providerId);
  return StoreAccounts() ? 0 : 500;
}

int CloudServer::ConfirmEmail(const std::string& token) {
  std::lock_guard lock(accountsMutex_);
  const auto found = accounts_["email_tokens"].find(local_services::Sha256Hex(token));
  // The kind is tested so that a password-reset token cannot confirm an address. A wrong kind
  // leaves the token in place and gives the same code as an unknown one.
  if (found == accounts_["email_tokens"].end() || (*found)["kind"] != "verify_email") return Code::UserNotFound;
  // Copied because the erase makes `found` invalid. The token is spent even when its user has been
  // deleted in the meantime.
  const std::string uid = (*found)["uid"];
  accounts_["email_tokens"].erase(found);
  const auto user = accounts_["users"].find(uid);
  if (user != accounts_["users"].end()) (*user)["email_verified"] = true;
  StoreAccounts();
  return user != accounts_["users"].end() ? 0 : Code::UserNotFound;
}

int CloudServer::ResetPassword(const std::string& token, const std::string& password) {
  // Tested before the token is looked up, so a password that is too short does not use the token
  // up and the player can try again.
  if (password.size() < kMinPasswordLength) return Code::WeakPassword;
  std::lock_guard lock(accountsMutex_);
  const auto found = accounts_["email_tokens"].find(local_services::Sha256Hex(token));
  if (found == accounts_["email_tokens"].end() || (*found)["kind"] != "reset_password") return Code::UserNotFound;
  const std::string uid = (*found)["uid"];
  accounts_["email_tokens"].erase(found);
  const auto user = accounts_["users"].find(uid);
  const std::string hash = HashPassword(password);
  if (user != accounts_["users"].end() && !hash.empty()) (*user)["password_hash"] = hash;
  StoreAccounts();
  return user != accounts_["users"].end() ? 0 : Code::UserNotFound;
}

void CloudServer::AddProviderCalls(local_services::Router& router, const Handler& emailSignIn) {
  const auto kept = [this](const nlohmann::json& result) {
    if (!StoreAccounts()) return AccountError(500, "the accounts could not be kept");
    return AccountResult(result);
  };
  // Under accountsMutex_: the uid whose sign-in the subject is, or empty.
  const auto owner = [this](const std::string& provider, const std::string& subject) {
    for (const auto& [uid, user] : accounts_["users"].items()) {
      const auto identities = user.find("identities");
      if (identities != user.end() && identities->is_object() && identities->value(provider, "") == subject) return uid;
    }
    return std::string();
  };
  const auto signIn = [this, kept, owner](const IdentityToken& token) {
    // Needs accountsMutex_ held, as the search, the new account and the session must be one step.
    // Otherwise two first sign-ins of one subject could make two accounts.
    std::string uid = owner(token.provider, token.subject);
    if (uid.empty()) {
      // A provider's first sign-in makes its account.
      uid = NewUid();
      while (accounts_["users"].contains(uid)) uid = NewUid();
      accounts_["users"][uid] = {{"email", token.email},
                                 {"display_name", ""},
                                 {"email_verified", true},
                                 {"providers", nlohmann::json::array({token.provider})},
                                 {"identities", nlohmann::json::object({{token.provider, token.subject}})}};
    }
    const std::string session = NewSession(uid);
    return kept({{"user", PublicUser(uid, accounts_["users"][uid])}, {"session", session}});
  };
  const auto link = [this, kept, owner](const std::string& uid, nlohmann::json& user, const IdentityToken& token) {
    const std::string holder = owner(token.provider, token.subject);
    // No holder, or this same user, goes on to the linking below. When another account holds the
    // identity, the reply flags it and adds a credential for signing in to that account.
    if (!holder.empty() && holder != uid) {
      const nlohmann::json error = {{"code", Code::EmailInUse},
                                    {"message", "This credential is already associated with a different user account."},
                                    {"aggregate", true},
                                    {"account_link", true},
                                    {"credential", OwnerCredential(token)}};
      return HttpResponse::Json(400, nlohmann::json{{"error", error}}.dump());
    }
    nlohmann::json& providers = user["providers"];
    if (std::find(providers.begin(), providers.end(), token.provider) == providers.end())
      providers.push_back(token.provider);
    // operator[] creates "identities" for an account that has none. There is one subject for each
    // provider, so linking another subject of the same provider replaces the first.
    user["identities"][token.provider] = token.subject;
    return kept({{"user", PublicUser(uid, user)}});
  };
  // The session's user and uid, under accountsMutex_.
  const auto sessionUser = [this](const nlohmann::json& body, std::string& uid, int& code) {
    nlohmann::json* user = SessionUser(body, code);
    // Set only when a user was found; on failure `uid` stays as the caller passed it and `code`
    // tells why.
    if (user != nullptr) uid = accounts_["sessions"][local_services::Sha256Hex(Text(body, "session"))];
    return user;
  };
  // The cloud's own provider page: the player signs in there with the
  // provider's default account.
  const auto pageToken = [this](const nlohmann::json& body) {
    {
      // Guards the remembered scopes alone. The block releases mutex_ before the handlers take
      // accountsMutex_, so the two are not held together here.
      std::lock_guard lock(mutex_);
      lastProviderScopes_ = body.value("scopes", nlohmann::json::array());
    }
    const std::string provider = Text(body, "provider");
    // The subject is built from the provider's name and a fixed player. Signing in twice with one
    // provider thus finds the same account, while another provider makes its own. An empty
    // provider is refused by the callers.
    return IdentityToken{provider, provider + ":player@example.test", "player@example.test", "", {}};
  };

  AddCall(router, "accounts/sign_in_with_credential", [this, emailSignIn, signIn](const nlohmann::json& body) {
    const nlohmann::json credential = body.value("credential", nlohmann::json::object());
    if (!credential.is_object()) return AccountError(Code::InvalidCredential, MessageOf(Code::InvalidCredential));
    // Must come before the lock, because emailSignIn takes accountsMutex_ itself.
    if (Text(credential, "provider") == "password") return emailSignIn(credential);
    std::lock_guard lock(accountsMutex_);
    int code = 0;
    // The check and the use of the returned pointer both happen under accountsMutex_.
    const IdentityToken* token = CheckIdentity(credential, code);
    if (token == nullptr) return AccountError(code, MessageOf(code));
    return signIn(*token);
  });
  AddCall(router, "accounts/sign_in_with_provider", [this, signIn, pageToken](const nlohmann::json& body) {
    const IdentityToken token = pageToken(body);
    if (token.provider.empty()) return AccountError(Code::InvalidCredential, MessageOf(Code::InvalidCredential));
    std::lock_guard lock(accountsMutex_);
    return signIn(token);
  });
  AddCall(router, "accounts/link_with_provider", [this, link, sessionUser, pageToken](const nlohmann::json& body) {
    const IdentityToken token = pageToken(body);
    if (token.provider.empty()) return AccountError(Code::InvalidCredential, MessageOf(Code::InvalidCredential));
    std::lock_guard lock(accountsMutex_);
    std::string uid;
    int code = 0;
    nlohmann::json* user = sessionUser(body, uid, code);
    if (user == nullptr) return AccountError(code, MessageOf(code));
    return link(uid, *user, token);
  });
  AddCall(router, "accounts/link", [this, kept, link, sessionUser](const nlohmann::json& body) {
    const nlohmann::json credential = body.value("credential", nlohmann::json::object());
    if (!credential.is_object()) return AccountError(Code::InvalidCredential, MessageOf(Code::InvalidCredential));
    std::lock_guard lock(accountsMutex_);
    std::string uid;
    int code = 0;
    nlohmann::json* user = sessionUser(body, uid, code);
    if (user == nullptr) return AccountError(code, MessageOf(code));
    // Other providers prove themselves with an identity token and share the `link` path. A
    // password credential proves no identity, so it is checked and stored right here.
    if (Text(credential, "provider") != "password") {
      const IdentityToken* token = CheckIdentity(credential, code);
      if (token == nullptr) return AccountError(code, MessageOf(code));
      return link(uid, *user, *token);
    }
    const std::string email = Text(credential, "email");
    const std::string password = Text(credential, "password");
    if (email.empty()) return AccountError(Code::MissingEmail, MessageOf(Code::MissingEmail));
    if (password.empty()) return AccountError(Code::MissingPassword, MessageOf(Code::MissingPassword));
    if (!IsEmail(email)) return AccountError(Code::InvalidEmail, MessageOf(Code::InvalidEmail));
    if (password.size() < kMinPasswordLength) return AccountError(Code::WeakPassword, MessageOf(Code::WeakPassword));
    // The same rule as in AttachEmail: one address belongs to one account, with this account
    // itself left out of the search.
    for (const auto& [other, entry] : accounts_["users"].items())
      if (other != uid && entry.value("email", "") == email)
        return AccountError(Code::EmailInUse, MessageOf(Code::EmailInUse));
    // Hashing comes last among the steps that can refuse, so the writes below are not left half
    // done. The address starts unverified until a mailed token is confirmed.
    const std::string hash = HashPassword(password);
    if (hash.empty()) return AccountError(500, "the password could not be kept");
    (*user)["email"] = email;
    (*user)["email_verified"] = false;
    (*user)["password_hash"] = hash;
    nlohmann::json& providers = (*user)["providers"];
    if (std::find(providers.begin(), providers.end(), "password") == providers.end()) providers.push_back("password");
    return kept({{"user", PublicUser(uid, *user)}});
  });
  AddCall(router, "accounts/unlink", [this, kept, sessionUser](const nlohmann::json& body) {
    std::lock_guard lock(accountsMutex_);
    std::string uid;
    int code = 0;
    nlohmann::json* user = sessionUser(body, uid, code);
    if (user == nullptr) return AccountError(code, MessageOf(code));
    const std::string provider = Text(body, "provider");
    nlohmann::json& providers = (*user)["providers"];
    const auto found = std::find(providers.begin(), providers.end(), provider);
    if (found == providers.end()) return AccountError(Code::NoSuchProvider, MessageOf(Code::NoSuchProvider));
    providers.erase(found);
    // Without its identity the account is no longer found by `owner`, so the next sign-in with
    // that provider makes a new account.
    if (user->contains("identities")) (*user)["identities"].erase(provider);
    // The e-mail stays on the record. A later sign-in with it finds the account without a hash and
    // answers DifferentCredentials.
    if (provider == "password") user->erase("password_hash");
    return kept({{"user", PublicUser(uid, *user)}});
  });
}

void CloudServer::AddAccountHooks(local_services::Router& router) {
  // Turns a method's int into a reply: 0 gives 200, UserNotFound gives 404, and other codes, 500
  // among them, give 400 with the code in the body.
  const auto answer = [](int code) {
    if (code == 0) return HttpResponse::Json(200, "{\"ok\":true}");
    return HttpResponse::Json(code == Code::UserNotFound ? 404 : 400,
                              nlohmann::json{{"error", {{"code", code}, {"message", MessageOf(code)}}}}.dump());
  };
  // The hooks take no lock, because the methods they call lock accountsMutex_ themselves.
  AddHook(router, "GET", "accounts/users", [this](const HttpRequest&, const nlohmann::json&) {
    return HttpResponse::Json(200, nlohmann::json(Users()).dump());
  });
  AddHook(router, "GET", "accounts/outbox", [this](const HttpRequest&, const nlohmann::json&) {
    return HttpResponse::Json(200, nlohmann::json(Outbox()).dump());
  });
  AddHook(router, "POST", "accounts/revoke", [this, answer](const HttpRequest&, const nlohmann::json& body) {
    return answer(RevokeSessions(Text(body, "uid")));
  });
  AddHook(router, "POST", "accounts/delete", [this, answer](const HttpRequest&, const nlohmann::json& body) {
    return answer(DeleteUser(Text(body, "uid")));
  });
  AddHook(router, "POST", "accounts/attach_email", [this, answer](const HttpRequest&, const nlohmann::json& body) {
    // "verified" may be left out and then counts as false, so the address still has to be
    // confirmed.
    return answer(
        AttachEmail(Text(body, "uid"), Text(body, "email"), Text(body, "password"), body.value("verified", false)));
  });
  AddHook(router, "POST", "accounts/link_provider", [this, answer](const HttpRequest&, const nlohmann::json& body) {
    return answer(LinkProvider(Text(body, "uid"), Text(body, "provider")));
  });
  AddHook(router, "POST", "accounts/confirm", [this, answer](const HttpRequest&, const nlohmann::json& body) {
    return answer(ConfirmEmail(Text(body, "token")));
  });
  AddHook(router, "POST", "accounts/reset", [this, answer](const HttpRequest&, const nlohmann::json& body) {
    return answer(ResetPassword(Text(body, "token"), Text(body, "password")));
  });
}

}  // namespace cloud_server
