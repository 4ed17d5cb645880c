#pragma once

#include "spreadsheet/model/cell_format.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv::spreadsheet {

// A text value: own text, then rich-text runs; style holds a run's font
// properties. Plain text is a StyledText with only its own text.
struct StyledText {
  std::optional<std::string> text;
  std::optional<std::vector<StyledText>> runs;
  std::shared_ptr<const CellFormat> style;

  StyledText() = default;
  explicit StyledText(std::string plain) : text(std::move(plain)) {}

  // Own text, style (by value) and runs in order.
  bool operator==(const StyledText& other) const;
  // The own text followed by every run's printed form.
  std::string toString() const;
};

struct TextContent {
  StyledText value;
  bool operator==(const TextContent&) const = default;
};

struct IntegerContent {
  std::int64_t value = 0;
  bool operator==(const IntegerContent&) const = default;
};

struct DecimalContent {
  double value = 0;
  bool operator==(const DecimalContent&) const = default;
};

struct BooleanContent {
  bool value = false;
  bool operator==(const BooleanContent&) const = default;
};

struct DateContent {
  int year = 1970, month = 1, day = 1;
  bool operator==(const DateContent&) const = default;
};

struct TimeContent {
  int hour = 0, minute = 0, second = 0, millisecond = 0, microsecond = 0;
  bool operator==(const TimeContent&) const = default;
};

struct DateTimeContent {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0, microsecond = 0;
  bool operator==(const DateTimeContent&) const = default;
};

// Formulas are never evaluated; value is the result the file stored.
struct FormulaContent {
  std::string formula;
  std::optional<std::string> value;
  // The stored value is not compared.
  bool operator==(const FormulaContent& other) const { return formula == other.formula; }
};

struct ErrorContent {
  std::string error;
  bool operator==(const ErrorContent&) const = default;
};

using CellContent = std::variant<TextContent, IntegerContent, DecimalContent, BooleanContent, DateContent, TimeContent,
                                 DateTimeContent, FormulaContent, ErrorContent>;

// Hashes the kind together with the compared fields.
std::size_t hashOf(const CellContent& content);

// The printed forms of the kinds that have one ("2.0", "07:05:09",
// "2024-03-01T00:00:00.000Z", "true").
std::string toString(const TextContent& content);
std::string toString(const IntegerContent& content);
std::string toString(const DecimalContent& content);
std::string toString(const BooleanContent& content);
std::string toString(const DateContent& content);
std::string toString(const TimeContent& content);
std::string toString(const DateTimeContent& content);

}  // namespace qv::spreadsheet
