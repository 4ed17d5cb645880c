#pragma once

#include "spreadsheet/model/cell_content.h"
#include "spreadsheet/model/cell_format.h"
#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xlsx/cell_store.h"

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <variant>

namespace qv::spreadsheet {

// Puts the cells of one .xls sheet as setCellValue does: the content's
// default format when no format comes with it, a
// format that does not fit the content's kind replaced by a fitted copy.
// An .xls sheet refers to a few XF formats from many cells, so the format
// each cell gets is worked out once per format and content kind. While the
// sheet has merged ranges, cells go through the .xlsx writer, which
// redirects them into the ranges.
class XlsCellWriter {
 public:
  explicit XlsCellWriter(Worksheet& sheet) : m_sheet(sheet), m_merging(sheet) {}

  void put(CellIndex index, std::optional<CellContent>&& content, const std::shared_ptr<const CellFormat>& format);

  // The same for a content of a known kind.
  template <typename Kind>
  void putKind(CellIndex index, Kind&& content, const std::shared_ptr<const CellFormat>& format) {
    put(index, std::optional<CellContent>(std::in_place, std::forward<Kind>(content)), format);
  }

  // put for an IntegerContent or DecimalContent, stored without an
  // optional content on the way where the cell comes in order.
  void putNumber(CellIndex index, CellContent&& number, const std::shared_ptr<const CellFormat>& format);

  // put for the text of the workbook's shared string at the position, and
  // for a formula of the workbook's shared formulas with the value given,
  // each kept as its number (Worksheet::storeSharedTextInOrder). False,
  // storing nothing, when the cell cannot be kept so (merged ranges, a cell
  // out of order): the caller then puts the content itself.
  bool putSharedText(CellIndex index, std::uint32_t position, const std::shared_ptr<const CellFormat>& format);
  bool putSharedFormula(CellIndex index, std::uint32_t formula, const std::optional<std::string>& value,
                        const std::shared_ptr<const CellFormat>& format);
  // Whether every cell put so far was stored in order after the ones
  // before it: none went into a merged range or replaced another.
  bool storedAllInOrder() const { return m_allInOrder; }

 private:
  static constexpr std::size_t kKinds = std::variant_size_v<CellContent> + 1;
  using FormatsByKind = std::array<std::shared_ptr<const CellFormat>, kKinds>;

  // sample gives a content of the kind, asked for only when the format's
  // fit is not known yet.
  template <typename Sample>
  const std::shared_ptr<const CellFormat>& formatFor(const std::shared_ptr<const CellFormat>& format, std::size_t kind,
                                                     const Sample& sample) {
    if (!format) {
      auto& shared = m_defaults[kind];
      if (!shared) shared = defaultFormat(sample());
      return shared;
    }
    if (format.get() != m_lastFormat) {
      m_lastFormat = format.get();
      m_lastFitted = &m_fitted[m_lastFormat];
    }
    auto& fitted = (*m_lastFitted)[kind];
    if (!fitted) fitted = fittedFormat(format, sample());
    return fitted;
  }

  std::shared_ptr<const CellFormat> defaultFormat(const std::optional<CellContent>& content);
  static std::shared_ptr<const CellFormat> fittedFormat(const std::shared_ptr<const CellFormat>& format,
                                                        const std::optional<CellContent>& content);
  std::size_t newRowCapacity(int row);

  Worksheet& m_sheet;
  SheetCellWriter m_merging;
  int m_lastRow = -1;
  // Each kind's default format (the last entry for no content).
  FormatsByKind m_defaults;
  // The format a cell of each kind gets, by the format that came with it.
  std::unordered_map<const CellFormat*, FormatsByKind> m_fitted;
  const CellFormat* m_lastFormat = nullptr;
  FormatsByKind* m_lastFitted = nullptr;
  bool m_allInOrder = true;
};

}  // namespace qv::spreadsheet
