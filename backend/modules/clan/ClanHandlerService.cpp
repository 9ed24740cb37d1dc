/*
 * Runs clan actions against the clan module and reports each outcome as an event queued on the
 * dispatcher, keeping a cache of the player's clan for the query methods. An operation copies the
 * cached id, makes its call inside Attempt, and then queues either the failure event or the
 * success event. Creating, joining, leaving and removing also await RefreshClan, which replaces
 * the cached clan. ListClanMembers fills in the member list and the player's own entry, on which
 * the role queries depend. The cache fields share cacheMutex, which is not held across an await.
 */
#include "backend/modules/clan/ClanHandlerService.h"

#include <utility>

#include "backend/core/AbstractBackendModule.h"
#include "framework/utils/Dbg.h"
#include "services/backend_base/ErrorCodes.h"

namespace backend::clan {
namespace {

// Compared with the failure text in ChangeName, so it must match the server's wording exactly,
// full stop included.
constexpr const char* kNameInUse = "Group name is in use.";

void Success(const char* line) { Dbg::LogAsync(std::string(line), AbstractBackendModule::LogColor); }

// The exception's detail for a backend error, the server's text for an API
// error, else its message; and whether it is the duplicate-object code.
struct Reason {
  bool alreadyExists = false;
  std::string text;
};

// Needs a non-null failure, since rethrowing a null exception_ptr is undefined. The specific types
// are caught ahead of std::exception so that their own text is used. Only a BackendException can
// set alreadyExists; one without a detail gives an empty text.
Reason ReasonOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const backend_base::BackendException& e) {
    return {e.Code() == backend_base::ErrorCodes::AlreadyExists().Code, e.Detail().value_or("")};
  } catch (const gs::ApiResponseError& e) {
    return {false, e.message};
  } catch (const std::exception& e) {
    return {false, e.what()};
  } catch (...) {
    return {false, "unknown failure"};
  }
}

std::logic_error NoClan() { return std::logic_error("no clan is cached"); }

}  // namespace

ClanHandlerServiceInterface::ClanHandlerServiceInterface(ClanModule* clanModule,
                                                         ThreadDispatcherService* threadDispatcher)
    : Module(clanModule), ThreadDispatcher(threadDispatcher) {}

// Turns an exception into a value, so callers can go on to queue an event after the await. The
// call is invoked inside the try, so a throw before it returns a task is caught as well. The
// function is a by-value parameter and lives in this coroutine's frame, which keeps a lambda's
// captures alive until its task ends.
async::Task<std::exception_ptr> ClanHandlerServiceInterface::Attempt(std::function<async::Task<void>()> call) {
  std::exception_ptr failure;
  try {
    co_await call();
  } catch (...) {
    failure = std::current_exception();
  }
  co_return failure;
}

std::optional<std::string> ClanHandlerServiceInterface::CachedId() const {
  std::lock_guard lock(cacheMutex);
  // Id is itself optional, so a cached clan without an id looks the same to callers as no clan.
  return CachedClan ? CachedClan->Id : std::nullopt;
}

bool ClanHandlerServiceInterface::CachedOpen() const {
  std::lock_guard lock(cacheMutex);
  return CachedClan && CachedClan->Open;
}

// The id is read when the queued step runs, not when the operation ends. If the clan has left the
// cache by then, listeners get an empty id along with the member id. The event is captured by
// reference, so it must outlive the queue entry, as this object's own events do while it exists.
void ClanHandlerServiceInterface::QueueWithCachedId(const Event<std::string, std::string>& event,
                                                    std::string memberId) {
  ThreadDispatcher->Enqueue([this, &event, memberId = std::move(memberId)] {
    if (event.HasSubscribers()) event.Raise(CachedId().value_or(""), memberId);
  });
}

// An operation on the cached clan whose success and failure events take
// nothing from the call.
async::Task<void> ClanHandlerServiceInterface::Plain(std::function<async::Task<void>(const std::string&)> call,
                                                     std::function<void()> onSuccess, const Event<>& failed,
                                                     const char* line) {
  // Copied once before the await, so the call keeps its clan id even if another operation replaces
  // the cache meanwhile.
  const std::optional<std::string> id = CachedId();
  const std::exception_ptr failure = co_await Attempt([&]() -> async::Task<void> {
    // Thrown inside Attempt, so a missing clan ends in the failure event like a failed call,
    // without reaching the module.
    if (!id) throw NoClan();
    co_await call(*id);
  });
  if (failure) {
    Queue(failed);
    co_return;
  }
  onSuccess();
  Success(line);
}

// On failure the old cache stays and OnClanGetFailed is queued; the caller is not told. On success
// the result replaces the cached clan, and an empty one clears it. IsMember, Me and ClanMembers
// are left as they were.
async::Task<void> ClanHandlerServiceInterface::RefreshClan(bool infoOnly) {
  std::optional<ClanData> clan;
  const std::exception_ptr failure =
      co_await Attempt([&]() -> async::Task<void> { clan = co_await Module->GetUsersClan(); });
  if (failure) {
    Queue(OnClanGetFailed);
    co_return;
  }
  {
    // Locked in a block of its own, so the mutex is free again before the event is queued.
    std::lock_guard lock(cacheMutex);
    CachedClan = std::move(clan);
  }
  // The clan is read when the event runs, so listeners get the cache as it stands then, including
  // a change made after this refresh.
  ThreadDispatcher->Enqueue([this, infoOnly] {
    if (OnClanUpdated.HasSubscribers()) OnClanUpdated.Raise(GetUsersClan(), infoOnly);
  });
  Success("Users clan info updated Successfully");
}

// Looks up a clan for display only: the result goes to the event and the cache is not touched.
async::Task<void> ClanHandlerServiceInterface::GetClan(std::string clanId, bool isSilent) {
  ClanData clan;
  const std::exception_ptr failure =
      co_await Attempt([&]() -> async::Task<void> { clan = co_await Module->GetClan(clanId, isSilent); });
  if (failure) {
    Queue(OnClanRetrieveFailed, clanId);
    co_return;
  }
  Queue(OnClanRetrieved, clan);
  Success("clan info updated Successfully");
}

async::Task<void> ClanHandlerServiceInterface::CreateClan(std::string avatarUrl, std::string name, bool isOpen,
                                                          int32_t minLevel, std::string description, int32_t maxMembers,
                                                          std::string countryCode) {
  const std::exception_ptr failure = co_await Attempt([&] {
    return Module->CreateClan(avatarUrl, name, isOpen, minLevel, description, maxMembers, countryCode, true);
  });
  if (failure) {
    const Reason reason = ReasonOf(failure);
    // With the duplicate-object code the reason is NameAlreadyExists; an API error or another
    // exception gives Unknown. The text goes along in both cases.
    Queue(OnClanCreateFailed,
          reason.alreadyExists ? ClanCreateFailReason::NameAlreadyExists : ClanCreateFailReason::Unknown, reason.text);
    co_return;
  }
  // Awaited before the lock below, because RefreshClan takes the same mutex, which is not
  // recursive. A failed refresh does not stop the creation from being reported.
  co_await RefreshClan(false);
  {
    std::lock_guard lock(cacheMutex);
    IsMember = true;
  }
  Queue(OnClanCreate);
  Success("Created Clan Successfully");
}

// The duplicate-object code here means AlreadyHasClan. IsMember is not set on success:
// ListClanMembers settles it from the player's own state, which tells a member from someone whose
// request is pending.
async::Task<void> ClanHandlerServiceInterface::JoinClan(std::string clanId) {
  const std::exception_ptr failure = co_await Attempt([&] { return Module->JoinClan(clanId, true); });
  if (failure) {
    const Reason reason = ReasonOf(failure);
    Queue(OnClanJoinFailed, reason.alreadyExists ? ClanJoinFailReason::AlreadyHasClan : ClanJoinFailReason::Unknown,
          reason.text);
    co_return;
  }
  co_await RefreshClan(false);
  Queue(OnClanJoin);
  Success("Joined Clan Successfully");
}

// A missing clan takes the failure path. After success the cache is refreshed and then cleared, so
// the clan is gone from it whether or not the refresh succeeded.
async::Task<void> ClanHandlerServiceInterface::LeaveClan() {
  const std::optional<std::string> id = CachedId();
  const std::exception_ptr failure = co_await Attempt([&]() -> async::Task<void> {
    if (!id) throw NoClan();
    co_await Module->LeaveClan(*id);
  });
  if (failure) {
    Queue(OnClanLeaveFailed);
    co_return;
  }
  co_await RefreshClan(false);
  {
    std::lock_guard lock(cacheMutex);
    IsMember = false;
    // Cleared together with IsMember under one lock, so a query cannot see the clan without the
    // membership and take it for an application.
    CachedClan.reset();
  }
  Queue(OnClanLeave);
  Success("Left Clan Successfully");
}

async::Task<void> ClanHandlerServiceInterface::RemoveClan() {
  const std::optional<std::string> id = CachedId();
  const std::exception_ptr failure = co_await Attempt([&]() -> async::Task<void> {
    if (!id) throw NoClan();
    co_await Module->RemoveClan(*id);
  });
  if (failure) {
    Queue(OnClanRemoveFailed);
    co_return;
  }
  // As in LeaveClan, the refresh comes first, and the cached clan is then dropped whatever it
  // returned.
  co_await RefreshClan(false);
  {
    std::lock_guard lock(cacheMutex);
    IsMember = false;
    CachedClan.reset();
  }
  Queue(OnClanRemove);
  Success("Clan Removed Successfully");
}

async::Task<void> ClanHandlerServiceInterface::AcceptClanMember(std::string memberId) {
  // This method is not a coroutine, so its parameter is gone once the task is returned; the lambda
  // therefore holds a copy of memberId.
  return Plain([this, memberId](const std::string& id) { return Module->AcceptClanMember(id, memberId, true); },
               [this] { Queue(OnClanMemberAccept); }, OnClanMemberAcceptFailed, "Clan Member accepted Successfully");
}

async::Task<void> ClanHandlerServiceInterface::KickClanMember(std::string memberId) {
  return Plain(
      [this, memberId](const std::string& id) { return Module->KickMembers(id, std::vector<std::string>{memberId}); },
      [this] { Queue(OnClanMemberKick); }, OnClanMemberKickFailed, "Clan Member Kicked Successfully");
}

async::Task<void> ClanHandlerServiceInterface::PromoteClanMember(std::string memberId) {
  const std::optional<std::string> id = CachedId();
  const std::vector<std::string> ids(1, memberId);
  const std::exception_ptr failure = co_await Attempt([&]() -> async::Task<void> {
    if (!id) throw NoClan();
    co_await Module->PromoteMembers(*id, ids);
  });
  // Success and failure carry the same arguments, so one call picks the event. The member id is
  // the one passed in, while the clan id is read later by QueueWithCachedId.
  QueueWithCachedId(failure ? OnClanMemberPromoteFailed : OnClanMemberPromote, memberId);
  if (!failure) Success("Clan Member promoted Successfully");
}

async::Task<void> ClanHandlerServiceInterface::DemoteClanMember(std::string memberId) {
  const std::optional<std::string> id = CachedId();
  const std::vector<std::string> ids(1, memberId);
  const std::exception_ptr failure = co_await Attempt([&]() -> async::Task<void> {
    if (!id) throw NoClan();
    co_await Module->DemoteMembers(*id, ids);
  });
  QueueWithCachedId(failure ? OnClanMemberDemoteFailed : OnClanMemberDemote, memberId);
  // The same line as a promotion: what the game has always written.
  if (!failure) Success("Clan Member promoted Successfully");
}

async::Task<void> ClanHandlerServiceInterface::GetRecommendedClans() {
  ClanList list;
  const std::exception_ptr failure =
      co_await Attempt([&]() -> async::Task<void> { list = co_await Module->RecommendClans(100, std::nullopt, true); });
  if (failure) {
    Queue(OnClanGetFailed);
    co_return;
  }
  Queue(OnClanListRetrieved, list);
  Success("Clan List updated Successfully");
}

// Success and failure use the same events as GetRecommendedClans, so a listener cannot tell from
// the event alone which of the two ran.
async::Task<void> ClanHandlerServiceInterface::SearchClans(std::string name) {
  ClanList list;
  const std::exception_ptr failure = co_await Attempt(
      [&]() -> async::Task<void> { list = co_await Module->ListClans(Text(name), 100, std::nullopt, true); });
  if (failure) {
    Queue(OnClanGetFailed);
    co_return;
  }
  Queue(OnClanListRetrieved, list);
  Success("Clan List updated Successfully");
}

async::Task<void> ClanHandlerServiceInterface::ListClanMembers(std::string clanId, std::optional<std::string> myId) {
  MemberList list;
  const std::exception_ptr failure = co_await Attempt(
      [&]() -> async::Task<void> { list = co_await Module->ListMembers(clanId, std::nullopt, 100, {}); });
  if (failure) {
    Queue(OnClanGetFailed);
    co_return;
  }
  {
    std::lock_guard lock(cacheMutex);
    // The list is cached only for the player's own clan; browsing another clan raises the event
    // but leaves ClanMembers alone.
    if (CachedClan && CachedClan->Id == clanId) ClanMembers = list;
    // Without myId the player's entry and membership stay as they were. With it, Me is cleared
    // first, so a list that lacks the player leaves Me empty, and IsMember then keeps its old
    // value.
    if (myId) {
      Me.reset();
      for (const Member& m : list.Members)
        if (m.User.Id == *myId) {
          Me = m;
          break;
        }
      // States numbered below JoinRequest count as membership; JoinRequest itself does not, so a
      // pending player stays an applicant.
      if (Me) IsMember = Me->State < static_cast<int32_t>(MemberState::JoinRequest);
    }
  }
  Queue(OnClanMembersUpdated, clanId, list);
  Success("Users clan members updated Successfully");
}

// The cached open flag is sent with the new name. CachedClan is not edited on success, so
// GetUsersClan gives the old name until a refresh.
async::Task<void> ClanHandlerServiceInterface::ChangeName(std::string name) {
  const std::optional<std::string> id = CachedId();
  const bool open = CachedOpen();
  const std::exception_ptr failure = co_await Attempt([&]() -> async::Task<void> {
    if (!id) throw NoClan();
    co_await Module->UpdateName(*id, name, open);
  });
  if (failure) {
    // A taken name is recognised by its text here, not by the duplicate-object code that
    // CreateClan and JoinClan use. With the text "Group name is in use." the reason is
    // NameAlreadyExists; another text gives Unknown and is passed on.
    const Reason reason = ReasonOf(failure);
    Queue(OnClanNameChangeFailed,
          reason.text == kNameInUse ? ClanUpdateFailReason::NameAlreadyExists : ClanUpdateFailReason::Unknown,
          reason.text);
    co_return;
  }
  Queue(OnClanNameChanged, name);
  Success("Clan Name updated Successfully");
}

async::Task<void> ClanHandlerServiceInterface::ChangeDescription(std::string description) {
  // The flag is read now and captured by value; Plain reads the clan id separately, under its own
  // lock.
  const bool open = CachedOpen();
  return Plain(
      [this, description, open](const std::string& id) { return Module->UpdateDescription(id, description, open); },
      [this, description] { Queue(OnClanDescriptionChanged, description); }, OnClanDescriptionChangeFailed,
      "Clan Description updated Successfully");
}

async::Task<void> ClanHandlerServiceInterface::ChangeAvatar(std::string avatarUrl) {
  const bool open = CachedOpen();
  return Plain([this, avatarUrl, open](const std::string& id) { return Module->UpdateAvatarUrl(id, avatarUrl, open); },
               [this, avatarUrl] { Queue(OnClanAvatarChanged, avatarUrl); }, OnClanAvatarChangeFailed,
               "Clan Avatar updated Successfully");
}

async::Task<void> ClanHandlerServiceInterface::ChangeMinimumLevel(int32_t minLevel) {
  return Plain([this, minLevel](const std::string& id) { return Module->UpdateMinLevel(id, minLevel, true); },
               [this, minLevel] { Queue(OnClanMinLevelChanged, minLevel); }, OnClanMinLevelChangeFailed,
               "Clan Minimum Level updated Successfully");
}

async::Task<void> ClanHandlerServiceInterface::ChangeCountryCode(std::string countryCode) {
  return Plain([this, countryCode](const std::string& id) { return Module->UpdateCountryCode(id, countryCode, true); },
               [this, countryCode] { Queue(OnClanCountryCodeChanged, countryCode); }, OnClanCountryCodeChangeFailed,
               "Clan Country Code updated Successfully");
}

// The new setting goes out in OnClanTypeChanged, while the cached Open value changes only with the
// next refresh.
async::Task<void> ClanHandlerServiceInterface::ChangeClanType(bool isOpen) {
  return Plain([this, isOpen](const std::string& id) { return Module->UpdateOpenStatus(id, isOpen); },
               [this, isOpen] { Queue(OnClanTypeChanged, isOpen); }, OnClanTypeChangeFailed,
               "Clan type updated Successfully");
}

// Returns a copy made under the lock, so the caller can use it while operations replace the cache.
std::optional<ClanData> ClanHandlerServiceInterface::GetUsersClan() const {
  std::lock_guard lock(cacheMutex);
  return CachedClan;
}
std::optional<MemberList> ClanHandlerServiceInterface::GetClanMembers() const {
  std::lock_guard lock(cacheMutex);
  return ClanMembers;
}
bool ClanHandlerServiceInterface::HasClan(const std::string& userId) const {
  std::lock_guard lock(cacheMutex);
  // The creator counts as having the clan even while IsMember is false, for instance before the
  // member list has been loaded.
  return CachedClan && (IsMember || CachedClan->CreatorId == userId);
}
bool ClanHandlerServiceInterface::HasClanApplication() const {
  std::lock_guard lock(cacheMutex);
  // A cached clan without confirmed membership counts as an application. Unlike HasClan, this does
  // not look at the creator.
  return CachedClan && !IsMember;
}
bool ClanHandlerServiceInterface::HasSpecificClanApplication(const std::string& clanId) const {
  std::lock_guard lock(cacheMutex);
  return CachedClan && CachedClan->Id == clanId && !IsMember;
}
bool ClanHandlerServiceInterface::IsMyClan(const std::optional<std::string>& id) const {
  std::lock_guard lock(cacheMutex);
  // With no clan cached, an empty id matches, so "no clan" equals "no clan"; with one cached, the
  // ids must be equal.
  return CachedClan ? CachedClan->Id == id : !id;
}
bool ClanHandlerServiceInterface::IsSuperAdmin() const {
  std::lock_guard lock(cacheMutex);
  return Me && Me->State == static_cast<int32_t>(MemberState::SuperAdmin);
}
bool ClanHandlerServiceInterface::IsAdmin() const {
  std::lock_guard lock(cacheMutex);
  // Compares by number, so states below Admin pass too. Without a loaded entry for the player the
  // answer is false.
  return Me && Me->State <= static_cast<int32_t>(MemberState::Admin);
}
MemberState ClanHandlerServiceInterface::GetMemberState() const {
  std::lock_guard lock(cacheMutex);
  return Me ? static_cast<MemberState>(Me->State) : MemberState::NotMember;
}
bool ClanHandlerServiceInterface::IsInMyClan(const std::string& userId) const {
  // Takes no lock itself, because GetMemberInfo does and the mutex cannot be locked twice by one
  // thread.
  return GetMemberInfo(userId).has_value();
}
std::optional<Member> ClanHandlerServiceInterface::GetMemberInfo(const std::string& userId) const {
  std::lock_guard lock(cacheMutex);
  // No list loaded and a user missing from the list give the same empty result.
  if (!ClanMembers) return std::nullopt;
  for (const Member& m : ClanMembers->Members)
    if (m.User.Id == userId) return m;
  return std::nullopt;
}

}  // namespace backend::clan
