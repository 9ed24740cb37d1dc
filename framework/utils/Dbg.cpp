#include "framework/utils/Dbg.h"

#include "framework/utils/StringLoggingExtensions.h"
#include "platform/engine/Concat.h"
#include "platform/engine/Engine.h"

int64_t Dbg::Frame() {
  if (!engine::Engine::HasCurrent()) return 0;
  const engine::Engine& e = engine::Engine::Current();
  // Off the main thread the frame counter cannot be read safely.
  return e.IsMainThread() ? e.time().frameCount : -1;
}

namespace {

// Clang names what has no name "(anonymous namespace)", "(anonymous class)" ...:
// the length of such a name at `at`, or 0.
size_t AnonymousAt(std::string_view signature, size_t at) {
  if (signature.substr(at).rfind("(anonymous ", 0) != 0) return 0;
  const size_t close = signature.find(')', at);
  return close == std::string_view::npos ? 0 : close - at + 1;
}

}  // namespace

std::string_view Dbg::ClassOf(std::string_view signature) {
  // Find the parameter list: the first '(' outside template brackets.
  int depth = 0;
  size_t open = std::string_view::npos;
  for (size_t i = 0; i < signature.size(); ++i) {
    const char c = signature[i];
    if (c == '<') ++depth;
    if (c == '>' && depth > 0) --depth;
    if (const size_t anonymous = AnonymousAt(signature, i); anonymous > 0) {
      i += anonymous - 1;
      continue;
    }
    if (c == '(' && depth == 0) {
      open = i;
      break;
    }
  }
  if (open == std::string_view::npos) return {};
  // The qualified name is the last token before it, outside template brackets.
  size_t start = open;
  depth = 0;
  while (start > 0) {
    const char c = signature[start - 1];
    if (c == ')') {  // the end of an unnamed scope; its name holds a space
      const size_t anonymous = signature.rfind("(anonymous ", start - 1);
      if (anonymous != std::string_view::npos && AnonymousAt(signature, anonymous) == start - anonymous) {
        start = anonymous;
        continue;
      }
    }
    if (c == '>') ++depth;
    if (c == '<') --depth;
    if (c == ' ' && depth == 0) break;
    --start;
  }
  std::string_view qualified = signature.substr(start, open - start);
  // Drop the function's own name, then any template arguments of the class.
  depth = 0;
  size_t lastSep = std::string_view::npos;
  for (size_t i = 0; i + 1 < qualified.size(); ++i) {
    if (qualified[i] == '<') ++depth;
    if (qualified[i] == '>') --depth;
    if (depth == 0 && qualified[i] == ':' && qualified[i + 1] == ':') lastSep = i;
  }
  if (lastSep == std::string_view::npos) return {};
  std::string_view owner = qualified.substr(0, lastSep);
  if (!owner.empty() && owner.back() == '>') {
    int d = 0;
    size_t i = owner.size();
    while (i > 0) {
      --i;
      if (owner[i] == '>') ++d;
      if (owner[i] == '<' && --d == 0) break;
    }
    owner = owner.substr(0, i);
  }
  depth = 0;
  size_t prevSep = std::string_view::npos;
  for (size_t i = 0; i + 1 < owner.size(); ++i) {
    if (owner[i] == '<') ++depth;
    if (owner[i] == '>') --depth;
    if (depth == 0 && owner[i] == ':' && owner[i + 1] == ':') prevSep = i;
  }
  return prevSep == std::string_view::npos ? owner : owner.substr(prevSep + 2);
}

std::string Dbg::CurrentClass(Where where) {
  const std::string_view signature = where.function_name();
  if (signature.empty()) return "[NoClass]";
  return engine::Concat("[", ClassOf(signature), "]");
}

void Dbg::Write(engine::LogSeverity severity, int64_t frame, const Where& where, const std::string& message,
                std::string_view color) {
  std::string line = engine::Concat("[", std::to_string(frame), "] ", CurrentClass(where), message);
  if (!color.empty()) line = StringLoggingExtensions::Colored(line, color);
  engine::Log::Write(severity, line);
}
