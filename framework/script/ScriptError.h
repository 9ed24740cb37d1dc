#pragma once

#include <stdexcept>

// Failures of the script language. Game logic lets them propagate: a script
// that cannot be parsed stops the configuration load, a call that cannot be
// evaluated fails its caller.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value of another kind than the one asked for; values are never converted.
class InvalidCastError : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

// A missing value where one is required: a null result for a value type, a
// property that was never filled, a call that was never linked.
class NullReferenceError : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

// Argument text that the JSON reader refuses, or a member that does not fit
// its field; the message carries the reader's own text.
class ScriptJsonError : public ScriptError {
 public:
  using ScriptError::ScriptError;
};
