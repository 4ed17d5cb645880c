/*
 * Lays out, measures and paints the rows of a list as either one line of columns or a narrow
 * stack, and feeds the editor laid over rows that have a field or a choice. Measuring, painting
 * and editor placement all go the same way: the latched bits of the row, then lookAt() with those
 * bits, then geometry(), so the three agree on where each part lies. Latches are stored by row
 * key, while kept heights are stored by row number for one width at a time. Until measure() has
 * run for a row, the layout works with an estimate, and changes to rows, latches or field height
 * must drop or shift the kept heights.
 */
#include "features/import/views/import_row_delegate.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pill_colors.h"
#include "core/ui/lists/pav_list_model.h"
#include "features/import/views/import_row_editor.h"
#include "features/import/views/import_status_views.h"

namespace qv::importing {

namespace {

using core::AppTheme;
using core::TextStyle;

constexpr int kGap = 16;          // between the wide layout's columns
constexpr double kWideSpace = 8;  // above and below a wide row's cells
constexpr double kIssueSpace = 4;
constexpr double kNarrowSpace = 10;
constexpr double kNarrowIndent = 28;  // the icon and its gap
constexpr double kNarrowGap = 10;
constexpr double kLineSpace = 6;
// Counted into the row height by both layouts, for the bottom rule that the constructor turns on.
constexpr double kRule = 1;
// The look of a field painted before its editor shows.
constexpr double kFieldBorder = 1.5;
constexpr double kFieldRadius = 8;
constexpr double kFieldPadding = 10;
constexpr double kFieldTextSize = 13;
// The choice panel under a row.
constexpr double kChoiceSpace = 8;  // above the panel
constexpr double kChoicePadding = 12;
constexpr double kChoiceRadius = 10;
constexpr double kChoiceGap = 8;  // between the text and the pills, and between pills
constexpr double kChoicePillHeight = 32;
constexpr double kChoicePillPadding = 14;

// The cast is unchecked, so the index must come straight from a PavListModel and not from a proxy
// over it. Keys rather than row numbers identify latches, so a latch stays with its row when
// others are inserted above it.
QString keyOf(const QModelIndex& index) {
  return static_cast<const core::ui::PavListModel*>(index.model())->keyAt(index.row());
}

// Field 3 gives 8. A number outside 0 to 31 gives no bit, which avoids an undefined shift and
// means that such a field can never latch and stays painted text.
unsigned bitOf(int field) { return field >= 0 && field < 32 ? 1u << field : 0u; }

bool shownAsField(const ImportCellLook& cell, unsigned latched) {
  return cell.kind == ImportCellLook::Kind::editable && (latched & bitOf(cell.field));
}

// The widths of the columns in the row: fixed ones as given, the flexible
// ones sharing what is left (the last taking the rounding), as a table row
// of the design system lays them out.
std::vector<double> columnsIn(const std::vector<std::optional<double>>& widths, double total) {
  // The gaps come off first: four columns have three gaps, 48 in all. With widths 16, none, none,
  // 100 and a total of 601, 437 is left for the two flexible columns.
  double free = total - kGap * std::max<double>(0, double(widths.size()) - 1);
  int sharing = 0;
  for (const std::optional<double>& width : widths) {
    if (width) {
      free -= std::round(*width);
    } else {
      ++sharing;
    }
  }
  // Fixed columns wider than the total would leave a negative rest; flexible columns then get zero
  // width.
  free = std::max(0.0, free);
  const double share = sharing ? std::floor(free / sharing) : 0;
  std::vector<double> result;
  int shared = 0;
  for (const std::optional<double>& width : widths) {
    if (width) {
      result.push_back(std::round(*width));
      continue;
    }
    // Shares are whole numbers and the last flexible column takes the remainder: 437 over two
    // columns gives 218 and then 437 - 218 = 219, so the row is filled exactly.
    result.push_back(++shared == sharing ? free - share * (sharing - 1) : share);
  }
  return result;
}

// Used for measuring as well as painting, so a change of size here moves both together. The limit
// of 4 lines, however, is written out in both layouts and in paintRow() and must be changed in all
// three.
TextStyle issueStyle(const AppTheme& theme) { return theme.text.bodySmall.withColor(theme.scheme.error); }

TextStyle choiceTextStyle(const AppTheme& theme) { return theme.text.bodySmall.withColor(theme.scheme.onSurface); }

void paintField(QPainter& painter, const QRectF& rect, const AppTheme& theme, const ImportCellLook& cell) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(cell.flagged ? theme.scheme.error : theme.pav.ruleStrong, kFieldBorder));
  painter.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so the outline moves in by half the border, 0.75, to keep the
  // whole stroke inside the rectangle.
  const double inset = kFieldBorder / 2;
  painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), kFieldRadius, kFieldRadius);
  painter.restore();
  // An empty field shows its hint in the placeholder colour instead of its text.
  const bool empty = cell.text.isEmpty();
  const TextStyle style =
      theme.text.bodyMedium.withSize(kFieldTextSize).withColor(empty ? theme.pav.placeholder : theme.scheme.onSurface);
  core::ui::paintText(painter, rect.adjusted(kFieldPadding, 0, -kFieldPadding, 0), style,
                      empty ? cell.hint : cell.text);
}

}  // namespace

// A style's font metrics and line height, kept while the style is in use:
// measuring ten thousand rows must not build a font for each text.
struct ImportRowDelegate::Measure {
  TextStyle style;
  QFontMetricsF metrics;
  double lineHeight;
};

// The status kind is tested before the small flag, so a status cell ignores that flag. Heights and
// painting both take their style from here; a cell styled elsewhere could outgrow the room
// measured for it.
TextStyle importCellStyle(const AppTheme& theme, const ImportCellLook& cell) {
  if (cell.kind == ImportCellLook::Kind::status) return importStatusLabelStyle(theme, cell.status);
  if (cell.small) return theme.text.bodySmall.withColor(theme.pav.muted);
  return theme.text.bodyMedium;
}

// The first width belongs to the status icon, the second to the primary cell, and the rest to the
// look's other cells in order.
ImportRowDelegate::ImportRowDelegate(bool wide, std::vector<std::optional<double>> widths, QStringList titles,
                                     QObject* parent)
    : PavListDelegate({.bottomRule = true, .sidePadding = 0}, parent),
      m_wide(wide),
      m_widths(std::move(widths)),
      m_titles(std::move(titles)) {}

// Defined here because destroying the vector of Measure needs the complete type, which the header
// only declares.
ImportRowDelegate::~ImportRowDelegate() = default;

unsigned ImportRowDelegate::latchedFields(const QModelIndex& index) const { return m_latched.value(keyOf(index)); }

// Bits are only ever added: a field whose fault is corrected stays a field, so it does not turn
// back into text while the user types. Only the cells that the current layout can show as fields
// are looked at, which leaves out the narrow layout's trailing cell.
bool ImportRowDelegate::latchFlagged(const QModelIndex& index) {
  const unsigned before = latchedFields(index);
  const ImportRowLook look = lookAt(index, before);
  unsigned flagged = 0;
  const auto note = [&flagged](const ImportCellLook& cell) {
    if (cell.kind == ImportCellLook::Kind::editable && cell.flagged) flagged |= bitOf(cell.field);
  };
  note(look.primary);
  for (const ImportCellLook& cell : m_wide ? look.others : look.secondary) note(cell);
  // With bits 0b01 latched, a row flagging 0b01 adds nothing and keeps its height; one flagging
  // 0b10 goes to 0b11 and must be measured again, since a field and a text differ in height.
  if ((before | flagged) == before) return false;
  m_latched.insert(keyOf(index), before | flagged);
  forgetHeight(index);
  return true;
}

void ImportRowDelegate::setFieldHeight(int height) {
  if (height == m_fieldHeight) return;
  m_fieldHeight = height;
  // Any row with a latched field may now be wrong, and so may the estimate, so all heights go.
  forgetHeights();
}

// Kept heights hold for one width only. Asking in turn for two widths would empty the list each
// time, so callers should stay with one. The font measures survive, as they do not depend on the
// width.
void ImportRowDelegate::keepWidth(int width) const {
  if (width == m_heightsWidth) return;
  m_heights.clear();
  m_heightsWidth = width;
  m_estimate = -1;
}

int ImportRowDelegate::exactHeight(const AppTheme& theme, const QModelIndex& index, int width) const {
  const unsigned latched = latchedFields(index);
  return geometry(theme, lookAt(index, latched), latched, width).height;
}

// The height most of the first rows have: files are mostly ready rows of
// one line, and a row that is not is measured when it shows.
int ImportRowDelegate::estimate(const AppTheme& theme, const QModelIndex& index, int width) const {
  if (m_estimate >= 0) return m_estimate;
  constexpr int kSample = 16;
  QHash<int, int> counts;
  const int rows = std::min(kSample, index.model()->rowCount());
  // These heights only vote and are not kept, so the sampled rows still count as not measured.
  for (int row = 0; row < rows; ++row) ++counts[exactHeight(theme, index.model()->index(row, 0), width)];
  int best = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    // The most frequent height wins and a tie goes to the smaller one, so the result does not
    // depend on the hash's order. Nine rows of 37 against seven of 59 give 37; eight of each also
    // give 37.
    if (it.value() > counts.value(best) || (it.value() == counts.value(best) && it.key() < best)) best = it.key();
  }
  m_estimate = best;
  return m_estimate;
}

// May switch the kept width and compute the estimate, but does not measure the asked row for its
// own sake.
int ImportRowDelegate::layoutHeight(const AppTheme& theme, const QModelIndex& index, int width) const {
  keepWidth(width);
  const auto row = std::size_t(index.row());
  if (row < m_heights.size() && m_heights[row] >= 0) return m_heights[row];
  return estimate(theme, index, width);
}

bool ImportRowDelegate::isMeasured(const QModelIndex& index, int width) const {
  const auto row = std::size_t(index.row());
  return width == m_heightsWidth && row < m_heights.size() && m_heights[row] >= 0;
}

bool ImportRowDelegate::measure(const AppTheme& theme, const QModelIndex& index, int width) const {
  // Must come before the height is stored: it yields what the layout has used so far, and it also
  // empties heights kept for another width. If the estimate was 37 and the row is really 59 high,
  // the first call returns true and a repeated one false.
  const int before = layoutHeight(theme, index, width);
  const int height = exactHeight(theme, index, width);
  const auto row = std::size_t(index.row());
  // The list grows to the model's full length at the first row beyond its end, with -1 marking the
  // rows still to be measured.
  if (row >= m_heights.size()) m_heights.resize(std::size_t(index.model()->rowCount()), -1);
  if (row < m_heights.size()) m_heights[row] = height;
  return height != before;
}

// The row falls back to the estimate until it is measured again; the estimate itself stays.
void ImportRowDelegate::forgetHeight(const QModelIndex& index) const {
  if (const auto row = std::size_t(index.row()); row < m_heights.size()) m_heights[row] = -1;
}

// The font measures go too, so this also serves when fonts or the theme change. References
// obtained from measureOf() are invalid afterwards.
void ImportRowDelegate::forgetHeights() const {
  m_heights.clear();
  m_estimate = -1;
  m_measures.clear();
}

void ImportRowDelegate::rowsInserted(int first, int count) const {
  // Rows past the end of the list count as not measured, so an insertion there needs no entry.
  // Inserting 2 rows at 1 into 37, 59 gives 37, -1, -1, 59.
  if (std::size_t(first) < m_heights.size()) m_heights.insert(m_heights.begin() + first, std::size_t(count), -1);
}

void ImportRowDelegate::rowsRemoved(int first, int count) const {
  if (std::size_t(first) >= m_heights.size()) return;
  // The end is cut to the list, which may be shorter than the model.
  const auto last = std::min(m_heights.size(), std::size_t(first) + std::size_t(count));
  m_heights.erase(m_heights.begin() + first, m_heights.begin() + std::ptrdiff_t(last));
}

int ImportRowDelegate::rowHeight(const AppTheme& theme, const QModelIndex& index, int width) const {
  return layoutHeight(theme, index, m_measureWidth > 0 ? m_measureWidth : width);
}

// Answers from what is already known and never measures: no value when the width differs from the
// kept one, or when there is neither a height nor an estimate.
std::optional<int> ImportRowDelegate::keptRowHeight(const QModelIndex& index, int width) const {
  if ((m_measureWidth > 0 ? m_measureWidth : width) != m_heightsWidth) return std::nullopt;
  const auto row = std::size_t(index.row());
  if (row < m_heights.size() && m_heights[row] >= 0) return m_heights[row];
  if (m_estimate >= 0) return m_estimate;
  return std::nullopt;
}

// The returned reference lasts only until a new style is added, since the vector may then move its
// elements. Use it at once, or ask again with the same style, which adds nothing.
ImportRowDelegate::Measure& ImportRowDelegate::measureOf(const TextStyle& style) const {
  // The colour does not change a text's size.
  const auto sameSize = [&style](const Measure& measure) {
    const TextStyle& kept = measure.style;
    return kept.family == style.family && kept.size == style.size && kept.weight == style.weight &&
           kept.letterSpacing == style.letterSpacing && kept.height == style.height;
  };
  if (const auto found = std::find_if(m_measures.begin(), m_measures.end(), sameSize); found != m_measures.end())
    return *found;
  m_measures.push_back({style, QFontMetricsF(style.font()), style.lineHeight()});
  return m_measures.back();
}

int ImportRowDelegate::linesOf(const TextStyle& style, const QString& text, double width, int maxLines) const {
  // An empty text still takes one line, so its cell does not collapse.
  if (maxLines == 1 || text.isEmpty()) return 1;
  // Shaping is the dear part of measuring: a text that fits at the widest
  // glyph's advance needs none.
  const QFontMetricsF& metrics = measureOf(style).metrics;
  // The product is the cheapest test and comes first; the real advance is taken only when it
  // fails.
  if (double(text.size()) * metrics.maxWidth() <= width || metrics.horizontalAdvance(text) <= width) return 1;
  const QSizeF size = core::ui::measureText(style, text, width, {.maxLines = maxLines});
  // Turns the laid-out height back into a count: 60 at a line height of 20 is 3 lines. Rounding
  // absorbs small fractions in the measured height.
  return std::max(1, int(std::lround(size.height() / measureOf(style).lineHeight)));
}

double ImportRowDelegate::heightOf(const AppTheme& theme, const ImportCellLook& cell, double width,
                                   bool asField) const {
  // A field has the same height whatever its text or width.
  if (asField) return m_fieldHeight;
  const TextStyle style = importCellStyle(theme, cell);
  // Rounded up so that the last line is not cut: two lines of 19.6 take 40.
  return std::ceil(measureOf(style).lineHeight * linesOf(style, cell.shownText(), width, cell.maxLines));
}

ImportRowGeometry ImportRowDelegate::geometry(const AppTheme& theme, const ImportRowLook& look, unsigned latched,
                                              double width) const {
  return m_wide ? wideGeometry(theme, look, latched, width) : narrowGeometry(theme, look, latched, width);
}

// The returned cells point into `look`, so the caller must keep it alive for as long as it uses
// the geometry.
ImportRowGeometry ImportRowDelegate::wideGeometry(const AppTheme& theme, const ImportRowLook& look, unsigned latched,
                                                  double width) const {
  const std::vector<double> columns = columnsIn(m_widths, width);
  // A cell without a column gets zero width instead of reading past the end.
  const auto columnWidth = [&columns](std::size_t i) { return i < columns.size() ? columns[i] : 0.0; };
  ImportRowGeometry geometry;
  std::vector<const ImportCellLook*> cells{&look.primary};
  for (const ImportCellLook& cell : look.others) cells.push_back(&cell);
  std::vector<double> heights;
  // Column 0 is the icon's, hence cell i sits in column i + 1.
  for (std::size_t i = 0; i < cells.size(); ++i)
    heights.push_back(heightOf(theme, *cells[i], columnWidth(i + 1), shownAsField(*cells[i], latched)));
  double issueHeight = 0;
  if (look.issueLine) {
    const TextStyle style = issueStyle(theme);
    issueHeight = std::ceil(measureOf(style).lineHeight * linesOf(style, *look.issueLine, columnWidth(1), 4));
  }
  // The issue line counts as part of the primary cell, so the two are centred as one block: 20 + 4
  // + 18 = 42.
  const double primaryBlock = heights[0] + (look.issueLine ? kIssueSpace + issueHeight : 0);
  double inner = std::max(kImportStatusIconSize, primaryBlock);
  for (std::size_t i = 1; i < heights.size(); ++i) inner = std::max(inner, heights[i]);

  double x = 0;
  geometry.icon =
      QRectF(x, kWideSpace + (inner - kImportStatusIconSize) / 2, kImportStatusIconSize, kImportStatusIconSize);
  x += columnWidth(0) + kGap;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const double block = i == 0 ? primaryBlock : heights[i];
    // Each cell is centred against the tallest block. Beside a primary block of 42, a cell 20 high
    // starts at 8 + 11 = 19, and the row comes to 8 + 42 + 8 + 1 = 59.
    const double top = kWideSpace + (inner - block) / 2;
    geometry.cells.push_back(
        {cells[i], QRectF(x, top, columnWidth(i + 1), heights[i]), shownAsField(*cells[i], latched)});
    if (i == 0 && look.issueLine)
      geometry.issue = QRectF(x, top + heights[0] + kIssueSpace, columnWidth(1), issueHeight);
    x += columnWidth(i + 1) + kGap;
  }
  double bottom = kWideSpace + inner;
  // The panel starts at the primary cell's left edge and pushes the row's bottom down.
  if (look.choice) bottom = placeChoice(geometry, theme, *look.choice, columnWidth(0) + kGap, bottom, width);
  geometry.height = int(std::ceil(bottom + kWideSpace + kRule));
  return geometry;
}

ImportRowGeometry ImportRowDelegate::narrowGeometry(const AppTheme& theme, const ImportRowLook& look, unsigned latched,
                                                    double width) const {
  ImportRowGeometry geometry;
  const double lineWidth = std::max(0.0, width - kNarrowIndent);
  double trailingWidth = 0;
  double trailingHeight = 0;
  if (look.trailing) {
    const TextStyle style = importCellStyle(theme, *look.trailing);
    // The trailing text takes at most half the row: at width 400 a text of 250 is held to 200,
    // leaving the primary cell 400 - 28 - 200 - 10 = 162.
    trailingWidth =
        std::min(std::ceil(measureOf(style).metrics.horizontalAdvance(look.trailing->shownText())), width / 2);
    trailingHeight = heightOf(theme, *look.trailing, trailingWidth, false);
  }
  const double primaryWidth = std::max(0.0, lineWidth - (look.trailing ? trailingWidth + kNarrowGap : 0));
  const bool primaryField = shownAsField(look.primary, latched);
  const double primaryHeight = heightOf(theme, look.primary, primaryWidth, primaryField);
  // The icon and the trailing view sit on the primary cell's first line.
  const double firstLine =
      primaryField ? primaryHeight : std::ceil(measureOf(importCellStyle(theme, look.primary)).lineHeight);
  const double top = kNarrowSpace;
  // An icon taller than the line starts at the line's top instead of rising into the space above.
  geometry.icon = QRectF(0, top + std::max(0.0, (firstLine - kImportStatusIconSize) / 2), kImportStatusIconSize,
                         kImportStatusIconSize);
  geometry.cells.push_back({&look.primary, QRectF(kNarrowIndent, top, primaryWidth, primaryHeight), primaryField});
  if (look.trailing) {
    geometry.cells.push_back({&*look.trailing,
                              QRectF(width - trailingWidth, top + std::max(0.0, (firstLine - trailingHeight) / 2),
                                     trailingWidth, trailingHeight),
                              false});
  }
  // The next line starts below the lowest of the three, so a tall trailing text cannot overlap it.
  double y = top + std::max({kImportStatusIconSize, primaryHeight, trailingHeight});
  for (const ImportCellLook& cell : look.secondary) {
    const bool field = shownAsField(cell, latched);
    const double height = heightOf(theme, cell, lineWidth, field);
    y += kLineSpace;
    geometry.cells.push_back({&cell, QRectF(kNarrowIndent, y, lineWidth, height), field});
    y += height;
  }
  if (look.issueLine) {
    const TextStyle style = issueStyle(theme);
    const double height = std::ceil(measureOf(style).lineHeight * linesOf(style, *look.issueLine, lineWidth, 4));
    y += kLineSpace;
    geometry.issue = QRectF(kNarrowIndent, y, lineWidth, height);
    y += height;
  }
  if (look.choice) y = placeChoice(geometry, theme, *look.choice, kNarrowIndent, y, width);
  geometry.height = int(std::ceil(y + kNarrowSpace + kRule));
  return geometry;
}

// The panel from `left` to the row's end, under `top`: its text, then the
// pills in one line; returns the panel's bottom.
double ImportRowDelegate::placeChoice(ImportRowGeometry& geometry, const AppTheme& theme,
                                      const ImportChoiceLook& choice, double left, double top, double width) const {
  const double panelWidth = std::max(0.0, width - left);
  const double innerWidth = std::max(0.0, panelWidth - 2 * kChoicePadding);
  const TextStyle style = choiceTextStyle(theme);
  // The limit of 3 lines is repeated in paintChoice(), and the two must match.
  const double textHeight = std::ceil(measureOf(style).lineHeight * linesOf(style, choice.text, innerWidth, 3));
  const double panelTop = top + kChoiceSpace;
  geometry.choiceText = QRectF(left + kChoicePadding, panelTop + kChoicePadding, innerWidth, textHeight);
  // Measured in the chosen pill's heavier weight: a pill keeps its width
  // whichever option is chosen, and its label is never cut.
  const TextStyle pill = core::ui::choicePillLabelStyle(true, theme);
  double x = left + kChoicePadding;
  const double pillTop = panelTop + kChoicePadding + textHeight + kChoiceGap;
  for (const QString& option : choice.options) {
    const double pillWidth = std::ceil(core::ui::measureText(pill, option).width() + 2 * kChoicePillPadding);
    geometry.choiceOptions.push_back(QRectF(x, pillTop, pillWidth, kChoicePillHeight));
    x += pillWidth + kChoiceGap;
  }
  // With a text 20 high the panel is 12 + 20 + 8 + 32 + 12 = 84 high, and the row grows by 92 with
  // the space above it.
  const double bottom = pillTop + kChoicePillHeight + kChoicePadding;
  geometry.choice = QRectF(left, panelTop, panelWidth, bottom - panelTop);
  return bottom;
}

bool ImportRowDelegate::hasEditor(const QModelIndex& index) const {
  // Works only when the delegate's parent is the view itself; with any other parent the answer is
  // no and the fields and pills are painted.
  const auto* view = qobject_cast<const QAbstractItemView*>(parent());
  return view && view->indexWidget(index);
}

void ImportRowDelegate::paintRow(QPainter& painter, const Row& row) const {
  const unsigned latched = latchedFields(row.index);
  // Kept in a local for the whole method because the geometry's cells point into it.
  const ImportRowLook look = lookAt(row.index, latched);
  const ImportRowGeometry geometry = this->geometry(row.theme, look, latched, row.rect.width());
  // An open editor draws the fields; before it opens they are painted alike.
  const bool editorShown = hasEditor(row.index);
  const QPointF origin = row.rect.topLeft();
  paintImportStatusIcon(painter, geometry.icon.translated(origin), row.theme, look.status);
  for (const ImportRowGeometry::Placed& placed : geometry.cells) {
    const QRectF rect = placed.rect.translated(origin);
    if (placed.asField) {
      if (!editorShown) paintField(painter, rect, row.theme, *placed.cell);
      continue;
    }
    core::ui::paintText(painter, rect, importCellStyle(row.theme, *placed.cell), placed.cell->shownText(),
                        {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = placed.cell->maxLines});
  }
  if (geometry.issue) {
    core::ui::paintText(painter, geometry.issue->translated(origin), issueStyle(row.theme), *look.issueLine,
                        {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 4});
  }
  if (geometry.choice) paintChoice(painter, geometry, origin, row.theme, *look.choice, editorShown);
}

// A lightly tinted panel with its text; the pills too until the editor's
// own pills cover them.
void ImportRowDelegate::paintChoice(QPainter& painter, const ImportRowGeometry& geometry, const QPointF& origin,
                                    const AppTheme& theme, const ImportChoiceLook& choice, bool editorShown) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(core::ui::withOpacity(theme.pav.accent, 0.08));
  painter.drawRoundedRect(geometry.choice->translated(origin), kChoiceRadius, kChoiceRadius);
  painter.restore();
  core::ui::paintText(painter, geometry.choiceText->translated(origin), choiceTextStyle(theme), choice.text,
                      {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 3});
  if (editorShown) return;
  for (std::size_t i = 0; i < geometry.choiceOptions.size(); ++i) {
    // A chosen index that matches no option, such as -1, leaves all pills unchosen.
    const bool chosen = int(i) == choice.chosen;
    const core::ui::PillColors colors = core::ui::choicePillColors(chosen, core::ui::PavPillTier::inverse, theme);
    const QRectF rect = geometry.choiceOptions[i].translated(origin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colors.border ? QPen(colors.border->color, colors.border->width) : QPen(Qt::NoPen));
    painter.setBrush(colors.background ? QBrush(*colors.background) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    painter.restore();
    core::ui::paintText(painter, rect, core::ui::choicePillLabelStyle(chosen, theme), choice.options[qsizetype(i)],
                        {.alignment = Qt::AlignCenter, .maxLines = 1});
  }
}

// Does nothing, so a flow without choices need not override it.
void ImportRowDelegate::choose(const QModelIndex&, int) const {}

bool ImportRowDelegate::needsEditor(const QModelIndex& index) const {
  const unsigned latched = latchedFields(index);
  // A latch settles the matter without building the row's look.
  return latched != 0 || lookAt(index, latched).choice.has_value();
}

QWidget* ImportRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  // A persistent index follows its row when others are inserted or removed and turns invalid when
  // the row itself goes, so a late edit neither reaches the wrong row nor a missing one. The
  // callbacks hold a bare pointer to the delegate, which must therefore outlive their use.
  const QPersistentModelIndex row(index);
  return new ImportRowEditor(
      [this, row](int field, const QString& text) {
        if (row.isValid()) edit(row, field, text);
      },
      [this, row](int option) {
        if (row.isValid()) choose(row, option);
      },
      parent);
}

void ImportRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  placeFields(static_cast<ImportRowEditor*>(editor), index);
}

void ImportRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
  // The size is set first because placeFields() lays the row out at the editor's own width.
  editor->setGeometry(option.rect);
  placeFields(static_cast<ImportRowEditor*>(editor), index);
}

void ImportRowDelegate::placeFields(ImportRowEditor* editor, const QModelIndex& index) const {
  const unsigned latched = latchedFields(index);
  const ImportRowLook look = lookAt(index, latched);
  // The editor covers the row from its top left corner, so rectangles in the row's coordinates
  // serve as the editor's without shifting. At the same width the fields land where paintRow()
  // puts them, up to rounding to whole pixels.
  const ImportRowGeometry geometry = this->geometry(core::themeOf(editor), look, latched, editor->width());
  std::vector<ImportRowEditor::Field> fields;
  for (const ImportRowGeometry::Placed& placed : geometry.cells) {
    if (!placed.asField) continue;
    const ImportCellLook& cell = *placed.cell;
    fields.push_back({.field = cell.field,
                      .text = cell.text,
                      .hint = cell.hint,
                      .flagged = cell.flagged,
                      .keyboardType = cell.keyboardType,
                      .rect = placed.rect.toRect()});
  }
  editor->setFields(fields);
  std::vector<ImportRowEditor::Option> options;
  if (look.choice) {
    for (std::size_t i = 0; i < geometry.choiceOptions.size(); ++i) {
      options.push_back({.label = look.choice->options[qsizetype(i)],
                         .chosen = int(i) == look.choice->chosen,
                         .rect = geometry.choiceOptions[i].toRect()});
    }
  }
  // Handed over even when empty, so the editor also learns that a row no longer has a choice.
  editor->setOptions(options);
}

}  // namespace qv::importing
