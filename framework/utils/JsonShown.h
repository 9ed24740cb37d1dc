#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/utils/JsonFwd.h"

// What a JSON value is, for an error text: a number, true, false or null as
// written; a text as a short escaped prefix in quotes; an array or object
// by its kind and size. Never the whole of a large or deeply nested value:
// writing one out would cost a line of megabytes, or recurse past the stack.
std::string JsonShown(const Json& value);
// A saved text as an error text quotes it: in quotes, escaped, cut to a
// short prefix with its full size.
std::string TextShown(std::string_view text);

// The nesting depth of arrays and objects in JSON text, counted without
// building the value; stops counting once past `limit`.
size_t JsonTextDepth(std::string_view text, size_t limit);

// Stored JSON text, read with its nesting bounded. Throws
// std::invalid_argument naming the depth or the byte where it fails, never
// the text: the reader's own message quotes the token it read, which may be
// the whole of it.
Json ParseBoundedJson(std::string_view text, size_t maxDepth);
