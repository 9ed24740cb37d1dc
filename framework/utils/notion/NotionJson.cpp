#include "framework/utils/notion/NotionJson.h"

namespace notion {

bool ParseObject(std::string_view text, Json& out, std::string& error) {
  if (text.empty()) {
    error = "empty answer";
    return false;
  }
  try {
    Json parsed = Json::parse(text);
    if (!parsed.is_object()) {
      error = std::string("a JSON ") + parsed.type_name() + ", not an object";
      return false;
    }
    out = std::move(parsed);
    return true;
  } catch (const Json::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace notion
