#pragma once

#include <cstddef>
#include <fstream>
#include <string>

// A benchmark input read into a string of the file's size, as the app's
// file reading does, so that a process's time and peak are the reader's
// and not a stream's. Empty when the file cannot be read.
inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}
