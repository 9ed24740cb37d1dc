#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/core/AbstractBackendModule.h"
#include "backend/modules/chat/ChatModels.h"
#include "backend/modules/message/ModuleSocket.h"
#include "framework/utils/Event.h"
#include "platform/gameserver/Socket.h"

namespace backend {
class AuthModule;
}

namespace backend::chat {

// Realtime chat on a socket of its own: chat rooms, group (clan) chats and
// direct chats, sending and removing messages, history pages, and the
// messages and presence changes of the joined chats as events. Every socket
// operation connects first when the socket is not connected; the history
// needs no socket. Events are raised on the thread of the step that raises
// them (the socket's own, for what arrives on it).
class ChatModule final : public AbstractBackendModule {
 public:
  static constexpr const char* ModuleId = "chat";
  static constexpr std::chrono::seconds SocketTimeOut = message::ModuleSocket::TimeOut;

  // The pause handler goes to `monoService`, not to the base's.
  ChatModule(AuthModule* authModule, IMonoService* monoService);
  ~ChatModule() override;

  Event<ChannelMessage> OnReceivedChannelMessage;
  Event<ChannelPresenceEvent> OnReceivedChannelPresence;
  Event<> AfterNewSession;
  Event<> OnSocketConnected;
  Event<> OnSocketClosed;

  std::string GetModuleId() override { return ModuleId; }
  async::Task<void> OnInitialized() override;
  async::Task<void> OnDestroyed() override;

  void SetPollInterval(std::chrono::milliseconds interval) { socketInstance.SetPollInterval(interval); }
  bool IsSocketConnected() const { return socketInstance.IsConnected(); }
  bool IsSocketConnecting() const { return socketInstance.IsConnecting(); }

  async::Task<Channel> JoinChatRoom(std::string chatRoomName);
  async::Task<Channel> JoinGroupChat(std::string groupId);
  async::Task<Channel> JoinDirectChat(std::string userId);
  async::Task<void> LeaveChat(Channel channel);
  async::Task<void> SendMessage(Channel channel, std::string content);
  async::Task<void> RemoveOwnMessage(ChannelMessage message);
  async::Task<void> RemoveChannelMessages(std::vector<ChannelMessage> messages);
  async::Task<void> RemoveChannelMessages(bool isSilent, std::vector<ChannelMessage> messages);
  async::Task<ChannelMessageList> ChatHistory(Channel channel, int32_t limit, std::string cursor);

  // The lifecycle's steps.
  async::Task<void> ConnectSocketInstance(gs::SessionPtr session);
  async::Task<void> DisconnectSocketInstance();
  async::Task<gs::Socket*> GetSocket();
  void OnPause(bool paused);

 private:
  async::Task<Channel> Join(std::string target, gs::ChannelType type, std::string line);
  async::Task<void> OnNewSession(gs::SessionPtr session);
  void OnChannelMessage(const gs::ChannelMessage& message);
  void OnPresence(const gs::ChannelPresenceEvent& event);
  void UnsubscribeAll();

  AuthModule* authModule;
  IMonoService* monoService;
  message::ModuleSocket socketInstance{"chat"};
  bool pauseAdded = false;
  int64_t newSessionHandlerId = 0;
  int64_t logoutHandlerId = 0;
  int connectedHandlerId = 0;
  int closedHandlerId = 0;
  int messageHandlerId = 0;
  int presenceHandlerId = 0;
};

}  // namespace backend::chat
