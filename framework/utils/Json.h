#pragma once

#include <nlohmann/json.hpp>

// Entity data is read and written as JSON that keeps member order: weighted
// choices, variants and cost maps depend on the order the data gives.
using Json = nlohmann::ordered_json;
