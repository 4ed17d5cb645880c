/*
 * Turns enumeration values into text. Each valueName overload holds a constant table of names in
 * the enumerators' declaration order and hands it to nameIn, which uses the value's number as the
 * index. Each toString overload puts the type's name and a point before what valueName returns, so
 * a spelling is kept in one place. Nothing ties a table to its enum but position: adding, removing
 * or moving an enumerator means doing the same in the table here.
 */
#include "spreadsheet/model/engine_enums.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace qv::spreadsheet {

namespace {

// N and E are deduced from the call, so one helper serves tables of different lengths and
// unrelated enum types.
template <std::size_t N, typename E>
std::string nameIn(const std::array<std::string_view, N>& names, E value) {
  // The enumerators have no explicit numbers, so they count from 0 and match array positions. at()
  // throws std::out_of_range for a number past the table, and a negative one becomes a huge index
  // and throws too. The copy gives the caller a string of its own.
  return std::string(names.at(static_cast<std::size_t>(value)));
}

}  // namespace

std::string valueName(ColorType value) {
  static constexpr std::array<std::string_view, 3> names{"color", "material", "materialAccent"};
  return nameIn(names, value);
}
// ColorType::material is 1, so valueName gives "material" and this gives "ColorType.material".
std::string toString(ColorType value) { return "ColorType." + valueName(value); }

std::string valueName(GradientType value) {
  static constexpr std::array<std::string_view, 2> names{"linear", "path"};
  return nameIn(names, value);
}
std::string toString(GradientType value) { return "GradientType." + valueName(value); }

std::string valueName(DataValidationType value) {
  // The length is written by hand: too small a number does not compile, but too large a one leaves
  // empty names at the end, which at() would return without complaint.
  static constexpr std::array<std::string_view, 8> names{"none", "whole", "decimal",    "list",
                                                         "date", "time",  "textLength", "custom"};
  return nameIn(names, value);
}
std::string toString(DataValidationType value) { return "DataValidationType." + valueName(value); }

std::string valueName(DataValidationOperator value) {
  // This order differs from FilterOperator's table below: "lessThan" is at 5 here and at 4 there,
  // so the two tables cannot be shared.
  static constexpr std::array<std::string_view, 8> names{
      "between", "notBetween", "equal", "notEqual", "greaterThan", "lessThan", "greaterThanOrEqual", "lessThanOrEqual"};
  return nameIn(names, value);
}
std::string toString(DataValidationOperator value) { return "DataValidationOperator." + valueName(value); }

std::string valueName(DataValidationErrorStyle value) {
  static constexpr std::array<std::string_view, 3> names{"stop", "warning", "information"};
  return nameIn(names, value);
}
std::string toString(DataValidationErrorStyle value) { return "DataValidationErrorStyle." + valueName(value); }

std::string valueName(FilterColumnType value) {
  static constexpr std::array<std::string_view, 3> names{"valueList", "custom", "top10"};
  return nameIn(names, value);
}
std::string toString(FilterColumnType value) { return "FilterColumnType." + valueName(value); }

std::string valueName(FilterOperator value) {
  // Each "OrEqual" form directly follows its strict form here, unlike in the validation operators.
  static constexpr std::array<std::string_view, 6> names{
      "equal", "notEqual", "greaterThan", "greaterThanOrEqual", "lessThan", "lessThanOrEqual"};
  return nameIn(names, value);
}
std::string toString(FilterOperator value) { return "FilterOperator." + valueName(value); }

std::string valueName(SheetProtectionOption value) {
  // Position 8 is "sort": seven names fill the first row and "deleteRows" opens the second at 7.
  static constexpr std::array<std::string_view, 13> names{
      "formatCells", "formatColumns", "formatRows", "insertColumns", "insertRows",  "insertHyperlinks", "deleteColumns",
      "deleteRows",  "sort",          "autoFilter", "pivotTables",   "editObjects", "editScenarios"};
  return nameIn(names, value);
}
std::string toString(SheetProtectionOption value) { return "SheetProtectionOption." + valueName(value); }

std::string valueName(TableTotalFunction value) {
  // "none" takes position 0, which shifts the functions by one: "sum" is 1 here but 0 in
  // PivotFunction.
  static constexpr std::array<std::string_view, 9> names{"none", "sum", "average", "count",   "countNums",
                                                         "max",  "min", "stdDev",  "variance"};
  return nameIn(names, value);
}
std::string toString(TableTotalFunction value) { return "TableTotalFunction." + valueName(value); }

std::string valueName(ChartType value) {
  static constexpr std::array<std::string_view, 11> names{"bar",     "column", "line",   "area",  "pie",  "doughnut",
                                                          "scatter", "radar",  "bubble", "stock", "ofPie"};
  return nameIn(names, value);
}
std::string toString(ChartType value) { return "ChartType." + valueName(value); }

std::string valueName(PivotFunction value) {
  // The count of numbers is spelled "countNumbers" here and "countNums" in TableTotalFunction, so
  // text from one does not match the other.
  static constexpr std::array<std::string_view, 7> names{"sum", "count",   "average",     "max",
                                                         "min", "product", "countNumbers"};
  return nameIn(names, value);
}
std::string toString(PivotFunction value) { return "PivotFunction." + valueName(value); }

std::string valueName(TextWrapping value) {
  // These names begin with a capital because they repeat the enumerators exactly; code comparing
  // the text must keep the case.
  static constexpr std::array<std::string_view, 2> names{"WrapText", "Clip"};
  return nameIn(names, value);
}
std::string toString(TextWrapping value) { return "TextWrapping." + valueName(value); }

std::string valueName(VerticalAlign value) {
  static constexpr std::array<std::string_view, 3> names{"Top", "Center", "Bottom"};
  return nameIn(names, value);
}
std::string toString(VerticalAlign value) { return "VerticalAlign." + valueName(value); }

std::string valueName(HorizontalAlign value) {
  static constexpr std::array<std::string_view, 3> names{"Left", "Center", "Right"};
  return nameIn(names, value);
}
std::string toString(HorizontalAlign value) { return "HorizontalAlign." + valueName(value); }

std::string valueName(Underline value) {
  static constexpr std::array<std::string_view, 3> names{"None", "Single", "Double"};
  return nameIn(names, value);
}
std::string toString(Underline value) { return "Underline." + valueName(value); }

std::string valueName(FillPatternType value) {
  // Nineteen names, 0 to 18: the dark patterns run from 7 to 12 and the light ones from 13 to 18
  // in the same order, so a light pattern is its dark one plus 6.
  static constexpr std::array<std::string_view, 19> names{
      "none",           "solid",        "mediumGray", "darkGray",  "lightGray",   "gray125",     "gray0625",
      "darkHorizontal", "darkVertical", "darkDown",   "darkUp",    "darkGrid",    "darkTrellis", "lightHorizontal",
      "lightVertical",  "lightDown",    "lightUp",    "lightGrid", "lightTrellis"};
  return nameIn(names, value);
}
std::string toString(FillPatternType value) { return "FillPatternType." + valueName(value); }

std::string valueName(FontScheme value) {
  // Unset has a printed name like the others, so an unset scheme gives "Unset" and not an empty
  // string.
  static constexpr std::array<std::string_view, 3> names{"Unset", "Major", "Minor"};
  return nameIn(names, value);
}
std::string toString(FontScheme value) { return "FontScheme." + valueName(value); }

std::string valueName(TokKind value) {
  static constexpr std::array<std::string_view, 12> names{"number", "string", "error",       "op",
                                                          "lparen", "rparen", "comma",       "colon",
                                                          "bang",   "word",   "quotedSheet", "structured"};
  return nameIn(names, value);
}
// The prefix has a leading underscore that the C++ type name lacks; it is part of the printed
// form.
std::string toString(TokKind value) { return "_TokKind." + valueName(value); }

std::string valueName(BorderStyle value) {
  // "None" comes first and the rest are alphabetical, so Thin is 13, the last valid index.
  static constexpr std::array<std::string_view, 14> names{
      "None",   "DashDot",       "DashDotDot",       "Dashed",       "Dotted",       "Double", "Hair",
      "Medium", "MediumDashDot", "MediumDashDotDot", "MediumDashed", "SlantDashDot", "Thick",  "Thin"};
  return nameIn(names, value);
}
std::string toString(BorderStyle value) { return "BorderStyle." + valueName(value); }

}  // namespace qv::spreadsheet
