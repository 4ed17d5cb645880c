#include "spreadsheet/xml/xml_names.h"

namespace qv::spreadsheet {

std::string_view localName(std::string_view name) {
  std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool nameMatches(std::string_view actual, std::string_view wanted, NameMatch match) {
  return (match == NameMatch::Exact ? actual : localName(actual)) == wanted;
}

}  // namespace qv::spreadsheet
