// A scratch file for fuzz targets that feed their input through the real file
// reading path. One file per process, in memory where the system offers it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Platform.h"
#include "util/Text.h"

namespace korvel_fuzz {

class Scratch {
 public:
  Scratch() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    dir_ = base / ("korvel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

inline const std::filesystem::path& ScratchDir() {
  static const Scratch scratch;
  return scratch.dir();
}

// Writes the bytes to `name` in the scratch folder and returns its path.
inline String WriteScratch(const char* name, const uint8_t* data, size_t size) {
  const std::filesystem::path p = ScratchDir() / name;
  const String path = p.u16string();
  if (!platform::WriteFileBytes(path, std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
  return path;
}

}  // namespace korvel_fuzz
