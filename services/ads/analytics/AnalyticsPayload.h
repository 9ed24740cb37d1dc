#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/Json.h"

// A field attached to every analytics event; evaluated anew for each event.
using PayloadProvider = std::function<Json()>;
// Payload fields in registration order.
using PayloadRegistry = std::vector<std::pair<std::string, PayloadProvider>>;
