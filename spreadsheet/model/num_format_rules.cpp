/*
 * Decides whether a cell's value may stay under a format, and which built-in format suits the
 * value otherwise. Both questions are settled by visiting the value's type, the first also by the
 * format's kind or group. An absent value fits any format and defaults to id 0.
 */
#include "spreadsheet/model/num_format_rules.h"

#include "spreadsheet/model/format_code.h"
#include "spreadsheet/model/num_format_registry.h"

namespace qv::spreadsheet {

namespace {

// at() throws for an id outside the table, so pass only ids it holds. The reference is into the
// shared static table and outlives the call.
const NumFormat& builtIn(int id) { return builtInNumFormats().at(id); }

}  // namespace

bool accepts(const NumFormat& format, const CellContent& value) {
  NumFormatKind kind = format.kind();
  bool numeric = format.group() == NumFormatGroup::Numeric;
  bool dateTime = format.group() == NumFormatGroup::DateTime;
  return std::visit(
      [&](const auto& content) -> bool {
        using T = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<T, FormulaContent>) {
          return true;
        } else if constexpr (std::is_same_v<T, TextContent>) {
          // Among the standard numeric formats only id 0 takes text; id 49, whose code is "@",
          // refuses it.
          if (kind == NumFormatKind::StandardNumeric) return format.id() == 0;
          // A custom code must have a text section: "0;-0;0;@" takes text, "@" alone does not.
          if (kind == NumFormatKind::CustomNumeric) return hasTextSection(format.formatCode());
          return false;
        } else if constexpr (std::is_same_v<T, DateContent> || std::is_same_v<T, DateTimeContent>) {
          // Dates and date-times share one group, so either fits a format of the other, but a time
          // does not.
          return dateTime;
        } else if constexpr (std::is_same_v<T, TimeContent>) {
          return kind == NumFormatKind::StandardTime;
        } else {
          // What remains, such as integers, decimals, booleans and errors, needs just a numeric
          // group, so even "@" takes it.
          return numeric;
        }
      },
      value);
}

bool accepts(const NumFormat& format, const std::optional<CellContent>& value) {
  return !value || accepts(format, *value);
}

const NumFormat& defaultFormatForValue(const CellContent& value) {
  return std::visit(
      [](const auto& content) -> const NumFormat& {
        using T = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<T, IntegerContent>)
          return builtIn(1);
        else if constexpr (std::is_same_v<T, DecimalContent>)
          return builtIn(2);
        else if constexpr (std::is_same_v<T, DateContent>)
          return builtIn(14);
        else if constexpr (std::is_same_v<T, TimeContent>)
          return builtIn(20);
        else if constexpr (std::is_same_v<T, DateTimeContent>)
          return builtIn(22);
        else
          return builtIn(0);
      },
      value);
}

const NumFormat& defaultFormatForValue(const std::optional<CellContent>& value) {
  return value ? defaultFormatForValue(*value) : builtIn(0);
}

}  // namespace qv::spreadsheet
