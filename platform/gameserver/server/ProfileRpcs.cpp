/*
 * Registers the procedures that change the caller's score, name and avatar, and those that save
 * and fetch profile pictures. Profile changes validate their payload first and then go through
 * ChangeProfile, which loads the row, lets a small function edit it and its metadata, and writes
 * both back. Pictures are stored apart from the profile, one lookup per user id.
 */
#include <cctype>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/gameserver/server/AccountDataRpcs.h"
#include "platform/gameserver/server/GameServer.h"
#include "platform/gameserver/server/SocialRpcs.h"
#include "platform/gameserver/server/Store.h"

namespace gameserver {
namespace {

using Json = nlohmann::json;

// A picture's Base64 text at most; a reply of 100 of them stays a reply.
constexpr size_t kMaxPictureBytes = 64 * 1024;

// Refuses a missing field, a text and a number with a fraction part: 5 passes, 5.0 does not.
int64_t Whole(const Json& payload, const char* field) {
  const auto found = payload.find(field);
  if (found == payload.end() || !found->is_number_integer())
    throw RpcRefusal("12000", std::string("\"") + field + "\" must be a whole number");
  return found->get<int64_t>();
}

// Checks the form without decoding. The length must be a multiple of 4 and "=" may stand in the
// last two places only: "QQ==" passes, "Q===" fails at its second character.
bool IsBase64(const std::string& text) {
  if (text.size() % 4) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Written as i + 2 because size() - 2 would wrap around on a text shorter than 2.
    const bool padding = c == '=' && i + 2 >= text.size();
    // The cast matters: isalnum is undefined for a negative char, which bytes from 0x80 up can be.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || padding)) return false;
  }
  return true;
}

// Changes the caller's own profile.
template <class Change>
RpcReply ChangeProfile(const RpcCall& call, Change change) {
  // `change` gets the row and its parsed metadata by reference and edits them in place. If it
  // throws, PutProfile is not reached and the stored profile stays as it was.
  AccountDataStore& data = call.store.AccountData();
  ProfileRow profile = data.FindProfile(call.userId);
  Json metadata = Json::parse(profile.metadata, nullptr, false);
  // Metadata that is not a JSON object, unreadable text included, is replaced by an empty one, so
  // `change` can index it by name.
  if (!metadata.is_object()) metadata = Json::object();
  change(profile, metadata);
  profile.metadata = metadata.dump();
  data.PutProfile(profile);
  return DataSuccess(nullptr);
}

Json PictureJson(const SocialStore::Picture& p) {
  return Json{{"base64_image", p.base64}, {"update_time", p.updateTime}};
}

}  // namespace

void AddProfileRpcs(GameServer& server) {
  RpcTable& rpcs = server.rpcs();
  GameServer* at = &server;
  rpcs.Add("UpdateAccountScore", [](const RpcCall& call) {
    // Validated before the profile is loaded, so a bad payload costs no profile read.
    const int64_t score = Whole(rpc_rules::ParsePayload(call), "score");
    return ChangeProfile(call, [score](ProfileRow& profile, Json&) { profile.score = score; });
  });
  rpcs.Add("UpdateAccountSubScore", [](const RpcCall& call) {
    const int64_t subScore = Whole(rpc_rules::ParsePayload(call), "sub_score");
    return ChangeProfile(call, [subScore](ProfileRow&, Json& metadata) {
      // Indexing a missing "stats" creates it as null, which is then replaced by an object. An
      // existing object keeps its other fields.
      if (!metadata["stats"].is_object()) metadata["stats"] = Json::object();
      metadata["stats"]["sub_score"] = subScore;
    });
  });
  rpcs.Add("UpdateDisplayName", [](const RpcCall& call) {
    const std::string name = PayloadText(rpc_rules::ParsePayload(call), "display_name", 128);
    // Capturing `name` by reference works because ChangeProfile calls the function before it
    // returns.
    return ChangeProfile(call, [&name](ProfileRow& profile, Json& metadata) {
      // The flag lives in the metadata and is saved in the same write as the name, so a second
      // change is refused.
      if (metadata.value("display_name_changed", false))
        throw RpcRefusal("51000", "Display name already changed before!", {}, 400);
      metadata["display_name_changed"] = true;
      profile.displayName = name;
    });
  });
  rpcs.Add("UpdateAvatarUrl", [](const RpcCall& call) {
    const std::string url = PayloadText(rpc_rules::ParsePayload(call), "avatar_url", 1024);
    return ChangeProfile(call, [&url](ProfileRow&, Json& metadata) { metadata["avatar_url"] = url; });
  });
  // Each user saves their own picture only.
  rpcs.Add("SaveFacebookImage", [at](const RpcCall& call) {
    // The limit is on the encoded text: 65536 characters of Base64 hold at most 49152 bytes of
    // picture.
    const std::string base64 = PayloadText(rpc_rules::ParsePayload(call), "base64_image", kMaxPictureBytes);
    if (!IsBase64(base64)) throw RpcRefusal("12000", "\"base64_image\" is not Base64 text");
    const SocialStore::Picture picture{base64, IsoUtc(at->NowNanos() / 1'000'000'000)};
    call.store.Social().PutPicture(call.userId, picture);
    return DataSuccess(PictureJson(picture));
  });
  rpcs.Add("GetFacebookImage", [](const RpcCall& call) {
    const auto picture = call.store.Social().FindPicture(call.userId);
    if (!picture) throw RpcRefusal("14000", "no picture is stored", call.userId, 404);
    return DataSuccess(PictureJson(*picture));
  });
  // Takes other users' ids too, unlike GetFacebookImage, which looks up the caller's own picture.
  rpcs.Add("GetFacebookImages", [](const RpcCall& call) {
    const Json payload = rpc_rules::ParsePayload(call);
    const auto ids = payload.find("owner_ids");
    if (ids == payload.end() || !ids->is_array() || ids->size() > 100)
      throw RpcRefusal("12000", "\"owner_ids\" must be a list of at most 100 ids");
    // Keyed by owner id, so an id listed twice appears once.
    Json pictures = Json::object();
    // Entries that are not texts and users without a picture are left out rather than refused; the
    // client must expect fewer pictures than ids.
    for (const Json& id : *ids)
      if (id.is_string())
        if (const auto picture = call.store.Social().FindPicture(id.get<std::string>()))
          pictures[id.get<std::string>()] = PictureJson(*picture);
    return DataSuccess(pictures);
  });
}

}  // namespace gameserver
