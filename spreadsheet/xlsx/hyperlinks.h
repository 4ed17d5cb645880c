#pragma once

#include <string>

namespace qv::spreadsheet {

struct SheetPart;

// The hyperlink elements of the sheet part: external links through the
// sheet's relationships, internal ones by their location.
void readHyperlinks(const SheetPart& part);

}  // namespace qv::spreadsheet
