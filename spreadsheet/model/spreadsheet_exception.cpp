/*
 * Composes the printed text of the engine's exceptions once, at construction, so that what() can
 * hand out a pointer to a stored string. Derived constructors pass a fixed kind name up to the
 * base, which joins kind, message, part and cause. A cause contributes its own what(), so nested
 * exceptions print from the outermost to the innermost.
 */
#include "spreadsheet/model/spreadsheet_exception.h"

#include <utility>

namespace qv::spreadsheet {

namespace {

std::string printedCause(const std::exception_ptr& cause) {
  try {
    // Rethrowing is how the standard library gives access to a stored exception. The pointer must
    // not be null, which the constructor checks before calling.
    std::rethrow_exception(cause);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    // Reached when the thrown object does not derive from std::exception, such as an int.
    return "unknown error";
  }
}

}  // namespace

SpreadsheetException::SpreadsheetException(std::string kind, std::string message, std::optional<std::string> part,
                                           std::exception_ptr cause)
    : m_kind(std::move(kind)), m_message(std::move(message)), m_part(std::move(part)), m_cause(std::move(cause)) {
  // Reads the members, not the parameters, which were moved from above.
  m_printed = m_kind + ": " + m_message;
  if (m_part) m_printed += " (part: " + *m_part + ")";
  if (m_cause) m_printed += "\nCaused by: " + printedCause(m_cause);
}

ExcelArchiveException::ExcelArchiveException(std::string message, std::optional<std::string> part,
                                             std::exception_ptr cause)
    : SpreadsheetException("ExcelArchiveException", std::move(message), std::move(part), std::move(cause)) {}

ExcelFormatException::ExcelFormatException(std::string message, std::optional<std::string> part,
                                           std::exception_ptr cause)
    : SpreadsheetException("ExcelFormatException", std::move(message), std::move(part), std::move(cause)) {}

// Passes through ExcelFormatException, so handlers for that type catch it too and the printed kind
// is "ExcelFormatException"; kind() tells the cases apart.
UnsupportedWorkbookException::UnsupportedWorkbookException(UnsupportedWorkbookKind kind, std::string message,
                                                           std::optional<std::string> part)
    : ExcelFormatException(std::move(message), std::move(part)), m_kind(kind) {}

FormulaParseException::FormulaParseException(std::string message, std::optional<std::string> formula, int position,
                                             std::optional<std::string> part, std::exception_ptr cause)
    : SpreadsheetException("FormulaParseException", std::move(message), std::move(part), std::move(cause)),
      m_formula(std::move(formula)),
      m_position(position) {}

}  // namespace qv::spreadsheet
