#pragma once

#include <stdexcept>
#include <string>

namespace qv::importing {

// Why a chosen file gave no text to import.
enum class ImportFileErrorCode {
  unreadableFile,
  unreadableWorkbook,
  emptyWorkbook,
  notPlainText,
  tooLarge,
  // Workbooks of kinds the engine recognises but does not read.
  oldWorkbook,
  excel95Workbook,
  protectedWorkbook,
};

// A chosen file that cannot be imported: the sentence the user reads, and
// what went wrong underneath (the engine's own message), for the log only.
class ImportFileError : public std::runtime_error {
 public:
  ImportFileError(ImportFileErrorCode code, std::string detail = {});

  ImportFileErrorCode code() const noexcept { return m_code; }
  const std::string& detail() const noexcept { return m_detail; }

 private:
  ImportFileErrorCode m_code;
  std::string m_detail;
};

// "That file couldn't be read.", "That workbook couldn't be opened. Try
// re-saving it, or export as CSV.", "That workbook has no data in it.",
// "That file isn't plain text - export it as CSV and try again.", the
// size limit's sentence (kImportFileLimitBytes), and for a workbook of a
// kind that is not read a sentence that names the kind.
const char* importFileErrorMessage(ImportFileErrorCode code);

}  // namespace qv::importing
