/*
 * Registers the procedures that mark, delete and create a user's notifications and remove their
 * chat messages. The mark and delete calls share one path: MessageIds validates the whole id list
 * first, then the store is changed under the caller's user id. Marks are merged into the JSON text
 * kept as the notification's content. Chat removal checks every message's sender before it removes
 * the first one.
 */
#include "platform/gameserver/server/MailRpcs.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/gameserver/server/GameServer.h"
#include "platform/gameserver/server/Realtime.h"
#include "platform/gameserver/server/Store.h"

namespace gameserver {
namespace {

using Json = nlohmann::json;

constexpr int32_t kInGameMail = 50;

// The plain success reply: ret_code is the text "0", not a number, and data is null.
RpcReply Done() { return {200, Json{{"ret_code", "0"}, {"msg", nullptr}, {"data", nullptr}}.dump()}; }

// A "message_ids" array of texts; anything else is "12000".
std::vector<std::string> MessageIds(const RpcCall& call) {
  const Json payload = rpc_rules::ParsePayload(call);
  // A payload that is not an object gets end() as a placeholder; the next condition tests
  // is_object first and refuses it.
  const auto found = payload.is_object() ? payload.find("message_ids") : payload.end();
  if (!payload.is_object() || found == payload.end() || !found->is_array())
    throw RpcRefusal("12000", "a \"message_ids\" array is needed");
  std::vector<std::string> ids;
  // An empty array is accepted and yields no ids, so the calling procedure succeeds without
  // changing anything. Duplicates are kept.
  for (const Json& id : *found) {
    if (!id.is_string()) throw RpcRefusal("12000", "every message id is a text");
    ids.push_back(id.get<std::string>());
  }
  return ids;
}

// Sets the marks on each of the caller's own notifications whose content is
// an object; built-in notices carry raw text and are left as they are.
void Mark(const RpcCall& call, const std::vector<std::string>& ids, const Json& marks) {
  for (const std::string& id : ids) {
    const std::optional<NotificationRow> row = call.store.FindNotification(call.userId, id);
    // An id not found under the caller is skipped without an error, so the reply does not show
    // which ids matched.
    if (!row) continue;
    // With exceptions off, text that is not JSON becomes a discarded value, which fails the
    // is_object test below and is skipped.
    Json content = Json::parse(row->content, nullptr, false);
    if (!content.is_object()) continue;
    // Overwrites just the named marks and keeps the other fields. Marking again replaces the
    // earlier time, as no mark is checked first.
    for (const auto& [key, value] : marks.items()) content[key] = value;
    call.store.UpdateNotificationContent(call.userId, id, content.dump());
  }
}

// Each digit uses the lowest four bits of a fresh random number, an index from 0 to 15.
std::string RandomHex(std::mt19937_64& random, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  while (static_cast<int>(out.size()) < digits) out += kDigits[random() & 15];
  return out;
}

}  // namespace

void AddMailRpcs(GameServer& server) {
  // Holds the server by reference, so the server must outlive the handlers that copy this.
  auto nowText = [&server] { return Realtime::IsoTime(server.NowNanos() / 1000000000); };

  server.rpcs().Add("ReadMessages", [nowText](const RpcCall& call) {
    const std::string now = nowText();
    // MessageIds runs before Mark starts, so a malformed list is refused before any notification
    // changes. One `now` keeps both times equal.
    Mark(call, MessageIds(call), Json{{"is_read", true}, {"read_time", now}, {"last_update_time", now}});
    return Done();
  });
  server.rpcs().Add("ClaimMessages", [nowText](const RpcCall& call) {
    const std::string now = nowText();
    // Claiming leaves is_read alone; a mail can be claimed and still unread.
    Mark(call, MessageIds(call), Json{{"is_claimed", true}, {"claim_time", now}, {"last_update_time", now}});
    return Done();
  });
  server.rpcs().Add("DeleteMessages", [](const RpcCall& call) {
    call.store.DeleteNotifications(call.userId, MessageIds(call));
    return Done();
  });

  server.rpcs().AddTestOnly("ReceiveRandomInGameMails", [](const RpcCall& call) {
    const int count = rpc_rules::Count(rpc_rules::ParsePayload(call));
    // One generator per thread, seeded at its first use, so concurrent calls need no lock for it.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int i = 0; i < count; ++i) {
      // Both marks start false, ready for ReadMessages and ClaimMessages to change. The id is
      // "mail-" and 16 hex digits.
      const Json content{{"id", "mail-" + RandomHex(random, 16)},
                         {"image_url", ""},
                         {"text", "A mail for testing, " + std::to_string(i + 1) + " of " + std::to_string(count)},
                         {"is_read", false},
                         {"is_claimed", false}};
      call.notify(call.userId, kInGameMail, "In-game mail", content.dump(), "");
    }
    return Done();
  });

  server.rpcs().Add("RemoveChannelMessages", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const auto found = payload.is_object() ? payload.find("remove_channel_messages") : payload.end();
    if (!payload.is_object() || found == payload.end() || !found->is_array())
      throw RpcRefusal("12000", "a \"remove_channel_messages\" array is needed");
    // The ids are gathered first, so one malformed entry refuses the call before the store is
    // touched.
    std::vector<std::string> ids;
    for (const Json& entry : *found) {
      const auto id = entry.is_object() ? entry.find("message_id") : entry.end();
      if (!entry.is_object() || id == entry.end() || !id->is_string())
        throw RpcRefusal("12000", "every entry names a \"message_id\" text");
      ids.push_back(id->get<std::string>());
    }
    // Checked whole before anything goes: a refusal removes nothing.
    for (const std::string& id : ids) {
      // An unknown id is no reason to refuse; it passes through to RemoveMessage below.
      const std::optional<MessageRow> row = call.store.FindMessageById(id);
      if (row && row->senderId != call.userId) throw RpcRefusal("13500", "not the caller's own message", id);
    }
    for (const std::string& id : ids) call.store.RemoveMessage(id);
    return Done();
  });
}

}  // namespace gameserver
