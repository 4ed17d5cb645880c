#include "spreadsheet/model/spreadsheet_exception.h"

#include <utility>

namespace qv::spreadsheet {

namespace {

std::string printedCause(const std::exception_ptr& cause) {
    try {
        std::rethrow_exception(cause);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

SpreadsheetException::SpreadsheetException(std::string kind, std::string message,
                                           std::optional<std::string> part, std::exception_ptr cause)
    : kind_(std::move(kind)), message_(std::move(message)), part_(std::move(part)), cause_(std::move(cause)) {
    printed_ = kind_ + ": " + message_;
    if (part_) printed_ += " (part: " + *part_ + ")";
    if (cause_) printed_ += "\nCaused by: " + printedCause(cause_);
}

ExcelArchiveException::ExcelArchiveException(std::string message, std::optional<std::string> part,
                                             std::exception_ptr cause)
    : SpreadsheetException("ExcelArchiveException", std::move(message), std::move(part), std::move(cause)) {}

ExcelFormatException::ExcelFormatException(std::string message, std::optional<std::string> part,
                                           std::exception_ptr cause)
    : SpreadsheetException("ExcelFormatException", std::move(message), std::move(part), std::move(cause)) {}

FormulaParseException::FormulaParseException(std::string message, std::optional<std::string> formula,
                                             int position, std::optional<std::string> part,
                                             std::exception_ptr cause)
    : SpreadsheetException("FormulaParseException", std::move(message), std::move(part), std::move(cause)),
      formula_(std::move(formula)),
      position_(position) {}

}  // namespace qv::spreadsheet
