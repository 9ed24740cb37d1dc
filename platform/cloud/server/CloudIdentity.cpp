// The identity providers beside the local cloud: a Google-style sign-in
// page and an Apple-style authorisation, each issuing ID tokens that only it
// knows, kept as digests with an expiry. The accounts look a token up here;
// they never take a subject on a client's word.
#include <algorithm>

#include "platform/cloud/Credential.h"
#include "platform/cloud/server/CloudServer.h"
#include "platform/local_services/Secrets.h"

namespace cloud_server {

using local_services::HttpRequest;
using local_services::HttpResponse;

namespace {

constexpr auto kTokenLife = std::chrono::hours(1);
constexpr const char* kDefaultAccount = "player@example.test";
// The client's code for a token its provider never issued, or one past its time.
constexpr int kInvalidCredential = 51;

// A missing key, a value that is not a string and an empty string all come back as "", so callers
// need one check and no exception can leave here.
std::string IdentityText(const nlohmann::json& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// Outcomes queue per provider, and each sign-in takes the oldest. The routes look under "google"
// and "apple", so other names are never taken by them.
void CloudServer::SetNextIdentityOutcome(const std::string& provider, const nlohmann::json& outcome) {
  std::lock_guard lock(mutex_);
  identityOutcomes_[provider].push_back(outcome);
}

// Counts the sign-in even when no outcome waits, so IdentitySignIns includes cancelled and failed
// ones. No value means the sign-in goes its normal way.
std::optional<nlohmann::json> CloudServer::TakeIdentityOutcome(const std::string& provider) {
  std::lock_guard lock(mutex_);
  ++identitySignIns_[provider];
  auto& queue = identityOutcomes_[provider];
  if (queue.empty()) return std::nullopt;
  // Copied before the erase, which would leave a reference to the front dangling.
  nlohmann::json outcome = queue.front();
  queue.erase(queue.begin());
  return outcome;
}

int CloudServer::IdentitySignIns(const std::string& provider) const {
  std::lock_guard lock(mutex_);
  const auto found = identitySignIns_.find(provider);
  return found == identitySignIns_.end() ? 0 : found->second;
}

// Moves each expiry one second into the past instead of removing the entry, so CheckIdentity still
// finds the token and refuses it for its age.
void CloudServer::ExpireIdentityTokens() {
  std::lock_guard lock(accountsMutex_);
  for (auto& [digest, token] : identityTokens_)
    token.expires = std::chrono::system_clock::now() - std::chrono::seconds(1);
}

nlohmann::json CloudServer::LastProviderScopes() const {
  std::lock_guard lock(mutex_);
  return lastProviderScopes_;
}

// The nonce as the client sent it to the Apple route. Sign-ins ended by a queued outcome leave it
// unchanged.
std::string CloudServer::LastAppleNonce() const {
  std::lock_guard lock(mutex_);
  return lastAppleNonce_;
}

// Call with accountsMutex_ held. The expiry is set here, whatever the caller passed, which is why
// the routes leave it as {}. Only the digest becomes a key of the map, so the returned text is the
// caller's one chance to get the token.
std::string CloudServer::IssueIdentityToken(IdentityToken token) {
  const std::string text = local_services::NewToken();
  token.expires = std::chrono::system_clock::now() + kTokenLife;
  identityTokens_[local_services::Sha256Hex(text)] = std::move(token);
  return text;
}

// Call with accountsMutex_ held; the result points into identityTokens_ and is good only while its
// entry stays there.
const CloudServer::IdentityToken* CloudServer::CheckIdentity(const nlohmann::json& credential, int& code) const {
  // Set to failure first and cleared only after the last check, so each early return already
  // carries the right code.
  code = kInvalidCredential;
  const std::string provider = IdentityText(credential, "provider");
  const std::string idToken = IdentityText(credential, "id_token");
  if (idToken.empty()) return nullptr;
  const auto found = identityTokens_.find(local_services::Sha256Hex(idToken));
  // The provider must match as well: a token issued by one provider is refused when the credential
  // names the other. A token whose expiry equals the present moment is already too old.
  if (found == identityTokens_.end() || found->second.provider != provider ||
      found->second.expires <= std::chrono::system_clock::now())
    return nullptr;
  // An Apple-style token is bound to the hash of the raw nonce its sign-in made.
  if (!found->second.nonceHash.empty() &&
      !local_services::SameSecret(local_services::Sha256Hex(IdentityText(credential, "raw_nonce")),
                                  found->second.nonceHash))
    return nullptr;
  code = 0;
  return &found->second;
}

// Issues a new token for the identity behind an existing one. The old raw nonce cannot be had from
// its stored hash, so a token bound to a nonce gets a new pair: the hash goes into the token, the
// raw text into the credential. The caller holds accountsMutex_, as IssueIdentityToken needs.
nlohmann::json CloudServer::OwnerCredential(const IdentityToken& token) {
  IdentityToken fresh = token;
  std::string rawNonce;
  if (!token.nonceHash.empty()) {
    rawNonce = local_services::NewToken();
    fresh.nonceHash = local_services::Sha256Hex(rawNonce);
  }
  const std::string idToken = IssueIdentityToken(std::move(fresh));
  return cloud::Credential::OAuth(token.provider, idToken, rawNonce, "").ToJson();
}

// Registered on the router directly, not through AddCall, so trouble queued by FailNext and its
// siblings does not reach these routes, and TakeIdentityOutcome does the counting.
void CloudServer::AddIdentityRoutes(local_services::Router& router) {
  // The provider's own page: the player picks an account there; the game
  // names it. An outcome set by a test ends the sign-in its way instead.
  router.Add("POST", "/idp/google/sign_in", [this](const HttpRequest& request) {
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object()) return HttpResponse::Error(400, "the body is a JSON object");
    // Taken after the body check, so a malformed request does not use up a queued outcome.
    if (const auto outcome = TakeIdentityOutcome("google")) {
      const std::string kind = IdentityText(*outcome, "outcome");
      if (kind == "cancelled") return HttpResponse::Json(200, "{\"status\":\"cancelled\"}");
      if (kind == "error")
        return HttpResponse::Json(
            400,
            nlohmann::json{
                {"error", {{"status", outcome->value("status", 0)}, {"message", IdentityText(*outcome, "message")}}}}
                .dump());
      // Any other outcome, also one without a kind, ends here.
      return HttpResponse::Json(500, "{\"status\":\"faulted\"}");
    }
    std::string account = IdentityText(body, "account");
    if (account.empty()) account = kDefaultAccount;
    // Needed for IssueIdentityToken. TakeIdentityOutcome has let go of mutex_ by now, so the two
    // locks are not nested.
    std::lock_guard lock(accountsMutex_);
    // Account "ann" always becomes "google:ann", so signing in again gives the same identity; the
    // prefix keeps it apart from "apple:ann". The empty nonce hash makes CheckIdentity skip the
    // nonce.
    const std::string idToken = IssueIdentityToken({cloud::ProviderIds::Google, "google:" + account, account, "", {}});
    return HttpResponse::Json(200, nlohmann::json{{"id_token", idToken}, {"email", account}}.dump());
  });
  router.Add("POST", "/idp/apple/authorize", [this](const HttpRequest& request) {
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object()) return HttpResponse::Error(400, "the body is a JSON object");
    if (const auto outcome = TakeIdentityOutcome("apple")) {
      const std::string kind = IdentityText(*outcome, "outcome");
      if (kind == "other_credential") return HttpResponse::Json(200, "{\"credential\":\"password\"}");
      return HttpResponse::Json(400, nlohmann::json{{"error",
                                                     {{"code", outcome->value("code", 1000)},
                                                      {"description", IdentityText(*outcome, "description")},
                                                      {"reason", IdentityText(*outcome, "reason")}}}}
                                         .dump());
    }
    const std::string nonce = IdentityText(body, "nonce");
    {
      // Noted before the empty check, so a test can also see that a refused request came without a
      // nonce. The block ends the lock before accountsMutex_ is taken.
      std::lock_guard lock(mutex_);
      lastAppleNonce_ = nonce;
    }
    // Without this refusal the token would carry an empty nonce hash, and CheckIdentity would not
    // compare a nonce at all.
    if (nonce.empty())
      return HttpResponse::Json(
          400, nlohmann::json{{"error", {{"code", 1000}, {"description", "A nonce is needed."}, {"reason", "nonce"}}}}
                   .dump());
    std::string account = IdentityText(body, "account");
    if (account.empty()) account = kDefaultAccount;
    std::lock_guard lock(accountsMutex_);
    // The nonce is stored as the hash it already is: the client sends Sha256Hex(raw) here and
    // shows raw itself later, as "raw_nonce" in the credential.
    const std::string idToken = IssueIdentityToken({cloud::ProviderIds::Apple, "apple:" + account, account, nonce, {}});
    return HttpResponse::Json(
        200, nlohmann::json{{"identity_token", idToken}, {"authorization_code", local_services::NewToken()}}.dump());
  });
  AddHook(router, "POST", "idp/next", [this](const HttpRequest&, const nlohmann::json& body) {
    // Without "outcome" an empty object is queued, which still ends the next sign-in: Google
    // answers 500, Apple an error with code 1000.
    SetNextIdentityOutcome(IdentityText(body, "provider"), body.value("outcome", nlohmann::json::object()));
    return HttpResponse::Json(200, "{\"ok\":true}");
  });
  AddHook(router, "POST", "idp/expire", [this](const HttpRequest&, const nlohmann::json&) {
    ExpireIdentityTokens();
    return HttpResponse::Json(200, "{\"ok\":true}");
  });
}

}  // namespace cloud_server
