/*
 * Value types that own their text and lists, so a copy is independent of its source. Optionals
 * tell a setting that is absent from one that holds a value, and the two compare unequal. Apart
 * from FilterColumn the structs are aggregates with defaulted equality, so a member added to one
 * joins its comparison by itself. FilterColumn hides its members behind factories and has a
 * handwritten operator==, which AutoFilter's comparison reaches through its vector.
 */
#pragma once

#include "spreadsheet/model/engine_enums.h"
#include "spreadsheet/model/sheet_color.h"
#include "spreadsheet/model/sheet_records.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// Display, filter, protection, sparkline and page settings of a sheet.
namespace qv::spreadsheet {

// The print shows the type and the formulas alone, so two validations that print alike can still
// differ in operator, flags or messages.
struct DataValidation {
  DataValidationType type = DataValidationType::none;
  // Holds "between" even while the type is none, and counts in equality either way.
  DataValidationOperator op = DataValidationOperator::between;
  std::optional<std::string> formula1, formula2;
  bool allowBlank = false;
  bool showDropDown = true;
  bool showErrorMessage = false;
  DataValidationErrorStyle errorStyle = DataValidationErrorStyle::stop;
  std::optional<std::string> prompt, promptTitle, error, errorTitle;
  bool operator==(const DataValidation&) const = default;
  std::string toString() const;
};

struct IconSet {
  std::optional<std::string> name;
  bool reverse = false;
  bool showValue = true;
  // Compared in order and by exact double value.
  std::vector<double> values;
  bool operator==(const IconSet&) const = default;
};

// One conditional formatting rule of a block.
struct ConditionalFormat {
  // These two must stay the first members, in this order: brace initialisation such as {"cellIs",
  // "A1:B4"} fills them by position.
  std::string ruleType, rangeText;
  std::vector<std::string> formulas;
  // An absent list and an empty one are different states and compare unequal.
  std::optional<std::vector<SheetColor>> colorScaleColors;
  // Stored apart from the colours above; changing one does not update the other.
  std::optional<int> colorScalePointCount;
  std::optional<SheetColor> dataBarColor;
  std::optional<int> formatId;
  std::optional<IconSet> iconSet;
  std::optional<int> rank, standardDeviations;
  std::optional<std::string> op, text, timePeriod;
  // One declaration with mixed defaults: aboveAverage starts true, the other three false.
  bool percent = false, bottom = false, equalAverage = false, aboveAverage = true;
  bool operator==(const ConditionalFormat&) const = default;
  std::string toString() const;
};

enum class SheetPaneKind { frozen, split };

struct SheetPane {
  SheetPaneKind kind = SheetPaneKind::frozen;
  // An unset split is not equal to a split of 0.
  std::optional<int> xSplit, ySplit;
  std::optional<std::string> topLeftCell;  // split panes only
  bool operator==(const SheetPane&) const = default;
};

struct SheetView {
  bool showGridLines = true;
  bool showRowColHeaders = true;
  std::optional<int> zoomScale;
  // A default SheetPane is already a frozen one, so a view without panes has to leave this empty.
  std::optional<SheetPane> pane;
  bool operator==(const SheetView&) const = default;
};

// One filtered column, built by one of its three constructions.
class FilterColumn {
 public:
  // Throws std::invalid_argument when there are no values and blank is off.
  static FilterColumn valueList(int columnId, std::vector<std::string> values, bool blank);
  // Throws std::invalid_argument when operator 2 is set without value 2.
  static FilterColumn custom(int columnId, FilterOperator operator1, std::string value1,
                             std::optional<FilterOperator> operator2, std::optional<std::string> value2,
                             bool joinWithAnd);
  // Accepts any arguments without throwing. Percent and bottom are flags on this one kind, not
  // kinds of their own.
  static FilterColumn top10(int columnId, double count, bool percent, bool bottom);

  // Ask for the kind before reading the rest: getters for another kind's members return defaults,
  // so topCount() of a value list gives 10.
  FilterColumnType kind() const { return m_kind; }
  int columnId() const { return m_columnId; }
  // The reference is valid only as long as this column lives.
  const std::vector<std::string>& values() const { return m_values; }
  bool blank() const { return m_blank; }
  FilterOperator operator1() const { return m_operator1; }
  const std::optional<std::string>& value1() const { return m_value1; }
  std::optional<FilterOperator> operator2() const { return m_operator2; }
  const std::optional<std::string>& value2() const { return m_value2; }
  bool joinWithAnd() const { return m_and; }
  double topCount() const { return m_topCount; }
  bool percent() const { return m_percent; }
  bool bottom() const { return m_bottom; }

  // The and-switch only counts when a second condition is set.
  bool operator==(const FilterColumn& other) const;

 private:
  // Private, so that new columns come from the factories and pass their checks.
  FilterColumn(FilterColumnType kind, int columnId) : m_kind(kind), m_columnId(columnId) {}

  FilterColumnType m_kind;
  int m_columnId;
  std::vector<std::string> m_values;
  bool m_blank = false;
  FilterOperator m_operator1 = FilterOperator::equal;
  std::optional<std::string> m_value1;
  std::optional<FilterOperator> m_operator2;
  std::optional<std::string> m_value2;
  // custom() overwrites this with its argument, even when there is no second condition.
  bool m_and = true;
  double m_topCount = 10;
  bool m_percent = false;
  bool m_bottom = false;
};

struct AutoFilter {
  std::optional<std::string> range;
  // Order counts in equality: the same columns in another order make a different filter.
  std::vector<FilterColumn> columns;
  bool operator==(const AutoFilter&) const = default;
};

enum class SparklineKind { line, column, stacked };

struct Sparkline {
  std::string dataRange;
  std::string targetCell;
  bool operator==(const Sparkline&) const = default;
};

struct SparklineGroup {
  SparklineKind kind = SparklineKind::line;
  // Independent of the switches below: setting highColor does not turn showHigh on.
  std::optional<SheetColor> seriesColor, negativeColor, markersColor, highColor, lowColor, firstColor, lastColor;
  bool showMarkers = false, showHigh = false, showLow = false, showFirst = false, showLast = false,
       showNegative = false;
  std::optional<double> lineWeight;
  std::vector<Sparkline> sparklines;
  bool operator==(const SparklineGroup&) const = default;
};

struct SheetProtection {
  bool isProtected = false;
  // A set, so a repeated option is stored once and the order of adding does not affect equality.
  // The options are compared even while isProtected is false.
  std::set<SheetProtectionOption> allowed;
  bool operator==(const SheetProtection&) const = default;
};

enum class PageOrientation { portrait, landscape };

struct PageSetup {
  // Left empty when no orientation is given, which is not equal to an explicit portrait.
  std::optional<PageOrientation> orientation;
  std::optional<int> paperSize, scale, fitToWidth, fitToHeight;
  bool centeredHorizontally = false, centeredVertically = false, printGridLines = false, printHeadings = false;
  // Present or absent as a whole; single margins cannot be left out here.
  std::optional<PageMargins> margins;
  bool operator==(const PageSetup&) const = default;
};

}  // namespace qv::spreadsheet
