/*
 * Wires one realtime socket to the auth module's session events and passes what arrives on it to
 * the module's own events. OnInitialized subscribes first and connects last, and UnsubscribeAll
 * undoes the subscriptions from the ids kept in the fields. Joining, leaving, sending and removing
 * a single message go through GetSocket, while bulk removal and history go through Client and
 * leave the socket alone. A new session closes the socket and connects it again, whereas a logout
 * only closes it.
 */
#include "backend/modules/chat/ChatModule.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "backend/core/BackendErrors.h"
#include "backend/core/BaseRes.h"
#include "backend/modules/auth/AuthModule.h"
#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Fault.h"
#include "platform/gameserver/Client.h"
#include "services/backend_base/BackendException.h"

namespace backend::chat {
namespace {

void ChatLine(const std::string& text) { Dbg::LogAsync(text, AbstractBackendModule::LogColor); }

}  // namespace

ChatModule::ChatModule(AuthModule* authModule, IMonoService* monoService)
    : authModule(authModule), monoService(monoService) {}

// The subscribed handlers capture this, so they have to be removed before the fields go away.
// UnsubscribeAll runs ahead of Reset because it reaches the socket through socketInstance. A
// destructor cannot await, so the awaited close is left to OnDestroyed.
ChatModule::~ChatModule() {
  UnsubscribeAll();
  socketInstance.Reset(nullptr);
}

async::Task<void> ChatModule::OnInitialized() {
  if (!authModule) throw std::logic_error("The chat module needs the auth module");
  // With a socket already in place, a second call skips the wiring and goes straight to the
  // connect, so no handler is subscribed twice.
  if (!socketInstance) {
    logoutHandlerId = authModule->OnLogout.Subscribe([this] { return DisconnectSocketInstance(); });
    newSessionHandlerId =
        authModule->AddNewSessionHandler([this](gs::SessionPtr session) { return OnNewSession(std::move(session)); });
    if (monoService) {
      monoService->AddPauseListener(IMonoService::BoolAction(this, &ChatModule::OnPause));
      pauseAdded = true;
    }
    if (!Client) throw std::logic_error("The module is not initialised: it has no client");
    socketInstance.Reset(Client->NewSocket());
    // The socket's handlers are added before the connect at the end, so the first connection
    // already reaches OnSocketConnected.
    connectedHandlerId = socketInstance.get()->Connected().Add([this] {
      ChatLine("Event: Game-server Chat Socket connected.");
      OnSocketConnected.Raise();
    });
    closedHandlerId = socketInstance.get()->Closed().Add([this](const std::string&) {
      ChatLine("Event: Game-server Chat Socket closed.");
      OnSocketClosed.Raise();
    });
    messageHandlerId = socketInstance.get()->ReceivedChannelMessage().Add(
        [this](const gs::ChannelMessage& m) { OnChannelMessage(m); });
    presenceHandlerId = socketInstance.get()->ReceivedChannelPresence().Add(
        [this](const gs::ChannelPresenceEvent& e) { OnPresence(e); });
  }
  co_await ConnectSocketInstance(GetSession());
}

async::Task<void> ChatModule::OnDestroyed() {
  std::exception_ptr failure;
  // A failed close is held until the handlers are off and is then rethrown. Letting it escape here
  // would leave subscriptions that still point at this module.
  try {
    co_await DisconnectSocketInstance();
  } catch (...) {
    failure = std::current_exception();
  }
  UnsubscribeAll();
  if (failure) std::rethrow_exception(failure);
}

void ChatModule::UnsubscribeAll() {
  // No id is kept for this listener; it is rebuilt from the same object and method that
  // OnInitialized added.
  if (pauseAdded && monoService) monoService->RemovePauseListener(IMonoService::BoolAction(this, &ChatModule::OnPause));
  pauseAdded = false;
  if (socketInstance) {
    socketInstance.get()->Connected().Remove(connectedHandlerId);
    socketInstance.get()->Closed().Remove(closedHandlerId);
    socketInstance.get()->ReceivedChannelMessage().Remove(messageHandlerId);
    socketInstance.get()->ReceivedChannelPresence().Remove(presenceHandlerId);
  }
  connectedHandlerId = closedHandlerId = messageHandlerId = presenceHandlerId = 0;
  if (authModule) {
    if (newSessionHandlerId) authModule->RemoveNewSessionHandler(newSessionHandlerId);
    if (logoutHandlerId) authModule->OnLogout.Unsubscribe(logoutHandlerId);
  }
  // With these ids at zero and pauseAdded false, a second run, such as the destructor's after
  // OnDestroyed, skips the auth and pause removals.
  newSessionHandlerId = logoutHandlerId = 0;
}

async::Task<void> ChatModule::ConnectSocketInstance(gs::SessionPtr session) {
  co_await socketInstance.Connect(std::move(session));
}

async::Task<void> ChatModule::DisconnectSocketInstance() { co_await socketInstance.Close(); }

async::Task<gs::Socket*> ChatModule::GetSocket() { co_return co_await socketInstance.Get(GetSession()); }

// Acts on resume only. The handler returns void and cannot await, so the task is detached with a
// label; the socket it yields is not used, as the point is the reconnect.
void ChatModule::OnPause(bool paused) {
  if (paused || !authModule || !socketInstance.ShouldReconnectOnResume(*authModule)) return;
  GetSocket().Detach("chat socket on resume");
}

// The session is updated before the two awaits, and the old connection is closed before the new
// session connects. An exception from either step skips AfterNewSession, so its listeners hear
// only of a completed reconnect.
async::Task<void> ChatModule::OnNewSession(gs::SessionPtr session) {
  if (!socketInstance) co_return;
  UpdateSession(session);
  co_await DisconnectSocketInstance();
  co_await ConnectSocketInstance(session);
  AfterNewSession.Raise();
}

void ChatModule::OnChannelMessage(const gs::ChannelMessage& message) {
  ChatLine("New Chat Message Received: " + gs::ToString(message));
  // The model is built only when someone listens; the log line above needs just the raw message.
  if (OnReceivedChannelMessage.HasSubscribers()) OnReceivedChannelMessage.Raise(ChannelMessage(message));
}

void ChatModule::OnPresence(const gs::ChannelPresenceEvent& event) {
  // Built without asking for subscribers, because the log line uses its text; it is then moved
  // into the event.
  ChannelPresenceEvent presence(event);
  ChatLine("New Channel Presence Event Received: " + presence.ToString());
  OnReceivedChannelPresence.Raise(std::move(presence));
}

// Shared by the three public joins, which differ in channel type and log prefix. The target is
// taken by value so that it outlives the wait for the socket.
async::Task<Channel> ChatModule::Join(std::string target, gs::ChannelType type, std::string line) {
  gs::Socket* socket = co_await GetSocket();
  const gs::Channel channel = co_await socket->JoinChat(std::move(target), type, true, false);
  ChatLine(line + gs::ToString(channel));
  co_return Channel(channel);
}

async::Task<Channel> ChatModule::JoinChatRoom(std::string chatRoomName) {
  return Join(std::move(chatRoomName), gs::ChannelType::Room, "Joined chat room: ");
}
async::Task<Channel> ChatModule::JoinGroupChat(std::string groupId) {
  return Join(std::move(groupId), gs::ChannelType::Group, "Joined group chat: ");
}
async::Task<Channel> ChatModule::JoinDirectChat(std::string userId) {
  return Join(std::move(userId), gs::ChannelType::DirectMessage, "Joined direct chat: ");
}

async::Task<void> ChatModule::LeaveChat(Channel channel) {
  gs::Socket* socket = co_await GetSocket();
  co_await socket->LeaveChat(channel.Id);
}

async::Task<void> ChatModule::SendMessage(Channel channel, std::string content) {
  ChatLine("Sending message. Content: " + content + ", ChannelId: " + channel.Id);
  Json body = Json::object();
  // The text travels as a JSON object, so hi is sent as {"message":"hi"} and quotes in the content
  // are escaped by dump.
  body["message"] = content;
  gs::Socket* socket = co_await GetSocket();
  co_await socket->WriteChatMessage(channel.Id, body.dump());
  ChatLine("Message Sent. Content: " + content + ", ChannelId: " + channel.Id);
}

async::Task<void> ChatModule::RemoveOwnMessage(ChannelMessage message) {
  ChatLine("Removing message. ChannelId: " + message.ChannelId + ", MessageId: " + message.MessageId);
  gs::Socket* socket = co_await GetSocket();
  co_await socket->RemoveChatMessage(message.ChannelId, message.MessageId);
}

// Without the flag, the removal is a silent one.
async::Task<void> ChatModule::RemoveChannelMessages(std::vector<ChannelMessage> messages) {
  return RemoveChannelMessages(true, std::move(messages));
}

async::Task<void> ChatModule::RemoveChannelMessages(bool isSilent, std::vector<ChannelMessage> messages) {
  std::exception_ptr failure;
  try {
    if (!Client) throw std::logic_error("The module is not initialised: it has no client");
    RemoveChannelMessagesReq req;
    // An empty list is not filtered out: the request is still sent, with no entries.
    for (const ChannelMessage& m : messages) req.RemoveChannelMessages.emplace_back(m);
    const std::string reply =
        co_await Client->Rpc(GetSession(), RpcId::RemoveChannelMessages().Value(), WriteJson(req));
    // The reply is read inside the try, so an error found in it takes the same handlers as a
    // failed call.
    ReadReply<void>(reply);
    co_return;
  } catch (const gs::ApiResponseError& e) {
    // OnApiError picks the exception to throw, using isSilent. Other failures are logged here
    // whatever the flag says and keep their original exception.
    failure = OnApiError(e, std::current_exception(), isSilent);
  } catch (...) {
    failure = std::current_exception();
    Dbg::LogErrorAsync("Couldn't remove channel messages " + engine::DescribeFault(failure));
  }
  std::rethrow_exception(failure);
}

async::Task<ChannelMessageList> ChatModule::ChatHistory(Channel channel, int32_t limit, std::string cursor) {
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  const gs::ChannelMessageList page =
      co_await Client->ListChannelMessages(GetSession(), channel.Id, limit, false, std::move(cursor));
  co_return ChannelMessageList(page);
}

}  // namespace backend::chat
