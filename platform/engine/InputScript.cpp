/*
 * Turns a JSON script into the flat list of steps that Input plays. ParseInputScript checks each
 * entry and expands taps and drags into single pointer events, while LoadInputScript reads the
 * text from a file and adds its name to errors. The helpers report a bad entry by throwing
 * StepError, which ParseInputScript catches and turns into its error text. The list is in script
 * order, not frame order, because a drag's later frames may precede the next entry's;
 * Input::SetScript sorts it.
 */
#include "platform/engine/InputScript.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/engine/JsonNumbers.h"

namespace engine {

namespace {

using nlohmann::json;

struct StepError {
  std::string message;
};

// Abandons the whole parse from any depth. The index counts from 0, so the first entry is reported
// as "step 0".
[[noreturn]] void Fail(size_t index, const std::string& why) {
  throw StepError{"step " + std::to_string(index) + ": " + why};
}

// Far past any run (2^31 frames at 60 a second is over a year), and far
// enough below the 64-bit limit that a tap's or drag's later frames cannot
// overflow.
constexpr uint64_t kMaxFrame = uint64_t{1} << 31;

float Coordinate(const json& v, size_t index, const char* what) {
  try {
    return FloatOf(v, std::string("\"") + what + "\"");
  } catch (const std::invalid_argument& e) {
    // Rethrows the range error as a StepError, the only type ParseInputScript catches, and adds
    // the step's index.
    Fail(index, e.what());
  }
}

// Accepts whole numbers only; 1.0 is a float to the JSON library and fails. Unsigned values are
// compared as uint64_t first, since one above the int64_t limit would not survive the signed read.
bool FrameInRange(const json& frame) {
  if (frame.is_number_unsigned()) return frame.get<uint64_t>() >= 1 && frame.get<uint64_t>() <= kMaxFrame;
  if (!frame.is_number_integer()) return false;
  const int64_t value = frame.get<int64_t>();
  return value >= 1 && static_cast<uint64_t>(value) <= kMaxFrame;
}

// Flips y from a top-left to a bottom-left origin: on a screen 720 high, [50, 100] becomes (50,
// 620).
Vec2 ReadPoint(const json& v, size_t index, const char* what, int screenHeight) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Fail(index, std::string("\"") + what + "\" must be [x, y]");
  return {Coordinate(v[0], index, what), static_cast<float>(screenHeight) - Coordinate(v[1], index, what)};
}

Vec2 ReadXY(const json& step, size_t index, int screenHeight) {
  if (!step.contains("x") || !step.contains("y") || !step["x"].is_number() || !step["y"].is_number())
    Fail(index, "needs numbers \"x\" and \"y\"");
  return {Coordinate(step["x"], index, "x"), static_cast<float>(screenHeight) - Coordinate(step["y"], index, "y")};
}

}  // namespace

bool ParseInputScript(std::string_view text, int screenHeight, std::vector<ScriptedInput>& out, std::string& error) {
  // The false turns parse exceptions off; bad text gives a discarded value instead.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  const json* steps = &doc;
  if (doc.is_object()) {
    if (!doc.contains("events")) {
      error = "an object needs an \"events\" array";
      return false;
    }
    steps = &doc["events"];
  }
  if (!steps->is_array()) {
    error = "the steps must be a JSON array";
    return false;
  }
  std::vector<ScriptedInput> result;
  try {
    for (size_t i = 0; i < steps->size(); ++i) {
      const json& step = (*steps)[i];
      if (!step.is_object()) Fail(i, "is not an object");
      // The contains test has to come first here and below: indexing a const JSON object by a
      // missing key is undefined.
      if (!step.contains("frame") || !FrameInRange(step["frame"]))
        Fail(i, "needs a whole \"frame\" from 1 to " + std::to_string(kMaxFrame));
      if (!step.contains("type") || !step["type"].is_string()) Fail(i, "needs a \"type\"");
      const int64_t frame = step["frame"].get<int64_t>();
      const std::string type = step["type"].get<std::string>();
      int finger = 0;
      if (step.contains("finger")) {
        if (!step["finger"].is_number_integer() || step["finger"].get<int>() < 0 || step["finger"].get<int>() > 9)
          Fail(i, "\"finger\" must be 0 to 9");
        finger = step["finger"].get<int>();
      }
      // Adds one pointer event for this entry's finger; tap and drag call it several times with
      // different frames.
      auto pointer = [&](int64_t at, PointerEvent::Kind kind, Vec2 p) {
        ScriptedInput s;
        s.frame = at;
        s.pointer = PointerEvent{kind, finger, p};
        result.push_back(s);
      };
      if (type == "down" || type == "move" || type == "up" || type == "cancel") {
        const PointerEvent::Kind kind = type == "down"   ? PointerEvent::Kind::Down
                                        : type == "move" ? PointerEvent::Kind::Move
                                        : type == "up"   ? PointerEvent::Kind::Up
                                                         : PointerEvent::Kind::Cancel;
        pointer(frame, kind, ReadXY(step, i, screenHeight));
      } else if (type == "tap") {
        const Vec2 p = ReadXY(step, i, screenHeight);
        pointer(frame, PointerEvent::Kind::Down, p);
        // The release is a frame later, so the game sees the touch begin before it ends.
        pointer(frame + 1, PointerEvent::Kind::Up, p);
      } else if (type == "drag") {
        if (!step.contains("from") || !step.contains("to")) Fail(i, "a drag needs \"from\" and \"to\"");
        const Vec2 from = ReadPoint(step["from"], i, "from", screenHeight);
        const Vec2 to = ReadPoint(step["to"], i, "to", screenHeight);
        int64_t frames = 10;
        if (step.contains("frames")) {
          if (!step["frames"].is_number_integer() || step["frames"].get<int64_t>() < 1 ||
              step["frames"].get<int64_t>() > 100000)
            Fail(i, "\"frames\" must be a whole number from 1 to 100000");
          frames = step["frames"].get<int64_t>();
        }
        pointer(frame, PointerEvent::Kind::Down, from);
        // A drag at frame 5 over 10 frames goes down at 5, moves at 6 to 15 and goes up at 16.
        // From x 100 to 200, the third move is at 130, and the last reaches the end point before
        // the release.
        for (int64_t k = 1; k <= frames; ++k)
          pointer(frame + k, PointerEvent::Kind::Move,
                  from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames)));
        pointer(frame + frames + 1, PointerEvent::Kind::Up, to);
      } else if (type == "text") {
        if (!step.contains("text") || !step["text"].is_string()) Fail(i, "a text step needs a \"text\" string");
        ScriptedInput s;
        s.frame = frame;
        s.kind = ScriptedInput::Kind::Text;
        s.text = step["text"].get<std::string>();
        result.push_back(s);
      } else if (type == "key") {
        if (!step.contains("key") || !step["key"].is_string()) Fail(i, "a key step needs a \"key\"");
        const std::string key = step["key"].get<std::string>();
        ScriptedInput s;
        s.frame = frame;
        s.kind = ScriptedInput::Kind::Key;
        // These names are matched exactly, in lower case, and the arrows are "up" and "down",
        // unlike the names KeyCodeFromName takes.
        if (key == "backspace")
          s.key = KeyCode::Backspace;
        else if (key == "return")
          s.key = KeyCode::Return;
        else if (key == "escape")
          s.key = KeyCode::Escape;
        else if (key == "tab")
          s.key = KeyCode::Tab;
        else if (key == "up")
          s.key = KeyCode::UpArrow;
        else if (key == "down")
          s.key = KeyCode::DownArrow;
        else
          Fail(i, "unknown key \"" + key + "\" (backspace, return, escape, tab, up, down)");
        result.push_back(s);
      } else {
        Fail(i, "unknown type \"" + type + "\" (down, move, up, cancel, tap, drag, text, key)");
      }
    }
  } catch (const StepError& e) {
    error = e.message;
    return false;
  }
  // Assigned only once every step has passed, so a failed parse leaves the caller's list as it
  // was.
  out = std::move(result);
  return true;
}

bool LoadInputScript(const std::filesystem::path& file, int screenHeight, std::vector<ScriptedInput>& out,
                     std::string& error) {
  // Binary mode passes the bytes to the parser without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!ParseInputScript(text.str(), screenHeight, out, error)) {
    // Puts the file before the parser's message, as in "run.json: step 0: is not an object".
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

}  // namespace engine
