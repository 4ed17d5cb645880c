/*
 * Builds number formats and derives their group, hash and printed form. The standard factories
 * store an id and the custom ones store none, which is what isStandard and the printed form go by.
 * Everything else is worked out from the kind and the code.
 */
#include "spreadsheet/model/num_format.h"

namespace qv::spreadsheet {

NumFormat NumFormat::standardNumeric(int id, std::string code) {
  return {NumFormatKind::StandardNumeric, id, std::move(code)};
}

NumFormat NumFormat::customNumeric(std::string code) {
  return {NumFormatKind::CustomNumeric, std::nullopt, std::move(code)};
}

NumFormat NumFormat::standardDateTime(int id, std::string code) {
  return {NumFormatKind::StandardDateTime, id, std::move(code)};
}

NumFormat NumFormat::customDateTime(std::string code) {
  return {NumFormatKind::CustomDateTime, std::nullopt, std::move(code)};
}

NumFormat NumFormat::standardTime(int id, std::string code) {
  return {NumFormatKind::StandardTime, id, std::move(code)};
}

const NumFormat& NumFormat::general() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const NumFormat format = standardNumeric(0, "General");
  return format;
}

NumFormatGroup NumFormat::group() const {
  switch (m_kind) {
    case NumFormatKind::StandardNumeric:
    case NumFormatKind::CustomNumeric: return NumFormatGroup::Numeric;
    case NumFormatKind::StandardDateTime:
    case NumFormatKind::CustomDateTime: return NumFormatGroup::DateTime;
    case NumFormatKind::StandardTime: return NumFormatGroup::Time;
  }
  return NumFormatGroup::Numeric;
}

std::size_t NumFormat::hash() const {
  // Mixes just the two fields that operator== compares. The id is left out because equal formats
  // may carry different ids, and equal keys of an unordered_map must hash alike.
  return std::hash<std::string>()(m_formatCode) * 31 + static_cast<std::size_t>(m_kind);
}

std::string NumFormat::toString() const {
  const char* name = "";
  switch (m_kind) {
    case NumFormatKind::StandardNumeric: name = "StandardNumericNumFormat"; break;
    case NumFormatKind::CustomNumeric: name = "CustomNumericNumFormat"; break;
    case NumFormatKind::StandardDateTime: name = "StandardDateTimeNumFormat"; break;
    case NumFormatKind::CustomDateTime: name = "CustomDateTimeNumFormat"; break;
    case NumFormatKind::StandardTime: name = "StandardTimeNumFormat"; break;
  }
  std::string quoted = "\"" + m_formatCode + "\"";
  if (m_id) return std::string(name) + "(" + std::to_string(*m_id) + ", " + quoted + ")";
  return std::string(name) + "(" + quoted + ")";
}

}  // namespace qv::spreadsheet
