#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/AbstractBackendModule.h"
#include "backend/modules/message/MessageModels.h"
#include "backend/modules/message/ModuleSocket.h"
#include "framework/utils/Event.h"
#include "framework/utils/Version.h"
#include "platform/gameserver/Socket.h"

class ICorePersistenceService;

namespace backend {
class AuthModule;
class TimeModule;
}  // namespace backend

namespace backend::message {

// The player's mail box: a realtime socket that brings new mail, a listing of
// the stored mail whenever it connects and after every new session, sorted by
// the application's version, the platform and the server's clock into valid,
// invalid (for a later version) and removable mail (deleted on the server at
// once), and read, claim and delete calls. The content ids this device has
// claimed are kept in core persistence, so a content is not claimed twice.
//
// The three lists are read by the main thread while the socket's thread and
// the calls' continuations change them: they sit under one lock, and every
// reader gets a copy. Only OnMessageReceived and the callbacks of
// ReceiveRandomInGameMails run on the main thread's queue; every other event
// and callback runs on the thread that finished the step.
class MessageModule final : public AbstractBackendModule {
 public:
  static constexpr const char* ModuleId = "message";
  static constexpr const char* ClaimedMessageContentIdsKey = "claimed_message_content_ids";
  // How long a connect or close may take before its step fails.
  static constexpr std::chrono::seconds SocketTimeOut = ModuleSocket::TimeOut;

  using MessagesCallback = std::function<void(std::vector<Message>)>;
  using ClaimCallback = std::function<void(std::vector<Message> claimed, std::vector<Message> serverClaimed,
                                           std::vector<Message> locallyClaimed)>;
  using Callback = std::function<void()>;

  MessageModule(ICorePersistenceService* corePersistence, AuthModule* authModule, TimeModule* timeModule);
  ~MessageModule() override;

  Event<> AfterNewSession;
  Event<> OnSocketConnected;
  Event<> OnSocketClosed;
  Event<MessageType, Message> OnMessageReceived;
  Event<std::vector<Message>> OnMessageListReceived;
  Event<> OnMessageListFailed;
  Event<std::vector<std::string>> OnMessagesDeleted;
  Event<std::vector<std::string>> OnDeleteMessagesFailed;

  std::string GetModuleId() override { return ModuleId; }
  async::Task<void> OnInitialized() override;
  async::Task<void> OnDestroyed() override;

  // The wait between two looks at a connecting or closing socket.
  void SetPollInterval(std::chrono::milliseconds interval) { socketInstance.SetPollInterval(interval); }
  const Version& AppVersion() const { return appVersion; }
  bool IsSocketConnected() const { return socketInstance.IsConnected(); }
  bool IsSocketConnecting() const { return socketInstance.IsConnecting(); }

  // Server calls: each task completes normally, also when the call fails.
  async::Task<void> ListMessages(int32_t limit, std::string cursor);
  async::Task<void> ReadMessages(std::vector<std::string> messageIds, MessagesCallback onSuccess = {},
                                 Callback onFailure = {});
  async::Task<void> ReadMessage(std::string messageId, MessagesCallback onSuccess = {}, Callback onFailure = {});
  async::Task<void> ClaimMessages(std::vector<std::string> messageIds, ClaimCallback onSuccess = {},
                                  Callback onFailure = {});
  async::Task<void> ClaimMessage(std::string messageId, ClaimCallback onSuccess = {}, Callback onFailure = {});
  async::Task<void> DeleteMessages(std::vector<std::string> messageIds, Callback onSuccess = {},
                                   Callback onFailure = {});
  async::Task<void> DeleteMessage(std::string messageId, Callback onSuccess = {}, Callback onFailure = {});
  // Test-only on the server; both callbacks are queued on the main thread.
  async::Task<void> ReceiveRandomInGameMails(int32_t count, Callback onSuccess = {}, Callback onFailure = {});

  // Local operations, on the caller's thread; every list is a copy.
  std::vector<Message> GetMessages(const std::vector<MessageType>& types = {}) const;
  std::vector<Message> GetClaimableMessages(const std::vector<MessageType>& types = {});
  std::vector<std::string> GetClaimedContentIds();
  bool HasMessages(const std::vector<MessageType>& types = {}) const;
  bool HasUnreadMessages() const;
  bool HasUnClaimedMessages() const;
  // Fails with "Message not found." for an id that no valid mail has.
  Message GetMessage(const std::string& messageId) const;
  bool IsMessageClaimedAlready(const std::string& messageId);
  // Marks the valid mails claimed and appends their content ids to the
  // stored list; gives the mails it claimed.
  std::vector<Message> ClaimMessagesLocally(const std::vector<std::string>& messageIds);

  // The invalid and removable lists, for those that show them.
  std::vector<Message> GetInvalidMessages() const;
  std::vector<Message> GetRemovableMessages() const;

  // The lifecycle's steps.
  async::Task<void> ConnectSocketInstance(gs::SessionPtr session);
  async::Task<void> DisconnectSocketInstance();
  // Connects first when the socket is not connected.
  async::Task<gs::Socket*> GetSocket();
  void OnPause(bool paused);

 private:
  async::Task<void> OnNewSession(gs::SessionPtr session);
  async::Task<void> OnSocketConnectedStep();
  void OnSocketClosedStep();
  void OnNotification(const gs::Notification& notification);
  async::Task<void> ListMessagesWith(gs::SessionPtr session, int32_t limit, std::string cursor);
  void UnsubscribeAll();
  DateTime ServerUtcNow() const;
  std::vector<Message> ClaimLocally(const std::vector<std::string>& messageIds, std::vector<std::string> stored);

  ICorePersistenceService* corePersistence;
  AuthModule* authModule;
  TimeModule* timeModule;

  mutable std::mutex listsMutex;
  std::vector<Message> validMessages;
  std::vector<Message> invalidMessages;
  std::vector<Message> removableMessages;

  Version appVersion;
  ModuleSocket socketInstance{"message"};
  int64_t newSessionHandlerId = 0;
  int64_t logoutHandlerId = 0;
  int connectedHandlerId = 0;
  int closedHandlerId = 0;
  int notificationHandlerId = 0;
  IMonoService* pauseService = nullptr;
  // What the main thread's queue holds for the module checks this first.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace backend::message
