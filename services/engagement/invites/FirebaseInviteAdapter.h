#pragma once

#include <memory>
#include <string>

#include "framework/utils/Event.h"
#include "platform/cloud/Database.h"
#include "services/engagement/invites/IInviteAdapter.h"

class FirebaseAuthService;
class ITimeService;
class ThreadDispatcherService;

// Invite records in the cloud project's realtime database: acknowledgements
// under the inviter ("invite_acknowledgements/<id>/from/<device>" and its
// "count"), claims under the claimer ("invite_claims/<id>/history/_<count>"
// and "last_invite_claim"), every value the JSON text of its record. Both
// writes are transactions, so concurrent installs and repeated claims count
// once. Every answer reaches the caller through the thread dispatcher.
class FirebaseInviteAdapter final : public IInviteAdapter {
 public:
  FirebaseInviteAdapter(FirebaseAuthService* authService, ITimeService* timeService, std::string databaseAddress,
                        ThreadDispatcherService* threadDispatcher);
  ~FirebaseInviteAdapter() override;

  const std::string& DatabaseAddress() const { return firebaseDatabaseUrl; }

  void Initialize(IInviteService* service) override;
  void Destroy() override;
  std::string GetProviderId() const override;
  bool IsInitialized() const override { return isInitialized; }
  void CreateInviteAcknowledgement(const std::string& referrerProviderId, const std::string& installedDeviceId,
                                   const std::string& installedUserId, const std::string& installedProviderId) override;
  void AlreadyInstalledInvite(const std::string& referrerProviderId) override;
  void CreateInviteClaim(int64_t inviteCount, Callback<const backend_base::InviteClaim&> onSuccess,
                         Callback<CreateInviteClaimFailReason> onFailure) override;
  void GetInviteAcknowledgementCount(Callback<const backend_base::InviteAcknowledgementCount&> onSuccess,
                                     Done onFailure) override;
  void GetInviteClaims(Callback<const std::vector<backend_base::InviteClaim>&> onSuccess,
                       Callback<GetInviteClaimsFailReason> onFailure) override;
  void GetLastInviteClaim(Callback<const backend_base::InviteClaim&> onSuccess,
                          Callback<GetLastInviteClaimFailReason> onFailure) override;
  void RemoveInviteAcknowledgements(Done onSuccess, Done onFailure) override;
  void RemoveInviteClaims(Done onSuccess, Done onFailure) override;

  // The database once opened; null before.
  cloud::Database* GetDatabase() const { return database.get(); }

 private:
  void OnFirebaseAuthServiceInitialized();
  // Runs the action on the main thread through the dispatcher, unless the
  // adapter is gone by then.
  void Dispatch(std::function<void()> action);
  void Remove(const cloud::DatabaseReference& ref, Done onSuccess, Done onFailure);

  IInviteService* inviteService = nullptr;
  FirebaseAuthService* firebaseAuthService;
  ITimeService* timeService;
  std::string firebaseDatabaseUrl;
  ThreadDispatcherService* threadDispatcher;
  std::unique_ptr<cloud::Database> database;
  cloud::DatabaseReference rootRef;
  cloud::DatabaseReference inviteAcknowledgementRef;
  cloud::DatabaseReference usersInviteAcknowledgementRef;
  cloud::DatabaseReference usersInviteClaimsRef;
  bool isInitialized = false;
  Event<>::Handler initializedHandler;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};
