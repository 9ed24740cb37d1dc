#include "platform/engine/WholeFile.h"

#include <fstream>
#include <system_error>

namespace engine {

bool WriteFileWhole(const std::filesystem::path& file, std::string_view text, std::string& error) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.flush();
    if (!stream) {
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code code;
  std::filesystem::rename(temporary, file, code);
  if (code) {
    error = "cannot replace " + file.string() + ": " + code.message();
    return false;
  }
  return true;
}

}  // namespace engine
