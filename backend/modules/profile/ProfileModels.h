/*
 * Declares the request bodies of the profile calls and the picture record that comes back, as
 * plain structs described to the JSON layer by kFields. Each entry there pairs a member with its
 * JSON key, so a member can be renamed freely while a changed key alters what the server sees:
 * UpdateAccountScoreReq{1500} becomes an object whose "score" is 1500.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "backend/core/JsonModel.h"

namespace backend::profile {

// A profile picture taken from the social network, as Base64 text. Its time
// travels as "update_time".
struct FacebookImage {
  std::string Base64Image;
  DateTime CreateTime;
  static constexpr auto kFields = std::make_tuple(Field(&FacebookImage::Base64Image, "base64_image"),
                                                  Field(&FacebookImage::CreateTime, "update_time"));
};

// Owner user id -> picture; the reply's object itself.
using FacebookImageMap = std::map<std::string, FacebookImage>;

// FetchFacebookImage reports NotFound when the failure carries the not-found code and Unknown for
// every other failure, so a missing picture can be told from a failed call.
enum class GetFacebookImageFailReason : int32_t { Unknown = 0, NotFound = 1 };

struct UpdateAccountScoreReq {
  int64_t Score = 0;
  static constexpr auto kFields = std::make_tuple(Field(&UpdateAccountScoreReq::Score, "score"));
};
struct UpdateAccountSubScoreReq {
  int64_t SubScore = 0;
  static constexpr auto kFields = std::make_tuple(Field(&UpdateAccountSubScoreReq::SubScore, "sub_score"));
};
struct UpdateDisplayNameReq {
  std::string DisplayName;
  static constexpr auto kFields = std::make_tuple(Field(&UpdateDisplayNameReq::DisplayName, "display_name"));
};
struct UpdateAvatarUrlReq {
  std::string AvatarUrl;
  static constexpr auto kFields = std::make_tuple(Field(&UpdateAvatarUrlReq::AvatarUrl, "avatar_url"));
};
struct SaveFacebookImageReq {
  std::string Base64Image;
  static constexpr auto kFields = std::make_tuple(Field(&SaveFacebookImageReq::Base64Image, "base64_image"));
};
struct GetFacebookImagesReq {
  std::vector<std::string> OwnerIds;
  static constexpr auto kFields = std::make_tuple(Field(&GetFacebookImagesReq::OwnerIds, "owner_ids"));
};

}  // namespace backend::profile
