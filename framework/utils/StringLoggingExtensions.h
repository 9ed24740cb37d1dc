#pragma once

#include <string>
#include <string_view>

// Rich-text tags that the log and the text display render.
namespace StringLoggingExtensions {

// colorCode: six hex digits of red, green and blue, without "#".
std::string Colored(std::string_view message, std::string_view colorCode);
std::string Sized(std::string_view message, int size);
std::string Bold(std::string_view message);
std::string Italics(std::string_view message);

}  // namespace StringLoggingExtensions
