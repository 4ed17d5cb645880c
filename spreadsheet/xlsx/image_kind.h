#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// The picture format that the first bytes announce ("png", "jpeg", "gif",
// "bmp", "tiff", "webp", "ico", "emf", "wmf"), tested in that order; none
// when no signature matches.
std::optional<std::string> imageKindOf(std::span<const std::uint8_t> bytes);

// The kind of a picture: by its bytes, else the lower-cased text after the
// last "." of its part's path (the whole path without one).
std::string imageKindOf(std::span<const std::uint8_t> bytes, std::string_view partPath);

}  // namespace qv::spreadsheet
