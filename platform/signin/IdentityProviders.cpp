/*
 * Asks two identity providers over HTTP to sign a user in and sorts each answer into a result.
 * Both classes work alike: the request goes out, the completion builds the whole result from the
 * transfer, and a poster carries it to the caller's callback. A weak pointer to a member of the
 * object travels along, so a result that arrives after the object is gone is dropped.
 */
#include "platform/signin/IdentityProviders.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/http/HttpClient.h"

namespace signin {

namespace {

// A missing key and a value of another type both give an empty string, so callers need a single
// test and a wrongly typed field does not throw.
std::string ProviderField(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::vector<unsigned char> ProviderBytes(const std::string& text) { return {text.begin(), text.end()}; }

// Without a poster the action runs at once, on the thread of the HTTP completion.
void DeliverOnMain(const Poster& poster, std::function<void()> action) {
  if (poster) {
    poster(std::move(action));
  } else {
    action();
  }
}

}  // namespace

std::string ToString(GoogleSignInResult::Kind kind) {
  switch (kind) {
    case GoogleSignInResult::Kind::Succeeded: return "Succeeded";
    case GoogleSignInResult::Kind::Cancelled: return "Cancelled";
    case GoogleSignInResult::Kind::Faulted: return "Faulted";
  }
  return "Faulted";
}

// The number behind alive_ means nothing; only its lifetime counts, as weak copies expire when
// this object releases it.
GoogleSignIn::GoogleSignIn(std::string baseUrl, Poster poster)
    : baseUrl_(std::move(baseUrl)),
      poster_(std::move(poster)),
      http_(std::make_unique<http::HttpClient>()),
      alive_(std::make_shared<int>(0)) {}

// Defined here because unique_ptr needs the complete http::HttpClient to delete it.
GoogleSignIn::~GoogleSignIn() = default;

void GoogleSignIn::SignIn(std::function<void(const GoogleSignInResult&)> done) {
  nlohmann::json body = {{"account", account_}};
  // The client id is sent only when a configuration is set and holds one; otherwise the key is
  // left out.
  if (configuration_ && configuration_->webClientId) body["client_id"] = *configuration_->webClientId;
  http::Request request{
      http::Method::Post, baseUrl_ + "/idp/google/sign_in", {{"Content-Type", "application/json"}}, body.dump()};
  http_->Send(std::move(request),
              [this, alive = std::weak_ptr<int>(alive_), done = std::move(done)](const http::Transfer& transfer) {
                GoogleSignInResult result;
                // Parsed before the transfer is checked, which does no harm: an empty or malformed
                // body gives a discarded value, and the branches below test is_object before
                // reading it.
                const nlohmann::json reply = nlohmann::json::parse(transfer.body(), nullptr, false);
                if (!transfer.error().empty() || transfer.statusCode() == 0) {
                  result.hasError = true;
                  result.status = 7;  // the provider's network error
                  result.message = "A network error occurred.";
                } else if (reply.is_object() && ProviderField(reply, "status") == "cancelled") {
                  result.kind = GoogleSignInResult::Kind::Cancelled;
                } else if (reply.is_object() && reply.contains("error") && reply["error"].is_object()) {
                  result.hasError = true;
                  result.status = reply["error"].value("status", 0);
                  result.message = ProviderField(reply["error"], "message");
                } else if (transfer.succeeded() && reply.is_object() && !ProviderField(reply, "id_token").empty()) {
                  result.kind = GoogleSignInResult::Kind::Succeeded;
                  result.idToken = ProviderField(reply, "id_token");
                  result.email = ProviderField(reply, "email");
                }
                DeliverOnMain(poster_, [this, alive, done, result] {
                  // Checked before any member is touched, since the object may have been destroyed
                  // while the action waited in the poster.
                  if (!alive.lock()) return;
                  // Set before the callback, so the callback already sees the signed-in state.
                  if (result.kind == GoogleSignInResult::Kind::Succeeded) signedIn_ = true;
                  if (done) done(result);
                });
              });
}

AppleAuthManager::AppleAuthManager(std::string baseUrl, Poster poster)
    : baseUrl_(std::move(baseUrl)),
      poster_(std::move(poster)),
      http_(std::make_unique<http::HttpClient>()),
      alive_(std::make_shared<int>(0)) {}

AppleAuthManager::~AppleAuthManager() = default;

// The scopes are bit flags: FullName | Email asks for ["name", "email"], and 0 sends an empty
// list. The nonce goes out as given, so any hashing is up to the caller.
void AppleAuthManager::LoginWithAppleId(int scopes, const std::string& nonce,
                                        std::function<void(const AppleLoginResult&)> done) {
  nlohmann::json requested = nlohmann::json::array();
  if ((scopes & FullName) != 0) requested.push_back("name");
  if ((scopes & Email) != 0) requested.push_back("email");
  const nlohmann::json body = {{"nonce", nonce}, {"scopes", requested}};
  http::Request request{
      http::Method::Post, baseUrl_ + "/idp/apple/authorize", {{"Content-Type", "application/json"}}, body.dump()};
  http_->Send(std::move(request),
              [this, alive = std::weak_ptr<int>(alive_), done = std::move(done)](const http::Transfer& transfer) {
                AppleLoginResult result;
                const nlohmann::json reply = nlohmann::json::parse(transfer.body(), nullptr, false);
                // An answer that is not a JSON object counts as a failed attempt here, with the
                // same code that an error object without its own code gets below.
                if (!transfer.error().empty() || transfer.statusCode() == 0 || !reply.is_object()) {
                  result.errorCode = 1000;
                  result.localizedDescription = "The authorization attempt failed.";
                  result.localizedFailureReason = transfer.error().empty() ? "no answer" : transfer.error();
                } else if (reply.contains("error") && reply["error"].is_object()) {
                  result.errorCode = reply["error"].value("code", 1000);
                  result.localizedDescription = ProviderField(reply["error"], "description");
                  result.localizedFailureReason = ProviderField(reply["error"], "reason");
                } else if (!ProviderField(reply, "identity_token").empty()) {
                  result.kind = AppleLoginResult::Kind::AppleIdCredential;
                  result.identityToken = ProviderBytes(ProviderField(reply, "identity_token"));
                  result.authorizationCode = ProviderBytes(ProviderField(reply, "authorization_code"));
                } else {
                  result.kind = AppleLoginResult::Kind::OtherCredential;
                }
                // Captures no this, as the manager keeps no sign-in state here; the weak pointer
                // only decides whether the callback still runs.
                DeliverOnMain(poster_, [alive, done, result] {
                  if (alive.lock() && done) done(result);
                });
              });
}

}  // namespace signin
