/*
 * Wraps a message in rich-text tags by plain concatenation; nothing is escaped, so tags already
 * inside the message pass through unchanged.
 */
#include "framework/utils/StringLoggingExtensions.h"

namespace StringLoggingExtensions {

std::string Colored(std::string_view message, std::string_view colorCode) {
  std::string out;
  // 17 is the fixed markup: 8 characters for the opening tag, 1 for ">", 8 for the closing tag.
  out.reserve(message.size() + colorCode.size() + 17);
  out.append("<color=#").append(colorCode).append(">").append(message).append("</color>");
  return out;
}

std::string Sized(std::string_view message, int size) {
  return "<size=" + std::to_string(size) + ">" + std::string(message) + "</size>";
}

std::string Bold(std::string_view message) { return "<b>" + std::string(message) + "</b>"; }

std::string Italics(std::string_view message) { return "<i>" + std::string(message) + "</i>"; }

}  // namespace StringLoggingExtensions
