/*
 * Checks the composed what() text with and without part and cause, and the getters that expose the
 * pieces it was made from.
 */
#include "spreadsheet/model/spreadsheet_exception.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv::spreadsheet {
namespace {

TEST(SpreadsheetExceptionTest, PrintedFormWithPartAndNestedCause) {
  ExcelFormatException inner("Bad record", "Workbook");
  // make_exception_ptr stores a copy of inner as an ExcelFormatException, so its whole printed
  // form, part included, follows "Caused by".
  ExcelArchiveException outer("Not a package", "xl/workbook.xml", std::make_exception_ptr(inner));
  EXPECT_STREQ(outer.what(),
               "ExcelArchiveException: Not a package (part: xl/workbook.xml)\n"
               "Caused by: ExcelFormatException: Bad record (part: Workbook)");
  EXPECT_EQ(outer.message(), "Not a package");
  EXPECT_EQ(outer.part(), "xl/workbook.xml");
}

TEST(SpreadsheetExceptionTest, PrintedFormWithoutPartAndForeignCause) {
  EXPECT_STREQ(ExcelFormatException("Corrupted Excel file.").what(), "ExcelFormatException: Corrupted Excel file.");
  // A cause from outside the engine has no kind name, so its bare what() text is printed.
  ExcelFormatException withCause("Invalid sheet", std::nullopt, std::make_exception_ptr(std::runtime_error("boom")));
  EXPECT_STREQ(withCause.what(), "ExcelFormatException: Invalid sheet\nCaused by: boom");
}

TEST(SpreadsheetExceptionTest, FormulaParseExceptionKeepsFormulaAndPosition) {
  FormulaParseException error("Unexpected token", "=A1+", 3);
  // Formula and position stay out of the printed text; they are reached through the getters below.
  EXPECT_STREQ(error.what(), "FormulaParseException: Unexpected token");
  EXPECT_EQ(error.formula(), "=A1+");
  EXPECT_EQ(error.position(), 3);
  EXPECT_EQ(FormulaParseException("x").position(), -1);
  const SpreadsheetException& base = error;
  // The kind is stored as text in the base, so it can be read without a cast.
  EXPECT_EQ(base.kindName(), "FormulaParseException");
}

}  // namespace
}  // namespace qv::spreadsheet
