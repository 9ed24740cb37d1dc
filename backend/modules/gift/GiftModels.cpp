/*
 * Renders gift records as one-line text and holds the gift methods that need a body. Both gift
 * types share CommonText and both groups share GroupText, templates that reach members by name, so
 * a field used there must keep the same name in both structs.
 */
#include "backend/modules/gift/GiftModels.h"

#include "backend/core/EngineClock.h"

namespace backend::gift {
namespace {

const char* TypeName(GiftType type) {
  switch (type) {
    case GiftType::Default: return "Default";
    case GiftType::User: return "User";
  }
  // Reached by a number outside the enum, such as 2, which an enum based on int32_t can hold.
  return "Unknown";
}

template <class Gift>
std::string CommonText(const Gift& gift) {
  // An unclaimed gift without a claim time leaves the text after "ClaimTime: " empty.
  return std::string("Type: ") + TypeName(gift.Type) + ", IsClaimed: " + (gift.IsClaimed ? "True" : "False") +
         ", CustomData: " + ToJson(gift.CustomData).dump() + ", CreateTime: " + gift.CreateTime.ToIsoString() +
         ", ClaimTime: " + (gift.ClaimTime ? gift.ClaimTime->ToIsoString() : "") +
         ", CoolDownEndTime: " + gift.CoolDownEndTime.ToIsoString() + ", ExpireTime: " + gift.ExpireTime.ToIsoString();
}

template <class Gift>
std::string GroupText(const std::string& id, const std::vector<Gift>& gifts) {
  std::string list = "[";
  for (size_t i = 0; i < gifts.size(); ++i) list += (i ? ", " : "") + gifts[i].ToString();
  return "Id: " + id + ", Gifts: " + list + "]";
}

}  // namespace

ReceivedGift::ReceivedGift(const std::string& json) { *this = ReadJson<ReceivedGift>(json); }

std::string ReceivedGift::ToString() const {
  return "Id: " + Id + ", SenderId: " + SenderId + ", " + CommonText(*this);
}

bool SentGift::IsExpired(std::optional<DateTime> timeNow) const {
  // value_or evaluates its argument first, so the engine clock is read even when timeNow is given.
  return timeNow.value_or(EngineUtcNow()) > ExpireTime;
}

std::string SentGift::ToString() const {
  return "Id: " + Id + ", GiftId: " + GiftId + ", ReceiverId: " + ReceiverId + ", " + CommonText(*this);
}

std::string ReceivedGiftGroup::ToString() const { return GroupText(Id, Gifts); }
std::string SentGiftGroup::ToString() const { return GroupText(Id, Gifts); }

}  // namespace backend::gift
