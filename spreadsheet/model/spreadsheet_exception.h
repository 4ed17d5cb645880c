#pragma once

#include <exception>
#include <optional>
#include <string>

namespace qv::spreadsheet {

// Base of every error the spreadsheet engine raises for a file it cannot
// read. Never thrown itself; what() is the printed form
// "Kind: message (part: P)" followed by "\nCaused by: " and the cause's own
// printed form when a cause is given.
class SpreadsheetException : public std::exception {
 public:
  const char* what() const noexcept override { return m_printed.c_str(); }

  const std::string& message() const noexcept { return m_message; }
  const std::optional<std::string>& part() const noexcept { return m_part; }
  const std::exception_ptr& cause() const noexcept { return m_cause; }
  const std::string& kindName() const noexcept { return m_kind; }
  std::string toString() const { return m_printed; }

 protected:
  SpreadsheetException(std::string kind, std::string message, std::optional<std::string> part,
                       std::exception_ptr cause);

 private:
  std::string m_kind;
  std::string m_message;
  std::optional<std::string> m_part;
  std::exception_ptr m_cause;
  std::string m_printed;
};

// Bytes that are not a readable package: not a ZIP archive, no workbook part,
// a required part missing, an .xls container without a workbook stream.
class ExcelArchiveException : public SpreadsheetException {
 public:
  explicit ExcelArchiveException(std::string message, std::optional<std::string> part = std::nullopt,
                                 std::exception_ptr cause = nullptr);
};

// Damaged content inside a readable file.
class ExcelFormatException : public SpreadsheetException {
 public:
  explicit ExcelFormatException(std::string message, std::optional<std::string> part = std::nullopt,
                                std::exception_ptr cause = nullptr);
};

// What a recognised file that the engine does not read is.
enum class UnsupportedWorkbookKind {
  excel4OrOlder,      // BIFF2 to BIFF4 records, outside a compound file
  excel95,            // BIFF5 in a compound file
  passwordProtected,  // an encrypted .xlsx package, or an .xls with a FILEPASS record
};

// A file that is a workbook of a kind the engine does not read, so that
// the caller can say what the file is rather than that it is damaged.
class UnsupportedWorkbookException : public ExcelFormatException {
 public:
  UnsupportedWorkbookException(UnsupportedWorkbookKind kind, std::string message,
                               std::optional<std::string> part = std::nullopt);

  UnsupportedWorkbookKind kind() const noexcept { return m_kind; }

 private:
  UnsupportedWorkbookKind m_kind;
};

// Formula text the formula parser cannot read. position is the character
// offset of the fault, -1 when none is known.
class FormulaParseException : public SpreadsheetException {
 public:
  explicit FormulaParseException(std::string message, std::optional<std::string> formula = std::nullopt,
                                 int position = -1, std::optional<std::string> part = std::nullopt,
                                 std::exception_ptr cause = nullptr);

  const std::optional<std::string>& formula() const noexcept { return m_formula; }
  int position() const noexcept { return m_position; }

 private:
  std::optional<std::string> m_formula;
  int m_position;
};

}  // namespace qv::spreadsheet
