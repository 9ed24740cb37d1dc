#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The subset of MessagePack the database form uses: maps, arrays, strings and
// integers. The writer picks the shortest encoding of each value; the
// reader accepts every encoding of those kinds. Reading errors throw
// DatabaseFormatError with the byte offset.
class MessagePackWriter {
 public:
  void WriteMapHeader(uint32_t count);
  void WriteArrayHeader(uint32_t count);
  void Write(std::string_view text);
  void Write(int64_t value);

  std::vector<uint8_t>& bytes() { return out_; }

 private:
  void Byte(uint8_t b) { out_.push_back(b); }
  void BigEndian(uint64_t value, int size);

  std::vector<uint8_t> out_;
};

class MessagePackReader {
 public:
  explicit MessagePackReader(std::span<const uint8_t> bytes) : in_(bytes) {}

  uint32_t ReadMapHeader();
  uint32_t ReadArrayHeader();
  // Nil reads as the empty string.
  std::string ReadString();
  int64_t ReadInt64();
  int32_t ReadInt32();

  bool AtEnd() const { return at_ == in_.size(); }
  size_t position() const { return at_; }

 private:
  [[noreturn]] void Fail(const std::string& what) const;
  uint8_t Byte();
  uint64_t BigEndian(int size);
  void Need(size_t size, const char* what) const;

  std::span<const uint8_t> in_;
  size_t at_ = 0;
};
