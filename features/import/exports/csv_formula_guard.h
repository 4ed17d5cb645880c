#pragma once

#include <string>

namespace qv::importing {

// A text field as an exported file writes it: one that a spreadsheet would
// take for a formula (it begins with "=", "+", "-", "@", a tab or a carriage
// return) gets a leading apostrophe, so opening the file runs nothing.
// Numbers are written by the exports as they are, never through this.
std::string guardedCsvText(std::string text);

}  // namespace qv::importing
