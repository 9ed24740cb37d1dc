#pragma once

#include <cstddef>
#include <cstdint>
#include <msgpack.hpp>
#include <span>
#include <string>
#include <vector>

// The database form's MessagePack, through msgpack-cxx: its packer writes
// the shortest encoding of each value, its parser reads every encoding of
// the kinds the form uses. Reading errors throw DatabaseFormatError.

// The packer's stream: a byte vector.
class MessagePackBytes {
 public:
  void write(const char* data, size_t size) { bytes_.insert(bytes_.end(), data, data + size); }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

using MessagePackWriter = msgpack::packer<MessagePackBytes>;

namespace message_pack {

// One value that takes all of `bytes`, refusing truncation and trailing
// bytes. Its strings point into `bytes`, which must outlive the handle.
// Every stated length is held to the input's own length and containers
// nest at most two deep (a map of arrays), so a short input stating a huge
// container fails at once instead of reserving it.
msgpack::object_handle Unpack(std::span<const uint8_t> bytes);

// `what` names the value in the error. Nil reads as the empty string; a
// string must be UTF-8, as every form's strings are.
std::string ReadString(const msgpack::object& value, const std::string& what);
int64_t ReadInt64(const msgpack::object& value, const std::string& what);
int32_t ReadInt32(const msgpack::object& value, const std::string& what);

}  // namespace message_pack
