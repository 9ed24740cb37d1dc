#include "save/database/MessagePack.h"

#include <limits>

#include "save/database/DatabaseFormatError.h"

void MessagePackWriter::BigEndian(uint64_t value, int size) {
  for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) Byte(static_cast<uint8_t>(value >> shift));
}

void MessagePackWriter::WriteMapHeader(uint32_t count) {
  if (count < 16) {
    Byte(static_cast<uint8_t>(0x80 | count));
  } else if (count <= 0xFFFF) {
    Byte(0xDE);
    BigEndian(count, 2);
  } else {
    Byte(0xDF);
    BigEndian(count, 4);
  }
}

void MessagePackWriter::WriteArrayHeader(uint32_t count) {
  if (count < 16) {
    Byte(static_cast<uint8_t>(0x90 | count));
  } else if (count <= 0xFFFF) {
    Byte(0xDC);
    BigEndian(count, 2);
  } else {
    Byte(0xDD);
    BigEndian(count, 4);
  }
}

void MessagePackWriter::Write(std::string_view text) {
  const uint64_t size = text.size();
  if (size < 32) {
    Byte(static_cast<uint8_t>(0xA0 | size));
  } else if (size <= 0xFF) {
    Byte(0xD9);
    BigEndian(size, 1);
  } else if (size <= 0xFFFF) {
    Byte(0xDA);
    BigEndian(size, 2);
  } else {
    Byte(0xDB);
    BigEndian(size, 4);
  }
  out_.insert(out_.end(), text.begin(), text.end());
}

void MessagePackWriter::Write(int64_t value) {
  if (value >= 0) {
    const auto u = static_cast<uint64_t>(value);
    if (u <= 0x7F) {
      Byte(static_cast<uint8_t>(u));
    } else if (u <= 0xFF) {
      Byte(0xCC);
      BigEndian(u, 1);
    } else if (u <= 0xFFFF) {
      Byte(0xCD);
      BigEndian(u, 2);
    } else if (u <= 0xFFFF'FFFF) {
      Byte(0xCE);
      BigEndian(u, 4);
    } else {
      Byte(0xCF);
      BigEndian(u, 8);
    }
    return;
  }
  const auto u = static_cast<uint64_t>(value);
  if (value >= -32) {
    Byte(static_cast<uint8_t>(u));
  } else if (value >= std::numeric_limits<int8_t>::min()) {
    Byte(0xD0);
    BigEndian(u, 1);
  } else if (value >= std::numeric_limits<int16_t>::min()) {
    Byte(0xD1);
    BigEndian(u, 2);
  } else if (value >= std::numeric_limits<int32_t>::min()) {
    Byte(0xD2);
    BigEndian(u, 4);
  } else {
    Byte(0xD3);
    BigEndian(u, 8);
  }
}

void MessagePackReader::Fail(const std::string& what) const {
  throw DatabaseFormatError("MessagePack: " + what + " at byte " + std::to_string(at_));
}

void MessagePackReader::Need(size_t size, const char* what) const {
  if (in_.size() - at_ < size) Fail(std::string("the input ends inside ") + what);
}

uint8_t MessagePackReader::Byte() {
  Need(1, "a value");
  return in_[at_++];
}

uint64_t MessagePackReader::BigEndian(int size) {
  Need(static_cast<size_t>(size), "a value");
  uint64_t value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | in_[at_++];
  return value;
}

uint32_t MessagePackReader::ReadMapHeader() {
  const uint8_t code = Byte();
  if ((code & 0xF0) == 0x80) return code & 0x0F;
  if (code == 0xDE) return static_cast<uint32_t>(BigEndian(2));
  if (code == 0xDF) return static_cast<uint32_t>(BigEndian(4));
  --at_;
  Fail("expected a map");
}

uint32_t MessagePackReader::ReadArrayHeader() {
  const uint8_t code = Byte();
  if ((code & 0xF0) == 0x90) return code & 0x0F;
  if (code == 0xDC) return static_cast<uint32_t>(BigEndian(2));
  if (code == 0xDD) return static_cast<uint32_t>(BigEndian(4));
  --at_;
  Fail("expected an array");
}

std::string MessagePackReader::ReadString() {
  const uint8_t code = Byte();
  uint64_t size = 0;
  if ((code & 0xE0) == 0xA0)
    size = code & 0x1F;
  else if (code == 0xD9)
    size = BigEndian(1);
  else if (code == 0xDA)
    size = BigEndian(2);
  else if (code == 0xDB)
    size = BigEndian(4);
  else if (code == 0xC0)
    return {};
  else {
    --at_;
    Fail("expected a string");
  }
  Need(static_cast<size_t>(size), "a string");
  std::string text(reinterpret_cast<const char*>(in_.data() + at_), static_cast<size_t>(size));
  at_ += static_cast<size_t>(size);
  return text;
}

int64_t MessagePackReader::ReadInt64() {
  const uint8_t code = Byte();
  if (code <= 0x7F) return code;
  if (code >= 0xE0) return static_cast<int8_t>(code);
  switch (code) {
    case 0xCC: return static_cast<int64_t>(BigEndian(1));
    case 0xCD: return static_cast<int64_t>(BigEndian(2));
    case 0xCE: return static_cast<int64_t>(BigEndian(4));
    case 0xCF: {
      const uint64_t u = BigEndian(8);
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) Fail("an integer too large");
      return static_cast<int64_t>(u);
    }
    case 0xD0: return static_cast<int8_t>(BigEndian(1));
    case 0xD1: return static_cast<int16_t>(BigEndian(2));
    case 0xD2: return static_cast<int32_t>(BigEndian(4));
    case 0xD3: return static_cast<int64_t>(BigEndian(8));
    default: break;
  }
  --at_;
  Fail("expected an integer");
}

int32_t MessagePackReader::ReadInt32() {
  const size_t start = at_;
  const int64_t value = ReadInt64();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    at_ = start;
    Fail("a 32-bit integer out of range");
  }
  return static_cast<int32_t>(value);
}
