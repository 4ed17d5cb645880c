/*
 * Defines the engine's enumerations and declares two overload sets that turn their values into
 * text. The enumerators are numbered from 0 in the order written, and the definitions of valueName
 * use that number to look up a name, so the order of each enum here is tied to a table there.
 * toString builds on valueName. Since these are scoped enums, the overload is chosen by the
 * argument's type and a plain integer does not convert to one by itself.
 */
#pragma once

#include <string>

// Every enumeration of the spreadsheet engine. toString gives the printed
// form "EnumName.value". The order of FillPatternType, BorderStyle and
// SheetProtectionOption matters: readers walk them in declaration order.
namespace qv::spreadsheet {

// A value-initialized ColorType is color, the enumerator numbered 0; the same holds for the first
// enumerator of the other enums.
enum class ColorType { color, material, materialAccent };
enum class GradientType { linear, path };
enum class DataValidationType { none, whole, decimal, list, date, time, textLength, custom };
// The numbers do not agree with FilterOperator's: greaterThan is 4 here and 2 there. Convert
// between the two by name or by a switch, never by a cast.
enum class DataValidationOperator {
  between,
  notBetween,
  equal,
  notEqual,
  greaterThan,
  lessThan,
  greaterThanOrEqual,
  lessThanOrEqual
};
enum class DataValidationErrorStyle { stop, warning, information };
enum class FilterColumnType { valueList, custom, top10 };
enum class FilterOperator { equal, notEqual, greaterThan, greaterThanOrEqual, lessThan, lessThanOrEqual };
// A new option needs its name inserted at the same position in valueName's table, or the options
// after it take their neighbour's name.
enum class SheetProtectionOption {
  formatCells,
  formatColumns,
  formatRows,
  insertColumns,
  insertRows,
  insertHyperlinks,
  deleteColumns,
  deleteRows,
  sort,
  autoFilter,
  pivotTables,
  editObjects,
  editScenarios
};
// Numbered apart from PivotFunction: max is 5 here and 3 there, so the number alone does not tell
// the function.
enum class TableTotalFunction { none, sum, average, count, countNums, max, min, stdDev, variance };
enum class ChartType { bar, column, line, area, pie, doughnut, scatter, radar, bubble, stock, ofPie };
enum class PivotFunction { sum, count, average, max, min, product, countNumbers };
enum class TextWrapping { WrapText, Clip };
enum class VerticalAlign { Top, Center, Bottom };
enum class HorizontalAlign { Left, Center, Right };
enum class Underline { None, Single, Double };
// Spelled with a small first letter, unlike BorderStyle, since valueName returns the enumerators'
// spelling: "none" here, "None" there.
enum class FillPatternType {
  none,
  solid,
  mediumGray,
  darkGray,
  lightGray,
  gray125,
  gray0625,
  darkHorizontal,
  darkVertical,
  darkDown,
  darkUp,
  darkGrid,
  darkTrellis,
  lightHorizontal,
  lightVertical,
  lightDown,
  lightUp,
  lightGrid,
  lightTrellis
};
// Unset is a value of its own, so a scheme can be absent without wrapping the enum in an optional.
enum class FontScheme { Unset, Major, Minor };
enum class TokKind { number, string, error, op, lparen, rparen, comma, colon, bang, word, quotedSheet, structured };
enum class BorderStyle {
  None,
  DashDot,
  DashDotDot,
  Dashed,
  Dotted,
  Double,
  Hair,
  Medium,
  MediumDashDot,
  MediumDashDotDot,
  MediumDashed,
  SlantDashDot,
  Thick,
  Thin
};

// The value's own name ("Thin", "color"), as the readers and printed forms use it.
std::string valueName(ColorType value);
std::string valueName(GradientType value);
std::string valueName(DataValidationType value);
std::string valueName(DataValidationOperator value);
std::string valueName(DataValidationErrorStyle value);
std::string valueName(FilterColumnType value);
std::string valueName(FilterOperator value);
std::string valueName(SheetProtectionOption value);
std::string valueName(TableTotalFunction value);
std::string valueName(ChartType value);
std::string valueName(PivotFunction value);
std::string valueName(TextWrapping value);
std::string valueName(VerticalAlign value);
std::string valueName(HorizontalAlign value);
std::string valueName(Underline value);
std::string valueName(FillPatternType value);
std::string valueName(FontScheme value);
std::string valueName(TokKind value);
std::string valueName(BorderStyle value);

// "ColorType.color", "BorderStyle.Thin"; the token kind prints as "_TokKind.word".
std::string toString(ColorType value);
std::string toString(GradientType value);
std::string toString(DataValidationType value);
std::string toString(DataValidationOperator value);
std::string toString(DataValidationErrorStyle value);
std::string toString(FilterColumnType value);
std::string toString(FilterOperator value);
std::string toString(SheetProtectionOption value);
std::string toString(TableTotalFunction value);
std::string toString(ChartType value);
std::string toString(PivotFunction value);
std::string toString(TextWrapping value);
std::string toString(VerticalAlign value);
std::string toString(HorizontalAlign value);
std::string toString(Underline value);
std::string toString(FillPatternType value);
std::string toString(FontScheme value);
std::string toString(TokKind value);
std::string toString(BorderStyle value);

}  // namespace qv::spreadsheet
