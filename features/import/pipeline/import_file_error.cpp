#include "features/import/pipeline/import_file_error.h"

namespace qv::importing {

ImportFileError::ImportFileError(ImportFileErrorCode code, std::string detail)
    : std::runtime_error(importFileErrorMessage(code)), m_code(code), m_detail(std::move(detail)) {}

const char* importFileErrorMessage(ImportFileErrorCode code) {
  switch (code) {
    case ImportFileErrorCode::unreadableFile: return "That file couldn't be read.";
    case ImportFileErrorCode::unreadableWorkbook:
      return "That workbook couldn't be opened. Try re-saving it, or export as CSV.";
    case ImportFileErrorCode::emptyWorkbook: return "That workbook has no data in it.";
  }
  return "That file couldn't be read.";
}

}  // namespace qv::importing
