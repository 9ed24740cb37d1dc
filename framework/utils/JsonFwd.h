#pragma once

#include <nlohmann/json_fwd.hpp>

// For headers that only name the JSON type.
using Json = nlohmann::ordered_json;
