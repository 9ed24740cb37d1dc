/*
 * Parses untrusted lengths and types with msgpack-cxx and turns each failure into a
 * DatabaseFormatError through Fail. Unpack checks the structure of the whole input first; the Read
 * functions then check the type and range of single values taken from its handle. ReadString
 * copies the text, so its result outlives both handle and input.
 */
#include "save/database/MessagePack.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "framework/utils/Utf8.h"
#include "save/database/DatabaseFormatError.h"

namespace {

[[noreturn]] void Fail(const std::string& what) { throw DatabaseFormatError("MessagePack: " + what); }

// Strings stay in the input rather than being copied into the parser's zone.
bool ReferToInput(msgpack::type::object_type, size_t, void*) { return true; }

}  // namespace

msgpack::object_handle message_pack::Unpack(std::span<const uint8_t> bytes) {
  // Each element takes a byte at least and each pair two, so no honest
  // length exceeds these.
  const size_t bound = std::min<size_t>(bytes.size(), std::numeric_limits<uint32_t>::max());
  // For an input of 100 bytes this allows arrays of 100 elements and maps of 50 pairs.
  const msgpack::unpack_limit limit(bound, bound / 2, bound, bound, bound, /*depth=*/2);
  size_t end = 0;
  msgpack::object_handle handle;
  // The library's errors derive from one another: depth_size_overflow is a size_overflow, and all
  // are unpack_errors. The handlers therefore run from the narrowest to the widest.
  try {
    handle =
        msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size(), end, ReferToInput, nullptr, limit);
  } catch (const msgpack::insufficient_bytes&) {
    Fail("the input ends inside a value");
  } catch (const msgpack::depth_size_overflow&) {
    Fail("values nest deeper than a map of arrays");
  } catch (const msgpack::size_overflow&) {
    Fail("a length states more than the input holds");
  } catch (const msgpack::unpack_error& e) {
    Fail(std::string("the input does not read (") + e.what() + ")");
  }
  if (end != bytes.size()) Fail("bytes follow the database, at byte " + std::to_string(end));
  return handle;
}

std::string message_pack::ReadString(const msgpack::object& value, const std::string& what) {
  if (value.type == msgpack::type::NIL) return {};
  if (value.type != msgpack::type::STR) Fail(what + " is not a string");
  const std::string_view text(value.via.str.ptr, value.via.str.size);
  if (auto at = FirstInvalidUtf8(text)) Fail(what + " is not valid UTF-8 (byte " + std::to_string(*at) + ")");
  return std::string(text);
}

int64_t message_pack::ReadInt64(const msgpack::object& value, const std::string& what) {
  // The parser gives this type only to values below zero and keeps the others in u64, so the sign
  // decides which member may be read.
  if (value.type == msgpack::type::NEGATIVE_INTEGER) return value.via.i64;
  if (value.type != msgpack::type::POSITIVE_INTEGER) Fail(what + " is not an integer");
  // 9223372036854775808 is one past the maximum and is refused here, before the cast could turn it
  // negative.
  if (value.via.u64 > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    Fail(what + " is too large for a 64-bit integer");
  return static_cast<int64_t>(value.via.u64);
}

int32_t message_pack::ReadInt32(const msgpack::object& value, const std::string& what) {
  // The range is checked on the wide value before narrowing: 2147483648 passes ReadInt64 and is
  // refused here.
  const int64_t number = ReadInt64(value, what);
  if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
    Fail(what + " is out of range for a 32-bit integer");
  return static_cast<int32_t>(number);
}
