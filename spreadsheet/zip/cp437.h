#pragma once

#include <string>
#include <string_view>

namespace qv::spreadsheet {

// Entry names of archives written without the UTF-8 flag are in the original
// PC code page 437; this turns them into UTF-8. Bytes below 0x80 are ASCII.
std::string cp437ToUtf8(std::string_view bytes);

}  // namespace qv::spreadsheet
