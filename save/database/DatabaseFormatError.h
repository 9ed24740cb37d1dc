#pragma once

#include <stdexcept>

// Bytes that do not read as the database form they were given as.
class DatabaseFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
