#pragma once

#include <string_view>

namespace qv::spreadsheet {

// How a part's reader compares element and attribute names: exactly as
// written, prefix included (x:sheet is not sheet), or by the local name
// left after dropping any prefix up to the first colon.
enum class NameMatch { Exact, Local };

std::string_view localName(std::string_view name);

// wanted is the bare name a reader looks for.
bool nameMatches(std::string_view actual, std::string_view wanted, NameMatch match);

}  // namespace qv::spreadsheet
