#pragma once

#include <nlohmann/json.hpp>

#include "platform/gameserver/Realtime.h"

// The wire forms of the realtime records: a member that is missing or of
// another type keeps its zero value.
namespace gs::wire {

UserPresence ReadPresence(const nlohmann::json& j);
Channel ReadChannel(const nlohmann::json& j);
ChannelMessage ReadMessage(const nlohmann::json& j);
ChannelMessageAck ReadAck(const nlohmann::json& j);
ChannelPresenceEvent ReadPresenceEvent(const nlohmann::json& j);
Notification ReadNotification(const nlohmann::json& j);
NotificationList ReadNotificationList(const nlohmann::json& j);
ChannelMessageList ReadMessageList(const nlohmann::json& j);

}  // namespace gs::wire
