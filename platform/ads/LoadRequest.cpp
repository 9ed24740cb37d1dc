#include "platform/ads/LoadRequest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ads {

namespace {

// `text` as a JSON string. Texts beyond ASCII go through the library, so
// what it checks and how it fails stay its own; the ids are ASCII.
void AppendString(std::string& out, std::string_view text) {
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    out += nlohmann::json(std::string(text)).dump();
    return;
  }
  constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

const char* Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

void WriteLoadRequest(std::string& out, std::string_view unit, std::string_view format, bool consent,
                      std::string_view userId, bool ageRestricted) {
  out.clear();
  out += "{\"age_restricted\":";
  out += Bool(ageRestricted);
  out += ",\"consent\":";
  out += Bool(consent);
  out += ",\"format\":";
  AppendString(out, format);
  out += ",\"unit\":";
  AppendString(out, unit);
  out += ",\"user_id\":";
  AppendString(out, userId);
  out += '}';
}

}  // namespace ads
