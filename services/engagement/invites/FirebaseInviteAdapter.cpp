#include "services/engagement/invites/FirebaseInviteAdapter.h"

#include <atomic>
#include <utility>

#include "framework/services/ThreadDispatcherService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Concat.h"
#include "services/accounts/firebase/FirebaseAuthService.h"
#include "services/engagement/invites/IInviteService.h"
#include "services/engagement/time/ITimeService.h"

using backend_base::InviteAcknowledgement;
using backend_base::InviteAcknowledgementCount;
using backend_base::InviteClaim;

namespace {

constexpr const char* kLogColor = "E9967A";

// The record a node's text holds; throws when the node is not its JSON text.
template <class Record>
Record RecordOf(const nlohmann::json& node) {
  if (!node.is_string()) throw std::invalid_argument("the node is not a record's text");
  const Json json = Json::parse(node.get<std::string>(), nullptr, false);
  if (json.is_discarded()) throw std::invalid_argument("the node's text is not JSON");
  return Record::FromJson(json);
}

std::string ErrorText(const cloud::TaskResult& result) {
  const cloud::CloudError* error = result.Error();
  return error ? std::to_string(error->code) + " " + error->message : "unknown error";
}

}  // namespace

FirebaseInviteAdapter::FirebaseInviteAdapter(FirebaseAuthService* auth, ITimeService* time, std::string address,
                                             ThreadDispatcherService* dispatcher)
    : firebaseAuthService(auth),
      timeService(time),
      firebaseDatabaseUrl(std::move(address)),
      threadDispatcher(dispatcher),
      initializedHandler(this, &FirebaseInviteAdapter::OnFirebaseAuthServiceInitialized) {}

FirebaseInviteAdapter::~FirebaseInviteAdapter() {
  Destroy();
  alive.reset();
  database.reset();
}

void FirebaseInviteAdapter::Initialize(IInviteService* service) {
  inviteService = service;
  if (firebaseAuthService != nullptr) firebaseAuthService->SubscribeOnInitialized(initializedHandler);
}

void FirebaseInviteAdapter::Destroy() {
  if (firebaseAuthService != nullptr) firebaseAuthService->UnsubscribeOnInitialized(initializedHandler);
}

std::string FirebaseInviteAdapter::GetProviderId() const {
  return firebaseAuthService != nullptr ? firebaseAuthService->GetUserId() : std::string();
}

void FirebaseInviteAdapter::Dispatch(std::function<void()> action) {
  auto guarded = [weak = std::weak_ptr<int>(alive), action = std::move(action)] {
    if (weak.lock()) action();
  };
  if (threadDispatcher != nullptr) {
    threadDispatcher->Enqueue(std::move(guarded));
  } else {
    guarded();
  }
}

void FirebaseInviteAdapter::OnFirebaseAuthServiceInitialized() {
  // The paths are fixed for the run once set: a later account switch keeps them.
  if (isInitialized) return;
  cloud::CloudClient* client = firebaseAuthService->CloudClient();
  if (client == nullptr) {
    Dbg::LogWarning("OnFirebaseAuthServiceInitialized the cloud platform is not ready");
    return;
  }
  if (!database) {
    database = std::make_unique<cloud::Database>(client, firebaseAuthService->CloudAuth(), firebaseDatabaseUrl);
    rootRef = database->Root();
    inviteAcknowledgementRef = rootRef.Child("invite_acknowledgements");
  }
  const std::string userId = firebaseAuthService->GetUserId();
  if (userId.empty()) {
    Dbg::Log("OnFirebaseAuthServiceInitialized firebaseAuthService.GetUserId() is null", kLogColor);
    return;
  }
  usersInviteAcknowledgementRef = inviteAcknowledgementRef.Child(userId);
  usersInviteClaimsRef = rootRef.Child("invite_claims").Child(userId);
  isInitialized = true;
  if (inviteService != nullptr) {
    inviteService->RefreshInviteInfo(true);
    inviteService->OnProviderReady();
  }
}

void FirebaseInviteAdapter::CreateInviteAcknowledgement(const std::string& referrerProviderId,
                                                        const std::string& installedDeviceId,
                                                        const std::string& installedUserId,
                                                        const std::string& installedProviderId) {
  Dbg::Log("CreateInviteAcknowledgement", kLogColor);
  if (!isInitialized) return;
  const DateTime now = timeService->UtcNow();
  const InviteAcknowledgement acknowledgement(installedDeviceId, installedUserId, installedProviderId, now);
  const std::string text = acknowledgement.ToJson().dump();
  inviteAcknowledgementRef.Child(referrerProviderId)
      .RunTransaction(
          [installedDeviceId, text, now](cloud::MutableData& node) {
            Dbg::LogAsync("CreateInviteAcknowledgement RunTransaction", kLogColor);
            if (node.value.is_object()) {
              nlohmann::json from = node.value.contains("from") && node.value["from"].is_object()
                                        ? node.value["from"]
                                        : nlohmann::json::object();
              if (from.contains(installedDeviceId)) {
                Dbg::LogAsync("CreateInviteAcknowledgement createdInviteAck is already created", kLogColor);
                return cloud::TransactionStep::Abort;
              }
              InviteAcknowledgementCount count = node.value.contains("count")
                                                     ? RecordOf<InviteAcknowledgementCount>(node.value["count"])
                                                     : InviteAcknowledgementCount(0, now);
              from[installedDeviceId] = text;
              count.TotalCount += 1;
              count.LastTotalCountUpdateTime = now;
              node.value["from"] = from;
              node.value["count"] = count.ToJson().dump();
              return cloud::TransactionStep::Commit;
            }
            node.value = {{"from", {{installedDeviceId, text}}},
                          {"count", InviteAcknowledgementCount(1, now).ToJson().dump()}};
            return cloud::TransactionStep::Commit;
          },
          [](const cloud::TaskResult& result, bool, const cloud::DataSnapshot&) {
            // Not reported back; a failure is only logged.
            if (!result.IsCompleted()) Dbg::LogWarning("CreateInviteAcknowledgement failed: " + ErrorText(result));
          });
}

void FirebaseInviteAdapter::AlreadyInstalledInvite(const std::string&) {
  Dbg::Log("AlreadyInstalledInvite", kLogColor);
}

void FirebaseInviteAdapter::CreateInviteClaim(int64_t inviteCount, Callback<const InviteClaim&> onSuccess,
                                              Callback<CreateInviteClaimFailReason> onFailure) {
  if (!isInitialized) {
    Dispatch([onFailure] {
      if (onFailure) onFailure(CreateInviteClaimFailReason::Unknown);
    });
    return;
  }
  const InviteClaim claim(inviteCount, timeService->UtcNow());
  const std::string text = claim.ToJson().dump();
  const std::string key = engine::Concat("_", std::to_string(inviteCount));
  auto reason = std::make_shared<std::atomic<int>>(-1);
  usersInviteClaimsRef.RunTransaction(
      [key, text, reason](cloud::MutableData& node) {
        reason->store(-1);
        if (node.value.is_object()) {
          nlohmann::json history = node.value.contains("history") && node.value["history"].is_object()
                                       ? node.value["history"]
                                       : nlohmann::json::object();
          if (history.contains(key)) {
            Dbg::LogAsync("CreateInviteClaim invite claim is already created", kLogColor);
            reason->store(static_cast<int>(CreateInviteClaimFailReason::AlreadyReferenced));
            return cloud::TransactionStep::Abort;
          }
          history[key] = text;
          node.value["history"] = history;
          node.value["last_invite_claim"] = text;
          return cloud::TransactionStep::Commit;
        }
        node.value = {{"history", {{key, text}}}, {"last_invite_claim", text}};
        return cloud::TransactionStep::Commit;
      },
      [this, claim, reason, onSuccess, onFailure](const cloud::TaskResult& result, bool committed,
                                                  const cloud::DataSnapshot&) {
        Dispatch([result, committed, claim, reason, onSuccess, onFailure] {
          if (reason->load() >= 0) {
            if (onFailure) onFailure(static_cast<CreateInviteClaimFailReason>(reason->load()));
          } else if (result.IsCompleted() && committed) {
            if (onSuccess) onSuccess(claim);
          } else {
            Dbg::LogError("CreateInviteClaim encountered an error: " + ErrorText(result));
            if (onFailure) onFailure(CreateInviteClaimFailReason::Unknown);
          }
        });
      });
}

void FirebaseInviteAdapter::GetInviteAcknowledgementCount(Callback<const InviteAcknowledgementCount&> onSuccess,
                                                          Done onFailure) {
  if (!isInitialized) {
    Dispatch([onFailure] {
      if (onFailure) onFailure();
    });
    return;
  }
  usersInviteAcknowledgementRef.Child("count").GetValue(
      [this, onSuccess, onFailure](const cloud::TaskResult& result, const cloud::DataSnapshot& snapshot) {
        Dispatch([this, result, snapshot, onSuccess, onFailure] {
          if (result.IsCanceled()) {
            Dbg::LogError("GetInviteAcknowledgementCount was canceled.");
            if (onFailure) onFailure();
            return;
          }
          if (!result.IsCompleted()) {
            Dbg::LogError("GetInviteAcknowledgementCount encountered an error: " + ErrorText(result));
            if (onFailure) onFailure();
            return;
          }
          if (!snapshot.exists) {
            Dbg::Log("GetInviteAcknowledgementCount snapshot is null or not exist. Returning 0.", kLogColor);
            if (onSuccess) onSuccess(InviteAcknowledgementCount(0, timeService->UtcNow()));
            return;
          }
          InviteAcknowledgementCount count;
          try {
            count = RecordOf<InviteAcknowledgementCount>(snapshot.value);
          } catch (const std::exception& error) {
            Dbg::LogError(std::string("GetInviteAcknowledgementCount encountered an error: ") + error.what());
            if (onFailure) onFailure();
            return;
          }
          if (onSuccess) onSuccess(count);
        });
      });
}

void FirebaseInviteAdapter::GetInviteClaims(Callback<const std::vector<InviteClaim>&> onSuccess,
                                            Callback<GetInviteClaimsFailReason> onFailure) {
  if (!isInitialized) {
    Dispatch([onFailure] {
      if (onFailure) onFailure(GetInviteClaimsFailReason::Unknown);
    });
    return;
  }
  usersInviteClaimsRef.Child("history").GetValue(
      [this, onSuccess, onFailure](const cloud::TaskResult& result, const cloud::DataSnapshot& snapshot) {
        Dispatch([result, snapshot, onSuccess, onFailure] {
          const auto fail = [&](GetInviteClaimsFailReason reason) {
            if (onFailure) onFailure(reason);
          };
          if (result.IsCanceled()) {
            Dbg::LogError("GetInviteClaims was canceled.");
            return fail(GetInviteClaimsFailReason::Unknown);
          }
          if (!result.IsCompleted()) {
            Dbg::LogError("GetInviteClaims encountered an error: " + ErrorText(result));
            return fail(GetInviteClaimsFailReason::Unknown);
          }
          if (!snapshot.exists) {
            Dbg::Log("GetInviteClaims snapshot is null or not exist. Returning 0.", kLogColor);
            return fail(GetInviteClaimsFailReason::NotFound);
          }
          std::vector<InviteClaim> claims;
          try {
            for (const cloud::DataSnapshot& child : snapshot.Children())
              claims.push_back(RecordOf<InviteClaim>(child.value));
          } catch (const std::exception& error) {
            Dbg::LogError(std::string("GetInviteClaims encountered an error: ") + error.what());
            return fail(GetInviteClaimsFailReason::Unknown);
          }
          if (onSuccess) onSuccess(claims);
        });
      });
}

void FirebaseInviteAdapter::GetLastInviteClaim(Callback<const InviteClaim&> onSuccess,
                                               Callback<GetLastInviteClaimFailReason> onFailure) {
  if (!isInitialized) {
    Dispatch([onFailure] {
      if (onFailure) onFailure(GetLastInviteClaimFailReason::Unknown);
    });
    return;
  }
  usersInviteClaimsRef.Child("last_invite_claim")
      .GetValue([this, onSuccess, onFailure](const cloud::TaskResult& result, const cloud::DataSnapshot& snapshot) {
        Dispatch([result, snapshot, onSuccess, onFailure] {
          const auto fail = [&](GetLastInviteClaimFailReason reason) {
            if (onFailure) onFailure(reason);
          };
          if (result.IsCanceled()) {
            Dbg::LogError("GetLastInviteClaim was canceled.");
            return fail(GetLastInviteClaimFailReason::Unknown);
          }
          if (!result.IsCompleted()) {
            Dbg::LogError("GetLastInviteClaim encountered an error: " + ErrorText(result));
            return fail(GetLastInviteClaimFailReason::Unknown);
          }
          if (!snapshot.exists) {
            Dbg::Log("GetLastInviteClaim snapshot is null or not exist. Returning 0.", kLogColor);
            return fail(GetLastInviteClaimFailReason::NotFound);
          }
          InviteClaim claim;
          try {
            claim = RecordOf<InviteClaim>(snapshot.value);
          } catch (const std::exception& error) {
            Dbg::LogError(std::string("GetLastInviteClaim encountered an error: ") + error.what());
            return fail(GetLastInviteClaimFailReason::Unknown);
          }
          if (onSuccess) onSuccess(claim);
        });
      });
}

void FirebaseInviteAdapter::Remove(const cloud::DatabaseReference& ref, Done onSuccess, Done onFailure) {
  if (!isInitialized) {
    Dispatch([onFailure] {
      if (onFailure) onFailure();
    });
    return;
  }
  ref.RemoveValue([this, onSuccess, onFailure](const cloud::TaskResult& result) {
    Dispatch([result, onSuccess, onFailure] {
      if (result.IsCompleted()) {
        if (onSuccess) onSuccess();
      } else if (onFailure) {
        onFailure();
      }
    });
  });
}

void FirebaseInviteAdapter::RemoveInviteAcknowledgements(Done onSuccess, Done onFailure) {
  Remove(usersInviteAcknowledgementRef, std::move(onSuccess), std::move(onFailure));
}

void FirebaseInviteAdapter::RemoveInviteClaims(Done onSuccess, Done onFailure) {
  Remove(usersInviteClaimsRef, std::move(onSuccess), std::move(onFailure));
}
