/*
 * Turns game-server notifications into Message values and decides what may be done with them. A
 * page goes from MessageList to one Message per notification, whose constructor reads JSON content
 * through NotificationContent, copies the content part into MessageContent and keeps limits and
 * times on the message itself. The checks for validity, removal and claiming work from those
 * members and their arguments, with the engine clock as the fallback when no time is passed.
 */
#include "backend/modules/message/MessageModels.h"

#include <algorithm>
#include <stdexcept>

#include "backend/core/EngineClock.h"

namespace backend::message {
namespace {

std::string Bool(bool value) { return value ? "True" : "False"; }
// These overloads print a missing value as nothing after its label, so an absent string and an
// empty one look the same in the text.
std::string Shown(const std::optional<std::string>& value) { return value.value_or(""); }
std::string Shown(const std::optional<Version>& value) { return value ? value->ToString() : ""; }
std::string Shown(const std::optional<MessagePlatform>& value) { return value ? ToString(*value) : ""; }
std::string Shown(const std::optional<DateTime>& value) { return value ? value->ToIsoString() : ""; }

}  // namespace

// There is no default case, which lets a compiler warn when a new enumerator is left out. A code
// outside the enum can still get here, since Message casts whatever number arrives: 60 comes back
// as "60".
std::string ToString(MessageType type) {
  switch (type) {
    case MessageType::TournamentEnd: return "TournamentEnd";
    case MessageType::NameChanged: return "NameChanged";
    case MessageType::AvatarChanged: return "AvatarChanged";
    case MessageType::InviteAcknowledgeCreated: return "InviteAcknowledgeCreated";
    case MessageType::SuccessfulInvite: return "SuccessfulInvite";
    case MessageType::FriendRequestReceived: return "FriendRequestReceived";
    case MessageType::FriendRequestAccepted: return "FriendRequestAccepted";
    case MessageType::FriendRequestRejected: return "FriendRequestRejected";
    case MessageType::FriendRemoved: return "FriendRemoved";
    case MessageType::GiftReceived: return "GiftReceived";
    case MessageType::GiftClaimed: return "GiftClaimed";
    case MessageType::InGameMail: return "InGameMail";
    case MessageType::InGameMailWithUrl: return "InGameMailWithUrl";
    case MessageType::InGameMailWithRewards: return "InGameMailWithRewards";
    case MessageType::GameServerNotification: return "GameServerNotification";
    case MessageType::MessageReceived: return "MessageReceived";
    case MessageType::GameServerFriendRequestReceived: return "GameServerFriendRequestReceived";
    case MessageType::GameServerFriendRequestAccepted: return "GameServerFriendRequestAccepted";
    case MessageType::AcceptedToGroup: return "AcceptedToGroup";
    case MessageType::JoinGroupRequestReceived: return "JoinGroupRequestReceived";
    case MessageType::FriendJoinedTheGame: return "FriendJoinedTheGame";
    case MessageType::SocketClosed: return "SocketClosed";
  }
  return std::to_string(static_cast<int32_t>(type));
}

std::string ToString(MessagePlatform platform) {
  switch (platform) {
    case MessagePlatform::Android: return "Android";
    case MessagePlatform::IOS: return "IOS";
  }
  return std::to_string(static_cast<int32_t>(platform));
}

using T = MessageType;
// These lists are built during static initialisation, so a static object in another source file
// must not count on them while it is itself being built.
const std::vector<MessageType> MessageTypes::Profile = {T::NameChanged, T::AvatarChanged};
const std::vector<MessageType> MessageTypes::Invite = {T::InviteAcknowledgeCreated, T::SuccessfulInvite};
const std::vector<MessageType> MessageTypes::Friend = {T::FriendRequestReceived, T::FriendRequestAccepted,
                                                       T::FriendRequestRejected, T::FriendRemoved};
// Groups may overlap: FriendRequestAccepted is also in Friend and GiftClaimed also in Gift, so
// adding up results by group would count such mail twice.
const std::vector<MessageType> MessageTypes::TimeLine = {T::FriendRequestAccepted, T::GiftClaimed};
const std::vector<MessageType> MessageTypes::Gift = {T::GiftReceived, T::GiftClaimed};
const std::vector<MessageType> MessageTypes::InGameMail = {T::InGameMail, T::InGameMailWithUrl,
                                                           T::InGameMailWithRewards};
const std::vector<MessageType> MessageTypes::General = {T::TournamentEnd, T::InGameMail};
// Matches the codes from 0 down to -7, the ones whose content Message keeps as raw text.
const std::vector<MessageType> MessageTypes::GameServer = {T::GameServerNotification,
                                                           T::MessageReceived,
                                                           T::GameServerFriendRequestReceived,
                                                           T::GameServerFriendRequestAccepted,
                                                           T::AcceptedToGroup,
                                                           T::JoinGroupRequestReceived,
                                                           T::FriendJoinedTheGame,
                                                           T::SocketClosed};

NotificationContent::NotificationContent(const std::string& text) {
  *this = ReadJson<NotificationContent>(text);
  // Set last, because the assignment above replaces the whole object, Raw included.
  Raw = text;
}

std::string NotificationContent::ToString() const {
  return "Id: " + Shown(Id) + ", ImageUrl: " + ImageUrl + ", Text: " + Text + ", " + "IsRead: " + Bool(IsRead) +
         "IsClaimed: " + Bool(IsClaimed) + "Custom: " + Shown(Custom) + ", " + "MinVersion: " + Shown(MinVersion) +
         "MaxVersion: " + Shown(MaxVersion) + "Platform: " + Shown(Platform) + "ReadTime: " + Shown(ReadTime) +
         "ClaimTime: " + Shown(ClaimTime) + "LastUpdateTime: " + Shown(LastUpdateTime) +
         "ExpireTime: " + Shown(ExpireTime);
}

MessageContent::MessageContent(const NotificationContent& content)
    : Id(content.Id),
      ImageUrl(content.ImageUrl),
      Text(content.Text),
      Custom(content.Custom),
      Raw(content.Raw),
      IsRead(content.IsRead),
      IsGiftClaimed(content.IsClaimed) {}

std::string MessageContent::ToString() const {
  return "Id: " + Shown(Id) + ", ImageUrl: " + ImageUrl + ", Text: " + Text + ", Custom: " + Shown(Custom) + ", " +
         "IsRead: " + Bool(IsRead) + "IsGiftClaimed: " + Bool(IsGiftClaimed);
}

Message::Message(const gs::Notification& notification) {
  Type = static_cast<MessageType>(notification.code);
  // With code 50 the content must parse, and a failure leaves the constructor as an exception.
  // With code -2 the text goes to Raw alone and the limits stay empty, so such a message never
  // expires and fits any version.
  if (notification.code >= 1) {
    const NotificationContent read(notification.content);
    Content = MessageContent(read);
    IsRead = read.IsRead;
    IsClaimed = read.IsClaimed;
    MinVersion = read.MinVersion;
    MaxVersion = read.MaxVersion;
    Platform = read.Platform;
    ReadTime = read.ReadTime;
    ClaimTime = read.ClaimTime;
    LastUpdateTime = read.LastUpdateTime;
    ExpireTime = read.ExpireTime;
  } else {
    Content = MessageContent(notification.content);
  }
  const std::optional<DateTime> created = DateTime::ParseIso(notification.createTime);
  if (!created) throw JsonReadError("A notification's create time is not a date-time: " + notification.createTime);
  CreateTime = *created;
  Id = notification.id;
  SenderId = notification.senderId;
  Subject = notification.subject;
}

bool Message::IsExpired(std::optional<DateTime> now) const {
  // At the exact expiry time the result is still false. EngineUtcNow runs whenever there is an
  // expiry, even if `now` is given, because value_or takes an argument that is already evaluated.
  return ExpireTime && now.value_or(EngineUtcNow()) > *ExpireTime;
}

// A missing limit rules nothing out, and both version bounds are inclusive: with 1.2 to 1.4,
// version 1.4 passes and 1.5 does not.
bool Message::IsValid(const Version& appVersion, std::optional<DateTime> now) const {
  return (!MinVersion || *MinVersion <= appVersion) && (!MaxVersion || *MaxVersion >= appVersion) &&
         (!Platform || *Platform == MessagePlatform::Android) && !IsExpired(now);
}

// Leaves out the one failure an app update can cure. A mail with MinVersion 2.0 on version 1.5 is
// neither valid nor removable, so it is kept and may become valid later.
bool Message::IsRemovable(const Version& appVersion, std::optional<DateTime> now) const {
  return IsExpired(now) || (Platform && *Platform != MessagePlatform::Android) ||
         (MaxVersion && *MaxVersion < appVersion);
}

bool Message::IsClaimable(const std::vector<std::string>& claimedContentIds) const {
  // The server's flag settles it first; after that the stored ids decide, so claiming one mail
  // also closes others with the same content id.
  if (IsClaimed) return false;
  // An absent content id is never among the stored ones.
  return !Content.Id ||
         std::find(claimedContentIds.begin(), claimedContentIds.end(), *Content.Id) == claimedContentIds.end();
}

std::string Message::ToString() const {
  // The call for Type is qualified because the member ToString hides the free function inside the
  // class.
  return "Id: " + Id + ", " + "Type: " + message::ToString(Type) + ", " + "Content: " + Content.ToString() + ", " +
         "SenderId: " + SenderId + ", Subject: " + Subject + ", " + "IsRead: " + Bool(IsRead) + ", " +
         "IsClaimed: " + Bool(IsClaimed) + ", " + "MinVersion: " + Shown(MinVersion) + ", " +
         "MaxVersion: " + Shown(MaxVersion) + ", " + "Platform: " + Shown(Platform) + ", " +
         "CreateTime: " + CreateTime.ToIsoString() + ", " + "ReadTime: " + Shown(ReadTime) + ", " +
         "ClaimTime: " + Shown(ClaimTime) + ", " + "LastUpdateTime: " + Shown(LastUpdateTime) + ", " +
         "ExpireTime: " + Shown(ExpireTime);
}

MessageList::MessageList(const gs::NotificationList& list) : Cursor(list.cacheableCursor) {
  Messages.reserve(list.notifications.size());
  // One notification that can't be read throws out of the loop, and the whole page fails with it.
  for (const gs::Notification& n : list.notifications) Messages.emplace_back(n);
}

}  // namespace backend::message
