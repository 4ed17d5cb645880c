/*
 * Builds the table of built-in formats once and lets each registry start from its own copy. A
 * registry keeps two maps, id to format and format to id, and a lookup that finds nothing gives an
 * empty optional. Registering updates the maps by different rules, so after an id is replaced they
 * need not mirror each other.
 */
#include "spreadsheet/model/num_format_registry.h"

#include <string>

namespace qv::spreadsheet {

const std::map<int, NumFormat>& builtInNumFormats() {
  static const std::map<int, NumFormat> table = [] {
    std::map<int, NumFormat> formats;
    auto numeric = [&](int id, std::string code) {
      formats.emplace(id, NumFormat::standardNumeric(id, std::move(code)));
    };
    auto dateTime = [&](int id, std::string code) {
      formats.emplace(id, NumFormat::standardDateTime(id, std::move(code)));
    };
    auto time = [&](int id, std::string code) { formats.emplace(id, NumFormat::standardTime(id, std::move(code))); };
    numeric(0, "General");
    numeric(1, "0");
    numeric(2, "0.00");
    numeric(3, "#,##0");
    numeric(4, "#,##0.00");
    numeric(5, "$#,##0_);($#,##0)");
    numeric(6, "$#,##0_);[Red]($#,##0)");
    numeric(7, "$#,##0.00_);($#,##0.00)");
    numeric(8, "$#,##0.00_);[Red]($#,##0.00)");
    numeric(9, "0%");
    numeric(10, "0.00%");
    numeric(11, "0.00E+00");
    numeric(12, "# ?/?");
    numeric(13,
            "# ?"
            "?/??");  // split so no trigraph warning fires
    dateTime(14, "mm-dd-yy");
    dateTime(15, "d-mmm-yy");
    dateTime(16, "d-mmm");
    dateTime(17, "mmm-yy");
    time(18, "h:mm AM/PM");
    time(19, "h:mm:ss AM/PM");
    time(20, "h:mm");
    time(21, "h:mm:ss");
    dateTime(22, "m/d/yy h:mm");
    numeric(37, "#,##0 ;(#,##0)");
    numeric(38, "#,##0 ;[Red](#,##0)");
    numeric(39, "#,##0.00;(#,##0.00)");
    numeric(40, "#,##0.00;[Red](#,##0.00)");
    numeric(41, R"(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))");
    numeric(42, R"(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))");
    numeric(43, R"(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))");
    numeric(44, R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))");
    time(45, "mm:ss");
    time(46, "[h]:mm:ss");
    time(47, "mmss.0");
    numeric(48, "##0.0E+0");
    numeric(49, "@");
    return formats;
  }();
  return table;
}

NumFormatRegistry::NumFormatRegistry() : m_byId(builtInNumFormats()) {
  for (const auto& [id, format] : m_byId) m_idOf.emplace(format, id);
}

std::optional<NumFormat> NumFormatRegistry::formatById(int id) const {
  auto found = m_byId.find(id);
  if (found == m_byId.end()) return std::nullopt;
  return found->second;
}

std::optional<int> NumFormatRegistry::idOf(const NumFormat& format) const {
  auto found = m_idOf.find(format);
  if (found == m_idOf.end()) return std::nullopt;
  return found->second;
}

void NumFormatRegistry::registerNumFormat(int id, const NumFormat& format) {
  m_byId.insert_or_assign(id, format);
  // emplace leaves an equal format's earlier id alone, and the format just replaced under this id
  // keeps its entry, so idOf can still answer for it.
  m_idOf.emplace(format, id);
  // Keeps the next id above those registered: 100 leaves 164 as it is, while 170 moves it to 171.
  if (id >= m_nextCustomId) m_nextCustomId = id + 1;
}

}  // namespace qv::spreadsheet
