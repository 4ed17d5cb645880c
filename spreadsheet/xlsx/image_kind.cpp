/*
 * Tells a picture's format from its leading bytes. The first overload compares signatures and
 * returns at the first match; the second calls it and turns to the part's path only when nothing
 * matched.
 */
#include "spreadsheet/xlsx/image_kind.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace qv::spreadsheet {

namespace {

bool hasAt(std::span<const std::uint8_t> bytes, std::size_t at, std::initializer_list<std::uint8_t> signature) {
  // The size is tested first, so the comparison cannot run past the end: four bytes at 8 need at
  // least 12.
  return bytes.size() >= at + signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin() + at);
}

}  // namespace

std::optional<std::string> imageKindOf(std::span<const std::uint8_t> bytes) {
  if (hasAt(bytes, 0, {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A})) return "png";
  if (hasAt(bytes, 0, {0xFF, 0xD8, 0xFF})) return "jpeg";
  if (bytes.size() >= 6 && hasAt(bytes, 0, {0x47, 0x49, 0x46, 0x38})) return "gif";
  if (hasAt(bytes, 0, {0x42, 0x4D})) return "bmp";
  if (hasAt(bytes, 0, {0x49, 0x49, 0x2A, 0x00}) || hasAt(bytes, 0, {0x4D, 0x4D, 0x00, 0x2A})) return "tiff";
  // Bytes 4 to 7 hold a RIFF length that differs from file to file, so they are not compared.
  if (bytes.size() >= 12 && hasAt(bytes, 0, {0x52, 0x49, 0x46, 0x46}) && hasAt(bytes, 8, {0x57, 0x45, 0x42, 0x50}))
    return "webp";
  if (hasAt(bytes, 0, {0x00, 0x00, 0x01, 0x00})) return "ico";
  if (bytes.size() >= 44 && hasAt(bytes, 0, {0x01, 0x00, 0x00, 0x00}) && hasAt(bytes, 40, {0x20, 0x45, 0x4D, 0x46}))
    return "emf";
  if (hasAt(bytes, 0, {0xD7, 0xCD, 0xC6, 0x9A}) || hasAt(bytes, 0, {0x01, 0x00, 0x09, 0x00})) return "wmf";
  return std::nullopt;
}

std::string imageKindOf(std::span<const std::uint8_t> bytes, std::string_view partPath) {
  if (auto kind = imageKindOf(bytes)) return *kind;
  std::size_t dot = partPath.rfind('.');
  std::string kind(dot == std::string_view::npos ? partPath : partPath.substr(dot + 1));
  // Only A to Z are changed, whatever the locale: "xl/media/photo.PNG" gives "png".
  for (char& c : kind)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return kind;
}

}  // namespace qv::spreadsheet
