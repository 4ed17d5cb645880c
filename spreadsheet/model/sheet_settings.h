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

struct DataValidation {
    DataValidationType type = DataValidationType::none;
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
    std::vector<double> values;
    bool operator==(const IconSet&) const = default;
};

// One conditional formatting rule of a block.
struct ConditionalFormat {
    std::string ruleType, rangeText;
    std::vector<std::string> formulas;
    std::optional<std::vector<SheetColor>> colorScaleColors;
    std::optional<int> colorScalePointCount;
    std::optional<SheetColor> dataBarColor;
    std::optional<int> formatId;
    std::optional<IconSet> iconSet;
    std::optional<int> rank, standardDeviations;
    std::optional<std::string> op, text, timePeriod;
    bool percent = false, bottom = false, equalAverage = false, aboveAverage = true;
    bool operator==(const ConditionalFormat&) const = default;
    std::string toString() const;
};

enum class SheetPaneKind { frozen, split };

struct SheetPane {
    SheetPaneKind kind = SheetPaneKind::frozen;
    std::optional<int> xSplit, ySplit;
    std::optional<std::string> topLeftCell;  // split panes only
    bool operator==(const SheetPane&) const = default;
};

struct SheetView {
    bool showGridLines = true;
    bool showRowColHeaders = true;
    std::optional<int> zoomScale;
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
    static FilterColumn top10(int columnId, double count, bool percent, bool bottom);

    FilterColumnType kind() const { return kind_; }
    int columnId() const { return columnId_; }
    const std::vector<std::string>& values() const { return values_; }
    bool blank() const { return blank_; }
    FilterOperator operator1() const { return operator1_; }
    const std::optional<std::string>& value1() const { return value1_; }
    std::optional<FilterOperator> operator2() const { return operator2_; }
    const std::optional<std::string>& value2() const { return value2_; }
    bool joinWithAnd() const { return and_; }
    double topCount() const { return topCount_; }
    bool percent() const { return percent_; }
    bool bottom() const { return bottom_; }

    // The and-switch only counts when a second condition is set.
    bool operator==(const FilterColumn& other) const;

private:
    FilterColumn(FilterColumnType kind, int columnId) : kind_(kind), columnId_(columnId) {}

    FilterColumnType kind_;
    int columnId_;
    std::vector<std::string> values_;
    bool blank_ = false;
    FilterOperator operator1_ = FilterOperator::equal;
    std::optional<std::string> value1_;
    std::optional<FilterOperator> operator2_;
    std::optional<std::string> value2_;
    bool and_ = true;
    double topCount_ = 10;
    bool percent_ = false;
    bool bottom_ = false;
};

struct AutoFilter {
    std::optional<std::string> range;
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
    std::optional<SheetColor> seriesColor, negativeColor, markersColor, highColor, lowColor, firstColor, lastColor;
    bool showMarkers = false, showHigh = false, showLow = false, showFirst = false, showLast = false,
         showNegative = false;
    std::optional<double> lineWeight;
    std::vector<Sparkline> sparklines;
    bool operator==(const SparklineGroup&) const = default;
};

struct SheetProtection {
    bool isProtected = false;
    std::set<SheetProtectionOption> allowed;
    bool operator==(const SheetProtection&) const = default;
};

enum class PageOrientation { portrait, landscape };

struct PageSetup {
    std::optional<PageOrientation> orientation;
    std::optional<int> paperSize, scale, fitToWidth, fitToHeight;
    bool centeredHorizontally = false, centeredVertically = false, printGridLines = false, printHeadings = false;
    std::optional<PageMargins> margins;
    bool operator==(const PageSetup&) const = default;
};

}  // namespace qv::spreadsheet
