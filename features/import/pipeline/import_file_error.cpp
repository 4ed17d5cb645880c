/*
 * Turns the reason an import failed into the one sentence the user reads. Building an
 * ImportFileError looks its sentence up by code and hands it to std::runtime_error, so what()
 * gives that sentence, while the detail is kept apart and never mixed into it.
 */
#include "features/import/pipeline/import_file_error.h"

#include "features/import/pipeline/import_file_text.h"

namespace qv::importing {

// The tooLarge sentence spells out "10 MB" by hand, so changing the limit stops the build here
// until sentence and check are changed with it.
static_assert(kImportFileLimitBytes == 10 * 1024 * 1024, "the tooLarge sentence names the limit");

ImportFileError::ImportFileError(ImportFileErrorCode code, std::string detail)
    : std::runtime_error(importFileErrorMessage(code)), m_code(code), m_detail(std::move(detail)) {}

const char* importFileErrorMessage(ImportFileErrorCode code) {
  switch (code) {
    case ImportFileErrorCode::unreadableFile: return "That file couldn't be read.";
    case ImportFileErrorCode::unreadableWorkbook:
      return "That workbook couldn't be opened. Try re-saving it, or export as CSV.";
    case ImportFileErrorCode::emptyWorkbook: return "That workbook has no data in it.";
    case ImportFileErrorCode::notPlainText: return "That file isn't plain text - export it as CSV and try again.";
    case ImportFileErrorCode::tooLarge:
      return "That file is larger than 10 MB, the most an import reads. Save just the rows to import and try again.";
    case ImportFileErrorCode::oldWorkbook:
      return "That file is an Excel 4.0 or older workbook, which isn't supported. Save it as .xlsx, or export as "
             "CSV, and try again.";
    case ImportFileErrorCode::excel95Workbook:
      return "That file is an Excel 5.0/95 workbook, which isn't supported. Save it as .xlsx, or export as CSV, and "
             "try again.";
    case ImportFileErrorCode::protectedWorkbook:
      return "That file is a password-protected workbook, which isn't supported. Remove the password, or export as "
             "CSV, and try again.";
  }
  // Reached only by a value outside the enumerators; runtime_error must not be given a null
  // pointer.
  return "That file couldn't be read.";
}

}  // namespace qv::importing
