#pragma once

#include "spreadsheet/model/engine_enums.h"
#include "spreadsheet/xlsx/sheet_part.h"

#include <optional>
#include <string_view>

// The readers of a sheet's settings, run in this order after its tables:
// data validations, sheet view, auto filter, conditional formatting,
// sparkline groups, protection, tab colour, outline settings, page setup.
// Each takes what it reads from the sheet's parsed part into the sheet and
// raises nothing for bad values: a number that does not read gives none or
// the default, an unknown text the default.
namespace qv::spreadsheet {

void readDataValidations(const SheetPart& part);
void readSheetView(const SheetPart& part);
void readAutoFilter(const SheetPart& part);
void readConditionalFormats(const SheetPart& part);
void readSparklineGroups(const SheetPart& part);
void readSheetProtection(const SheetPart& part);
void readTabColor(const SheetPart& part);
void readOutlineSettings(const SheetPart& part);
void readPageSetup(const SheetPart& part);

// The texts of the file as enumeration values; anything unknown or absent
// gives none, between and equal.
DataValidationType validationTypeOf(std::optional<std::string_view> text);
DataValidationOperator validationOperatorOf(std::optional<std::string_view> text);
FilterOperator filterOperatorOf(std::optional<std::string_view> text);

}  // namespace qv::spreadsheet
