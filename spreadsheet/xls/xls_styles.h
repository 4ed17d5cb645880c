#pragma once

#include "spreadsheet/model/cell_format.h"
#include "spreadsheet/model/num_format.h"
#include "spreadsheet/model/num_format_registry.h"
#include "spreadsheet/model/sheet_color.h"
#include "spreadsheet/xls/biff_records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv::spreadsheet {

// One FONT record.
struct XlsFont {
  // In twips (1/20 point).
  std::uint16_t height = 200;
  bool bold = false;
  bool italic = false;
  Underline underline = Underline::None;
  std::uint16_t colorIndex = 0x7FFF;
  std::string name;
};

// The workbook's fonts, number formats, XF records and palette, and the
// cell formats made from them. XF records are kept raw and turned into
// formats only when a cell asks for an XF, once per XF.
class XlsStyles {
 public:
  std::vector<XlsFont> fonts;
  // From FORMAT records, by format index.
  std::unordered_map<std::uint16_t, NumFormat> formatCodes;
  // Cell and style XFs alike; a cell's XF index is the position here.
  std::vector<BiffRecord> xfRecords;
  // Six lower-case hexadecimal digits per entry, the first for palette
  // index 8; none until a PALETTE record is read.
  std::optional<std::vector<std::string>> palette;

  // The colour of a palette index up to 63; indexes 0-7 repeat 8-15.
  std::optional<SheetColor> paletteColor(unsigned index) const;
  // The XF's number format; none for General or an unknown format index.
  // Inline once worked out, as every cell asks.
  const std::optional<NumFormat>& numFormatForXf(std::size_t xf, const NumFormatRegistry& registry) {
    if (xf < m_numFormats.size() && m_numFormats[xf]) [[likely]]
      return *m_numFormats[xf];
    return workOutNumFormat(xf, registry);
  }
  // None when the XF has no record of 20 bytes or changes nothing a cell
  // shows; the result is shared by every cell of the XF.
  const std::shared_ptr<const CellFormat>& cellFormatForXf(std::size_t xf, const NumFormatRegistry& registry) {
    if (xf < m_cellFormats.size() && m_cellFormats[xf]) [[likely]]
      return *m_cellFormats[xf];
    return workOutCellFormat(xf, registry);
  }

 private:
  const std::optional<NumFormat>& workOutNumFormat(std::size_t xf, const NumFormatRegistry& registry);
  const std::shared_ptr<const CellFormat>& workOutCellFormat(std::size_t xf, const NumFormatRegistry& registry);
  std::shared_ptr<const CellFormat> makeCellFormat(std::size_t xf, const NumFormatRegistry& registry);
  const XlsFont* fontOf(std::uint16_t fontIndex) const;

  std::vector<std::optional<std::optional<NumFormat>>> m_numFormats;
  std::vector<std::optional<std::shared_ptr<const CellFormat>>> m_cellFormats;
};

}  // namespace qv::spreadsheet
