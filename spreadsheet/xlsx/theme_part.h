#pragma once

#include <optional>
#include <string>

namespace qv::spreadsheet {

class XlsxReader;

// The theme relationship's target, else xl/theme/theme1.xml, else the first
// xl/theme/*.xml entry; none when the package has no theme.
std::optional<std::string> themePartPath(XlsxReader& reader);

// Fills the workbook's twelve theme colours from the colour scheme. A
// missing, undecodable or malformed theme leaves them empty; only a failure
// to decompress the entry is raised.
void readThemePart(XlsxReader& reader);

}  // namespace qv::spreadsheet
