#include "spreadsheet/xml/xml_names.h"

namespace qv::spreadsheet {

// Names are short: a plain loop costs less than a call of the C library's
// search for each of the millions of names in a sheet.
std::string_view localName(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i)
    if (name[i] == ':') return name.substr(i + 1);
  return name;
}

bool nameMatches(std::string_view actual, std::string_view wanted, NameMatch match) {
  return (match == NameMatch::Exact ? actual : localName(actual)) == wanted;
}

}  // namespace qv::spreadsheet
