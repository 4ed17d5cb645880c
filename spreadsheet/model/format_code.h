#pragma once

#include "spreadsheet/model/num_format.h"

#include <string_view>

namespace qv::spreadsheet {

// True when the first section of the code shows a date or a time: a y, m,
// d, h or s outside quotes, escapes and brackets, or an elapsed-time
// bracket such as [h] or [mm].
bool isDateTimeCode(std::string_view code);

// CustomDateTimeNumFormat for date and time codes, else CustomNumericNumFormat.
NumFormat classifyFormatCode(std::string_view code);

// True when the code's fourth section shows the text ("@" outside quotes,
// escapes and brackets). Throws std::invalid_argument("Invalid double") when
// the section's first condition bracket holds a number that does not read.
bool hasTextSection(std::string_view code);

}  // namespace qv::spreadsheet
