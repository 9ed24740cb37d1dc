#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Input.h"

namespace engine {

// Scripted input for --input: a JSON array of steps, or an object whose
// "events" member is one. Each step has "frame" (1 is the first frame) and
// "type":
//   "down", "move", "up", "cancel": a finger ("finger", default 0) at "x", "y";
//   "tap": down at the frame, up at the next;
//   "drag": down at "from" [x, y], moving evenly to "to" [x, y] over
//     "frames" frames (default 10), up one frame after;
//   "text": "text" typed; "key": "key" pressed, down at the frame and up at
//     the next ("backspace", "return", "escape", "tab", "up", "down").
// Positions are screen pixels from the top-left corner, as measured on a
// screenshot; `screenHeight` turns them into the engine's bottom-left origin.
bool ParseInputScript(std::string_view json, int screenHeight, std::vector<ScriptedInput>& out, std::string& error);
bool LoadInputScript(const std::filesystem::path& file, int screenHeight, std::vector<ScriptedInput>& out,
                     std::string& error);

}  // namespace engine
