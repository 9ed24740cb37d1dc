#include "framework/script/VelkScriptPropertyConverter.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool VelkScriptPropertyConverter::IsFunctionMarker(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  return text.starts_with("Func#");
}
