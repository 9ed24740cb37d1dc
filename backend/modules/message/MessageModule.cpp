/*
 * Keeps the player's mail in three lists, valid, invalid and removable, guarded by listsMutex.
 * They are filled by whole pages from ListMessagesWith and by single notifications from the
 * socket, which initialisation hooks up, together with the session, logout and pause handlers,
 * before it connects. Reading and deleting change the lists only after the server has answered,
 * while claiming records the claim locally first. Events and callbacks are raised with the lock
 * released.
 */
#include "backend/modules/message/MessageModule.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "backend/core/QueuedCallbacks.h"
#include "backend/modules/auth/AuthModule.h"
#include "backend/modules/time/TimeModule.h"
#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "save/persistence/ICorePersistenceService.h"

namespace backend::message {
namespace {

void Line(const std::string& text) { Dbg::LogAsync(text, AbstractBackendModule::LogColor); }

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
// An empty filter lets every message through, so callers that pass no types get all of them.
bool OfTypes(const Message& m, const std::vector<MessageType>& types) {
  return types.empty() || std::find(types.begin(), types.end(), m.Type) != types.end();
}

}  // namespace

// The pointers are borrowed. The auth module must outlive this object, since the destructor still
// unsubscribes from it.
MessageModule::MessageModule(ICorePersistenceService* corePersistence, AuthModule* authModule, TimeModule* timeModule)
    : corePersistence(corePersistence), authModule(authModule), timeModule(timeModule) {}

// The handlers come off while the socket still exists, so the reset has to be second. This also
// covers a module destroyed without OnDestroyed.
MessageModule::~MessageModule() {
  UnsubscribeAll();
  socketInstance.Reset(nullptr);
}

DateTime MessageModule::ServerUtcNow() const { return timeModule ? timeModule->UtcNow() : DateTime{}; }

async::Task<void> MessageModule::OnInitialized() {
  if (!authModule) throw std::logic_error("The message module needs the auth module");
  const std::string versionText =
      engine::Engine::HasCurrent() ? engine::Engine::Current().application().version : std::string();
  // Set before any handler is attached, because sorting mail into the lists depends on it.
  appVersion = Version::Parse(versionText);
  // A second initialisation skips the subscriptions, which would otherwise fire twice, and only
  // connects again.
  if (!socketInstance) {
    logoutHandlerId = authModule->OnLogout.Subscribe([this] { return DisconnectSocketInstance(); });
    // Called at once while a session is held; without a socket yet it does
    // nothing, and the connect below stands in for it.
    newSessionHandlerId =
        authModule->AddNewSessionHandler([this](gs::SessionPtr session) { return OnNewSession(std::move(session)); });
    // Remembered so that the listener is later removed from the same service it was added to.
    pauseService = MonoService;
    if (pauseService) pauseService->AddPauseListener(IMonoService::BoolAction(this, &MessageModule::OnPause));
    if (!Client) throw std::logic_error("The module is not initialised: it has no client");
    socketInstance.Reset(Client->NewSocket());
    // Attached before the connect below, so that the first connected event isn't missed.
    connectedHandlerId =
        socketInstance.get()->Connected().Add([this] { OnSocketConnectedStep().Detach("message socket connected"); });
    closedHandlerId = socketInstance.get()->Closed().Add([this](const std::string&) { OnSocketClosedStep(); });
    notificationHandlerId =
        socketInstance.get()->ReceivedNotification().Add([this](const gs::Notification& n) { OnNotification(n); });
  }
  co_await ConnectSocketInstance(GetSession());
}

async::Task<void> MessageModule::OnDestroyed() {
  // Held until the cleanup is done, so the caller still learns that the close failed.
  std::exception_ptr failure;
  try {
    co_await DisconnectSocketInstance();
  } catch (...) {
    failure = std::current_exception();
  }
  // Unsubscribed whatever the close did: nothing may call into a module on
  // its way out.
  UnsubscribeAll();
  if (failure) std::rethrow_exception(failure);
}

// Runs from both OnDestroyed and the destructor, so it clears the service pointer and sets the ids
// to 0, which the auth checks below take as not subscribed.
void MessageModule::UnsubscribeAll() {
  if (pauseService) pauseService->RemovePauseListener(IMonoService::BoolAction(this, &MessageModule::OnPause));
  pauseService = nullptr;
  if (socketInstance) {
    socketInstance.get()->Connected().Remove(connectedHandlerId);
    socketInstance.get()->Closed().Remove(closedHandlerId);
    socketInstance.get()->ReceivedNotification().Remove(notificationHandlerId);
  }
  connectedHandlerId = closedHandlerId = notificationHandlerId = 0;
  if (authModule) {
    if (newSessionHandlerId) authModule->RemoveNewSessionHandler(newSessionHandlerId);
    if (logoutHandlerId) authModule->OnLogout.Unsubscribe(logoutHandlerId);
  }
  newSessionHandlerId = logoutHandlerId = 0;
}

async::Task<void> MessageModule::ConnectSocketInstance(gs::SessionPtr session) {
  co_await socketInstance.Connect(std::move(session));
}

async::Task<void> MessageModule::DisconnectSocketInstance() { co_await socketInstance.Close(); }

async::Task<gs::Socket*> MessageModule::GetSocket() { co_return co_await socketInstance.Get(GetSession()); }

void MessageModule::OnPause(bool paused) {
  if (paused || !authModule || !socketInstance.ShouldReconnectOnResume(*authModule)) return;
  GetSocket().Detach("message socket on resume");
}

async::Task<void> MessageModule::OnNewSession(gs::SessionPtr session) {
  if (!socketInstance) co_return;
  // The module follows the session it is told of, whoever tells the rest.
  UpdateSession(session);
  // The old connection is closed before the new one is opened. AfterNewSession comes last and is
  // raised even if the listing failed, because ListMessagesWith reports that by event; a connect
  // that throws skips it.
  co_await DisconnectSocketInstance();
  co_await ConnectSocketInstance(session);
  co_await ListMessagesWith(session, 100, "");
  AfterNewSession.Raise();
}

async::Task<void> MessageModule::OnSocketConnectedStep() {
  Line("Event: Game-server Message Socket connected.");
  // Listing on every connect picks up mail that arrived while the socket was down, within the 100
  // asked for.
  co_await ListMessages(100, "");
  OnSocketConnected.Raise();
}

void MessageModule::OnSocketClosedStep() {
  Line("Event: Game-server Message Socket closed.");
  OnSocketClosed.Raise();
}

void MessageModule::OnNotification(const gs::Notification& notification) {
  std::optional<Message> read;
  try {
    read.emplace(notification);
  } catch (const std::exception&) {
    return;  // not a mail this game can read: nothing is kept or raised
  }
  Message& m = *read;
  Line("Message received => Type: " + ToString(m.Type) + " Subject: " + m.Subject +
       ", Content: " + m.Content.ToString());
  // One reading serves both checks below, so they agree on whether the mail has expired.
  const DateTime now = ServerUtcNow();
  if (m.IsValid(appVersion, now)) {
    {
      std::lock_guard lock(listsMutex);
      validMessages.push_back(m);
    }
    // Raised later through the dispatcher, with its own copy of the message because the local one
    // is gone by then. The weak pointer keeps the event from firing on a destroyed module; without
    // a dispatcher the mail is stored but not announced.
    if (ThreadDispatcherService* dispatcher = GetThreadDispatcher())
      dispatcher->Enqueue([this, alive = std::weak_ptr<int>(alive_), m] {
        if (alive.lock()) OnMessageReceived.Raise(m.Type, m);
      });
    return;
  }
  // Such mail is filed without an event, and the delete request for removable mail is left to
  // ListMessagesWith.
  std::lock_guard lock(listsMutex);
  (m.IsRemovable(appVersion, now) ? removableMessages : invalidMessages).push_back(std::move(m));
}

async::Task<void> MessageModule::ListMessages(int32_t limit, std::string cursor) {
  return ListMessagesWith(GetSession(), limit, std::move(cursor));
}

async::Task<void> MessageModule::ListMessagesWith(gs::SessionPtr session, int32_t limit, std::string cursor) {
  bool failed = false;
  try {
    if (!Client) throw std::logic_error("The module is not initialised: it has no client");
    const gs::NotificationList page = co_await Client->ListNotifications(session, limit, std::move(cursor));
    // The page is read before any list is touched, so one unreadable notification leaves the lists
    // as they were and ends in OnMessageListFailed.
    const MessageList list(page);
    std::vector<Message> valid, invalid, removable;
    const DateTime now = ServerUtcNow();
    for (const Message& m : list.Messages) {
      if (m.IsValid(appVersion, now))
        valid.push_back(m);
      else if (m.IsRemovable(appVersion, now))
        removable.push_back(m);
      else
        invalid.push_back(m);
    }
    {
      // A page replaces the lists rather than adding to them. `valid` and `removable` are copied
      // because both are used again below, the first by the event and the second for the ids to
      // delete.
      std::lock_guard lock(listsMutex);
      validMessages = valid;
      invalidMessages = std::move(invalid);
      removableMessages = removable;
    }
    if (!removable.empty()) {
      std::vector<std::string> ids;
      for (const Message& m : removable) ids.push_back(m.Id);
      // Started after the lock is released, since DeleteMessages takes the same lock. It runs
      // detached, so the listing neither waits for it nor fails with it.
      DeleteMessages(std::move(ids)).Detach("deleting removable mail");
    }
    OnMessageListReceived.Raise(std::move(valid));
    Dbg::LogAsync("Messages received Successfully");
  } catch (...) {
    failed = true;
  }
  if (failed) OnMessageListFailed.Raise();
}

async::Task<void> MessageModule::ReadMessages(std::vector<std::string> messageIds, MessagesCallback onSuccess,
                                              Callback onFailure) {
  bool failed = false;
  try {
    // Named, not a temporary inside the await: the compiler mishandles those.
    ReadMessagesReq req;
    req.MessageIds = messageIds;
    // The server goes first: if this throws, the local flags stay as they are.
    co_await SendRpc<Json>(RpcId::ReadMessages(), req, true);
    std::vector<Message> marked;
    {
      const DateTime now = ServerUtcNow();
      std::lock_guard lock(listsMutex);
      for (Message& m : validMessages) {
        if (!Contains(messageIds, m.Id)) continue;
        m.IsRead = true;
        m.ReadTime = now;
        m.LastUpdateTime = now;
        // Copied after the changes, so the callback sees the mail as read. Ids not among the valid
        // mail were sent to the server but don't appear here.
        marked.push_back(m);
      }
    }
    if (onSuccess) onSuccess(std::move(marked));
  } catch (...) {
    failed = true;
  }
  if (failed && onFailure) onFailure();
}

async::Task<void> MessageModule::ReadMessage(std::string messageId, MessagesCallback onSuccess, Callback onFailure) {
  std::vector<std::string> ids;
  ids.push_back(std::move(messageId));
  co_await ReadMessages(std::move(ids), std::move(onSuccess), std::move(onFailure));
}

// Sorts the requested mail three ways. Say a is flagged as claimed, b has a stored content id, c
// has neither and d is not in the valid list: a goes to serverClaimed and isn't sent, b goes to
// locallyClaimed and is sent, c is claimed now and sent, and d is ignored. The request carries b
// and c, in the list's order rather than the caller's.
async::Task<void> MessageModule::ClaimMessages(std::vector<std::string> messageIds, ClaimCallback onSuccess,
                                               Callback onFailure) {
  bool failed = false;
  try {
    std::vector<Message> serverClaimed, locallyClaimed;
    std::vector<std::string> toClaim, toSend;
    // Read once: the list only grows and may be long.
    std::vector<std::string> stored = GetClaimedContentIds();
    // The set is for lookups; the vector is still needed, since ClaimLocally extends it and writes
    // it back.
    const std::unordered_set<std::string> storedSet(stored.begin(), stored.end());
    for (const Message& m : GetMessages()) {
      if (!Contains(messageIds, m.Id)) continue;
      if (m.IsClaimed) {
        serverClaimed.push_back(m);
      } else if (m.Content.Id && storedSet.count(*m.Content.Id)) {
        // The content was claimed here before while the server's flag is still off: the mail is
        // sent again, but reported apart from new claims.
        locallyClaimed.push_back(m);
        toSend.push_back(m.Id);
      } else {
        toClaim.push_back(m.Id);
        toSend.push_back(m.Id);
      }
    }
    // Kept even when the call fails: a content is never offered twice.
    std::vector<Message> claimed = ClaimLocally(toClaim, std::move(stored));
    ClaimMessagesReq req;
    req.MessageIds = std::move(toSend);
    co_await SendRpc<Json>(RpcId::ClaimMessages(), req, true);
    if (onSuccess) onSuccess(std::move(claimed), std::move(serverClaimed), std::move(locallyClaimed));
  } catch (...) {
    failed = true;
  }
  if (failed && onFailure) onFailure();
}

async::Task<void> MessageModule::ClaimMessage(std::string messageId, ClaimCallback onSuccess, Callback onFailure) {
  std::vector<std::string> ids;
  ids.push_back(std::move(messageId));
  co_await ClaimMessages(std::move(ids), std::move(onSuccess), std::move(onFailure));
}

async::Task<void> MessageModule::DeleteMessages(std::vector<std::string> messageIds, Callback onSuccess,
                                                Callback onFailure) {
  bool failed = false;
  try {
    // Named, not a temporary inside the await: the compiler mishandles those.
    DeleteMessagesReq req;
    // Copied, not moved, because the ids are needed again to drop the mail and to raise the
    // events.
    req.MessageIds = messageIds;
    co_await SendRpc<Json>(RpcId::DeleteMessages(), req, true);
    {
      std::lock_guard lock(listsMutex);
      auto drop = [&](std::vector<Message>& list) {
        std::erase_if(list, [&](const Message& m) { return Contains(messageIds, m.Id); });
      };
      drop(validMessages);
      drop(invalidMessages);
      drop(removableMessages);
    }
    OnMessagesDeleted.Raise(messageIds);
    if (onSuccess) onSuccess();
  } catch (...) {
    failed = true;
  }
  if (failed) {
    OnDeleteMessagesFailed.Raise(messageIds);
    if (onFailure) onFailure();
  }
}

async::Task<void> MessageModule::DeleteMessage(std::string messageId, Callback onSuccess, Callback onFailure) {
  std::vector<std::string> ids;
  ids.push_back(std::move(messageId));
  co_await DeleteMessages(std::move(ids), std::move(onSuccess), std::move(onFailure));
}

async::Task<void> MessageModule::ReceiveRandomInGameMails(int32_t count, Callback onSuccess, Callback onFailure) {
  // Here the outcome reaches the callbacks through the dispatcher's queue, and nothing is added to
  // the lists.
  return QueueOutcomeWithoutData<Json>(
      GetThreadDispatcher(),
      [this, count] { return SendRpc<Json>(RpcId::ReceiveRandomInGameMails(), ReceiveRandomInGameMailsReq{count}); },
      std::move(onSuccess), std::move(onFailure));
}

// Returns copies, so a caller can walk them without the lock, but changes to them don't reach the
// module.
std::vector<Message> MessageModule::GetMessages(const std::vector<MessageType>& types) const {
  std::lock_guard lock(listsMutex);
  if (types.empty()) return validMessages;
  std::vector<Message> out;
  for (const Message& m : validMessages)
    if (OfTypes(m, types)) out.push_back(m);
  return out;
}

std::vector<Message> MessageModule::GetClaimableMessages(const std::vector<MessageType>& types) {
  const std::vector<std::string> claimed = GetClaimedContentIds();
  std::vector<Message> out;
  for (const Message& m : GetMessages(types))
    if (m.IsClaimable(claimed)) out.push_back(m);
  return out;
}

std::vector<std::string> MessageModule::GetClaimedContentIds() {
  if (!corePersistence) throw std::logic_error("The message module has no core persistence");
  return corePersistence->Get<std::vector<std::string>>(ClaimedMessageContentIdsKey, {});
}

bool MessageModule::HasMessages(const std::vector<MessageType>& types) const {
  std::lock_guard lock(listsMutex);
  return std::any_of(validMessages.begin(), validMessages.end(), [&](const Message& m) { return OfTypes(m, types); });
}

bool MessageModule::HasUnreadMessages() const {
  std::lock_guard lock(listsMutex);
  return std::any_of(validMessages.begin(), validMessages.end(), [](const Message& m) { return !m.IsRead; });
}

// Goes by the flag alone, so it can be true while GetClaimableMessages, which also looks at the
// stored ids, returns nothing.
bool MessageModule::HasUnClaimedMessages() const {
  std::lock_guard lock(listsMutex);
  return std::any_of(validMessages.begin(), validMessages.end(), [](const Message& m) { return !m.IsClaimed; });
}

// Looks in the valid mail only: an id filed as invalid or removable throws just like an unknown
// one.
Message MessageModule::GetMessage(const std::string& messageId) const {
  std::lock_guard lock(listsMutex);
  for (const Message& m : validMessages)
    if (m.Id == messageId) return m;
  throw std::runtime_error("Message not found.");
}

bool MessageModule::IsMessageClaimedAlready(const std::string& messageId) {
  const Message m = GetMessage(messageId);
  if (m.IsClaimed) return true;
  return m.Content.Id && Contains(GetClaimedContentIds(), *m.Content.Id);
}

std::vector<Message> MessageModule::ClaimMessagesLocally(const std::vector<std::string>& messageIds) {
  return ClaimLocally(messageIds, GetClaimedContentIds());
}

// `stored` must be the full current list, since the write below replaces what was saved: {x} plus
// a mail with content y is written as {x, y}. Both callers take it from GetClaimedContentIds,
// which throws when there is no persistence service, so no test is made here.
std::vector<Message> MessageModule::ClaimLocally(const std::vector<std::string>& messageIds,
                                                 std::vector<std::string> stored) {
  std::vector<Message> claimed;
  {
    const DateTime now = ServerUtcNow();
    std::lock_guard lock(listsMutex);
    for (Message& m : validMessages) {
      if (!Contains(messageIds, m.Id)) continue;
      m.IsClaimed = true;
      m.ClaimTime = now;
      m.LastUpdateTime = now;
      // Also when already there, or absent: the list only grows.
      stored.push_back(m.Content.Id.value_or(""));
      claimed.push_back(m);
    }
  }
  // Written after the lock is released, and even if no id matched.
  corePersistence->Set(ClaimedMessageContentIdsKey, stored);
  return claimed;
}

std::vector<Message> MessageModule::GetInvalidMessages() const {
  std::lock_guard lock(listsMutex);
  return invalidMessages;
}

// Mail stays in this list until DeleteMessages succeeds for it or a new page replaces the list.
std::vector<Message> MessageModule::GetRemovableMessages() const {
  std::lock_guard lock(listsMutex);
  return removableMessages;
}

}  // namespace backend::message
