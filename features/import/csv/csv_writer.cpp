/*
 * Builds CSV text by sending the header and the rows through one line builder, which quotes a
 * field only when its content needs it.
 */
#include "features/import/csv/csv_writer.h"

namespace qv::importing {

namespace {

void appendLine(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The comma goes before each field but the first, so an empty row is just LF.
    if (i > 0) out += ',';
    out += quoteCsvField(fields[i]);
  }
  out += '\n';
}

}  // namespace

std::string quoteCsvField(std::string_view field) {
  if (field.find_first_of("\",\n\r") == std::string_view::npos) return std::string(field);
  std::string quoted = "\"";
  for (char c : field) {
    // Adds the extra quote first, so a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string writeCsv(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  appendLine(out, header);
  for (const std::vector<std::string>& row : rows) appendLine(out, row);
  return out;
}

}  // namespace qv::importing
