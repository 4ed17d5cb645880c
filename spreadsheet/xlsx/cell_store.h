#pragma once

#include "spreadsheet/model/cell_content.h"
#include "spreadsheet/model/cell_format.h"
#include "spreadsheet/model/num_format_rules.h"
#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xlsx/merged_range_index.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// Putting values into a sheet, for both file readers.
namespace qv::spreadsheet {

inline constexpr int kMaxRows = 1'048'576;
inline constexpr int kMaxColumns = 16'384;

// Throw std::invalid_argument past the sheet's limits or below 0.
void checkRowLimit(const Worksheet& sheet, long long row);
void checkColumnLimit(const Worksheet& sheet, long long column);

// Stores the content at the position with the workbook's shared default
// format of the content's kind; raises the sheet's counts.
void putCellContent(Worksheet& sheet, int row, int column, std::optional<CellContent> content);

// Puts a value into the sheet: nothing for a negative index; the limits
// checked; a position inside a merged range redirected to the range's
// top-left cell; a format that does not fit the value's kind replaced by a
// copy with the kind's default number format.
void setCellValue(Worksheet& sheet, CellIndex index, std::optional<CellContent> content,
                  std::shared_ptr<const CellFormat> format);

// setCellValue for many cells of one sheet: finds merged ranges through an
// index, rebuilt when ranges have been appended to the sheet's list, and
// shares the copy made for a format that does not fit a value's kind.
class SheetCellWriter {
 public:
  explicit SheetCellWriter(Worksheet& sheet) : m_sheet(sheet) {}

  void setCellValue(CellIndex index, std::optional<CellContent>&& content,
                    const std::shared_ptr<const CellFormat>& format);
  // setCellValue for the text of the workbook's shared string at the
  // position, kept as the position. False, storing nothing, when the cell
  // cannot be kept so (a merged range, a cell out of order, a position
  // past the limits): the caller then passes the text to setCellValue.
  bool setSharedText(CellIndex index, std::uint32_t position, const std::shared_ptr<const CellFormat>& format);
  // setCellValue for an IntegerContent or DecimalContent.
  void setNumber(CellIndex index, CellContent&& number, const std::shared_ptr<const CellFormat>& format);

 private:
  CellIndex targetOf(CellIndex index);
  // The format, or the copy that fits the content; the writer or the
  // caller holds it. References, not copies: a copy of a shared pointer
  // costs two atomic operations, and a sheet may have millions of cells.
  // Inline for the common case, the format last seen for the kind.
  const std::shared_ptr<const CellFormat>& fittingFormat(const std::shared_ptr<const CellFormat>& format,
                                                         const std::optional<CellContent>& content);
  const std::shared_ptr<const CellFormat>& fittingFormat(const std::shared_ptr<const CellFormat>& format,
                                                         const CellContent& content) {
    const Fitted& fitted = m_fitted[content.index()];
    if (fitted.original != format) return refit(format, content);
    return fitted.copy ? fitted.copy : format;
  }
  const std::shared_ptr<const CellFormat>& refit(const std::shared_ptr<const CellFormat>& format,
                                                 const CellContent& content);
  // The format to store: the fitting one, or the kind's default without one.
  const std::shared_ptr<const CellFormat>& storedFormat(const std::shared_ptr<const CellFormat>& format,
                                                        const CellContent& content) {
    return format ? fittingFormat(format, content) : defaultFormat(content);
  }
  // A cell that is stored where it is addressed: no merged range to
  // redirect it and within the sheet's limits.
  bool isPlainIndex(CellIndex index) const {
    return m_sheet.mergedRanges.empty() && static_cast<unsigned>(index.row) < unsigned{kMaxRows} &&
           static_cast<unsigned>(index.column) < unsigned{kMaxColumns};
  }

  std::size_t newRowCapacity(int row);
  const std::shared_ptr<const CellFormat>& defaultFormat(const std::optional<CellContent>& content);
  const std::shared_ptr<const CellFormat>& defaultFormat(const CellContent& content) {
    const auto& format = m_defaults[content.index()];
    return format ? format : loadDefault(content.index(), defaultFormatForValue(content));
  }
  const std::shared_ptr<const CellFormat>& loadDefault(std::size_t slot, const NumFormat& numberFormat);

  Worksheet& m_sheet;
  MergedRangeIndex m_merges;
  int m_lastRow = -1;
  // The last format seen per content kind, and its copy when it needed one.
  struct Fitted {
    std::shared_ptr<const CellFormat> original;
    std::shared_ptr<const CellFormat> copy;
  };
  std::array<Fitted, std::variant_size_v<CellContent>> m_fitted{};
  // Each kind's shared default format (the last entry for no content).
  std::array<std::shared_ptr<const CellFormat>, std::variant_size_v<CellContent> + 1> m_defaults{};
};

}  // namespace qv::spreadsheet
