#pragma once

#include <stdexcept>
#include <string>

// A failed SQLite call: what failed, SQLite's message, and both codes as
// SQLite gave them at the moment of failure (a later rollback clears the
// connection's own record of them).
class SQLiteException : public std::runtime_error {
 public:
  SQLiteException(const std::string& message, int extendedCode)
      : std::runtime_error(message), extendedCode_(extendedCode) {}

  // The primary result code (the low byte of the extended one).
  int Result() const { return extendedCode_ & 0xFF; }
  int ExtendedResult() const { return extendedCode_; }

 private:
  int extendedCode_;
};
