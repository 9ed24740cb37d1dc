#pragma once

#include <string>

#include "framework/utils/Json.h"

// The panel server's A/B-test model, as far as the game reads it.
struct Abtest {
  std::string Key;
  Json Data = Json::object();
};

struct Variant {
  std::string Key;
  Json Data = Json::object();
};

// This user's participation in one test.
struct ParticipantAbtest {
  Abtest abtest;
  Variant variant;
};
