/*
 * Lays a lineup out as positioned marks on landscape pages and names the PDF file. bodyBlocks
 * turns the title and each group into a flat list of blocks, with marks measured from the block's
 * own top. layOutLineupPdf stacks the blocks down the page, shifts their marks into place and
 * opens a new page when one does not fit. Footers go on last because they state the page count.
 * The template is reached through a pointer in LineupPrint, which must be set.
 */
#include "features/schedule/print/lineup_pdf.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/formatting/date_format.h"

namespace qv::schedule {

namespace {

using pdf::Box;
using pdf::Mark;
using pdf::Rule;
using pdf::Text;

constexpr double kPageWidth = 792;
constexpr double kPageHeight = 612;
constexpr double kMargin = 72;  // one inch on every side
// 792 - 144 = 648 points, shared by the title, the rows and the footer.
constexpr double kContentWidth = kPageWidth - 2 * kMargin;
constexpr double kCellHeight = 34;
constexpr double kCellGap = 10;
constexpr double kRowSpacing = 8;
constexpr double kFooterSize = 8;
constexpr double kFooterGap = 8;
// A list unit's cells: two columns share the width, one centred column
// keeps its own width.
constexpr double kTwoColumnCellWidth = (kContentWidth - kCellGap) / 2;
constexpr double kOneColumnCellWidth = 371.2;
constexpr double kLineFactor = 1.2;  // a line's height over its font size
constexpr double kAscentFactor = 0.78;

constexpr std::uint32_t kDark = 0xFF212121;
constexpr std::uint32_t kMid = 0xFF757575;
constexpr std::uint32_t kLight = 0xFF9E9E9E;
constexpr std::uint32_t kRuleGrey = 0xFFBDBDBD;

// A run of the body that never breaks across pages, drawn from its top.
struct Block {
  // Distance to the next block's top, so it includes any gap wanted below the marks.
  double height = 0;
  std::vector<Mark> marks;  // relative to the block's top at y = 0
};

// Callers give the top of the line while Text takes a baseline: size 9 at top 0 has its baseline
// at 7.02. Callers that measure or shorten a text must pass it through pdfSafeText first, so that
// the width they use is that of the text drawn.
Text textAt(const QString& text, double x, double top, double size, bool bold, std::uint32_t color) {
  return Text{pdf::pdfSafeText(text), QPointF(x, top + size * kAscentFactor), size, bold, color};
}

double lineHeight(double size) { return size * kLineFactor; }

QString nameOn(const LineupPrint& print, const QString& key) {
  const auto placed = print.assignments.find(key);
  if (placed == print.assignments.end()) return {};
  const auto name = print.names.find(placed->second);
  return name == print.names.end() ? QStringLiteral("Unnamed") : name->second;
}

bool holdsPlayer(const LineupPrint& print, const QString& key) { return print.assignments.contains(key); }

// Draws one slot at the block's top: a 30-point label strip, a dividing rule and the name. Without
// a name the slot is open, so it gets a thinner, lighter border and ends after the rule.
void addCell(std::vector<Mark>& marks, double x, double width, const QString& label,
             const std::optional<QString>& name) {
  const bool placed = name.has_value();
  marks.push_back(Box{QRectF(x, 0, width, kCellHeight), 5, placed ? 1.1 : 0.8, placed ? kDark : kLight});
  const QString safeLabel = pdf::pdfSafeText(label);
  const double labelX = x + (30 - pdf::textWidth(safeLabel, 9, true)) / 2;
  marks.push_back(textAt(safeLabel, labelX, (kCellHeight - lineHeight(9)) / 2, 9, true, kDark));
  marks.push_back(Rule{QLineF(x + 30, 0, x + 30, kCellHeight), 0.6, kRuleGrey});
  if (!placed) return;
  // The name gets what is left after the strip, 8 points before it and 6 after it: a 196-point
  // cell has room for 152 at size 12, a 154.5-point cell for 110.5 at size 10.
  const double size = width >= 170 ? 12 : 10;
  const double room = std::max(0.0, width - 30 - 8 - 6);
  const QString shown = pdf::elided(pdf::pdfSafeText(*name), size, false, room);
  marks.push_back(textAt(shown, x + 38, (kCellHeight - lineHeight(size)) / 2, size, false, kDark));
}

// Keeps an open slot (nullopt) apart from a placed player without a name ("Unnamed"), as addCell
// draws the two differently.
std::optional<QString> cellName(const LineupPrint& print, const QString& key) {
  if (!holdsPlayer(print, key)) return std::nullopt;
  return nameOn(print, key);
}

// 34 for the cell plus 8 of spacing, so a row takes 42 points.
Block cellRowBlock() { return Block{kCellHeight + kRowSpacing, {}}; }

// A list unit: one centred column up to five slots, else two columns.
void listUnit(std::vector<Block>& blocks, const LineupPrint& print, const LineupGroup& group, const LineupUnit& unit) {
  const int n = static_cast<int>(unit.slotList.size());
  const auto cellFor = [&](Block& block, int index, double x, double width) {
    const LineupSlot& slot = unit.slotList[index];
    addCell(block.marks, x, width, slot.shortLabel, cellName(print, lineupSlotKey(group.id, unit.id, slot.id)));
  };
  if (n > 5) {
    // Rounded up so the left column takes the odd slot. The list reads down the columns: nine
    // slots give five rows, the first holding slots 0 and 5.
    const int firstColumn = (n + 1) / 2;
    for (int row = 0; row < firstColumn; ++row) {
      Block block = cellRowBlock();
      cellFor(block, row, kMargin, kTwoColumnCellWidth);
      // With an odd count the last row has no right cell: for nine slots, row 4 would need slot 9.
      if (row + firstColumn < n) {
        cellFor(block, row + firstColumn, kMargin + kContentWidth - kTwoColumnCellWidth, kTwoColumnCellWidth);
      }
      blocks.push_back(std::move(block));
    }
    return;
  }
  for (int row = 0; row < n; ++row) {
    Block block = cellRowBlock();
    cellFor(block, row, kMargin + (kContentWidth - kOneColumnCellWidth) / 2, kOneColumnCellWidth);
    blocks.push_back(std::move(block));
  }
}

// A centred line of cells 10 apart.
void centredCells(Block& block, const std::vector<std::pair<QString, std::optional<QString>>>& cells, double width,
                  double leadWidth = 0) {
  const int count = static_cast<int>(cells.size());
  // The lead and its gap count in the total, so lead and cells are centred together. Three
  // 196-point cells with a 30-point lead take 40 + 588 + 20 = 648, and the first cell starts at
  // 112.
  const double lead = leadWidth > 0 ? leadWidth + kCellGap : 0;
  const double total = lead + count * width + std::max(0, count - 1) * kCellGap;
  double x = kMargin + (kContentWidth - total) / 2 + lead;
  for (const auto& [label, name] : cells) {
    addCell(block.marks, x, width, label, name);
    x += width + kCellGap;
  }
}

// Turns the slots' coordinates into printed rows, smallest y first and smallest x first within a
// row. Only order and grouping survive: rows are evenly spaced and centred, whatever the distances
// were.
void formationRows(std::vector<Block>& blocks, const LineupPrint& print, const LineupGroup& group,
                   const LineupUnit& unit) {
  std::vector<const LineupSlot*> byHeight;
  for (const LineupSlot& slot : unit.slotList) byHeight.push_back(&slot);
  std::stable_sort(byHeight.begin(), byHeight.end(), [](const auto* a, const auto* b) { return a->y < b->y; });
  std::vector<std::vector<const LineupSlot*>> rows;
  for (const LineupSlot* slot : byHeight) {
    // Compared with the row's first slot, not the one before, so a row cannot creep downwards: y
    // values 0.10 and 0.14 share a row, but 0.18 starts a new one. This relies on the sort by y
    // above.
    if (rows.empty() || std::abs(slot->y - rows.back().front()->y) >= 0.05) rows.emplace_back();
    rows.back().push_back(slot);
  }
  std::size_t widest = 1;
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(), [](const auto* a, const auto* b) { return a->x < b->x; });
    widest = std::max(widest, row.size());
  }
  // The widest row sets the width for all, so cells match from row to row: four slots give (648 -
  // 30) / 4 = 154.5.
  const double width = pdfCellWidth(kContentWidth, static_cast<int>(widest));
  for (const auto& row : rows) {
    std::vector<std::pair<QString, std::optional<QString>>> cells;
    for (const LineupSlot* slot : row) {
      cells.emplace_back(slot->shortLabel, cellName(print, lineupSlotKey(group.id, unit.id, slot->id)));
    }
    Block block = cellRowBlock();
    centredCells(block, cells, width);
    blocks.push_back(std::move(block));
  }
}

// True when two or more units list the same slot ids in the same order, so that they line up as a
// table. A lone unit gives false and is laid out by its coordinates.
bool hasUniformUnits(const LineupGroup& group) {
  if (group.units.size() < 2) return false;
  const auto idsOf = [](const LineupUnit& unit) {
    QStringList ids;
    for (const LineupSlot& slot : unit.slotList) ids << slot.id;
    return ids.join(QLatin1Char(','));
  };
  const QString first = idsOf(group.units.front());
  return std::all_of(group.units.begin(), group.units.end(),
                     [&](const LineupUnit& unit) { return idsOf(unit) == first; });
}

// One row per unit, led by its short name; a one-slot unit's cell carries
// the unit's short name ("G", "G2").
void unitTable(std::vector<Block>& blocks, const LineupPrint& print, const LineupGroup& group) {
  // bodyBlocks calls this only after hasUniformUnits, so there is a first unit and its slot count
  // holds for the others.
  const int perUnit = static_cast<int>(group.units.front().slotList.size());
  // The lead and its gap come off first: three cells get (608 - 20) / 3 = 196, a single one the
  // cap of 232.
  const double width = pdfCellWidth(kContentWidth - 30 - kCellGap, perUnit);
  for (const LineupUnit& unit : group.units) {
    std::vector<std::pair<QString, std::optional<QString>>> cells;
    for (const LineupSlot& slot : unit.slotList) {
      const QString label = unit.slotList.size() == 1 ? unit.shortName : slot.shortLabel;
      cells.emplace_back(label, cellName(print, lineupSlotKey(group.id, unit.id, slot.id)));
    }
    Block block = cellRowBlock();
    centredCells(block, cells, width, 30);
    const int count = static_cast<int>(cells.size());
    // Repeats the sum in centredCells to find where its lead begins, so the two must change
    // together. A lone 232-point cell gives a total of 272: the short name starts at 260 and the
    // cell at 300.
    const double total = 30 + kCellGap + count * width + std::max(0, count - 1) * kCellGap;
    const double leadX = kMargin + (kContentWidth - total) / 2;
    block.marks.push_back(textAt(unit.shortName, leadX, (kCellHeight - lineHeight(9)) / 2, 9, true, kMid));
    blocks.push_back(std::move(block));
  }
}

// Sets team and title on the left, date, time and location on the right. The right column is
// measured first, up to half the width, because the left gets what remains.
Block titleBlock(const LineupPrint& print) {
  Block block;
  const QString date = core::formatWeekdayMonthDay(print.event.startTime);
  const QString time = core::formatTimeOfDay(print.event.startTime);
  const QString location = print.event.location.value_or(QString()).trimmed();
  constexpr double kLocationWidth = 220;
  double right = std::max(pdf::textWidth(date, 16, true), pdf::textWidth(time, 12, false));
  const QStringList locationLines =
      location.isEmpty() ? QStringList() : pdf::wrapped(pdf::pdfSafeText(location), 10, false, kLocationWidth);
  for (const QString& line : locationLines) right = std::max(right, pdf::textWidth(line, 10, false));
  right = std::min(right, kContentWidth / 2);
  const double rightEdge = kMargin + kContentWidth;
  const double leftWidth = std::max(0.0, kContentWidth - 20 - right);

  block.marks.push_back(
      textAt(pdf::elided(pdf::pdfSafeText(print.teamName.toUpper()), 9, true, leftWidth), kMargin, 0, 9, true, kMid));
  const QString title = print.lineupTemplate->title + QStringLiteral(": ") + print.event.title;
  const double titleTop = lineHeight(9) + 3;
  block.marks.push_back(
      textAt(pdf::elided(pdf::pdfSafeText(title), 22, true, leftWidth), kMargin, titleTop, 22, true, kDark));
  const double leftHeight = titleTop + lineHeight(22);

  double y = 0;
  // Each call moves y down one line, so the order of the calls is the order on the page. The text
  // is shortened before it is measured, or its end would miss the right edge.
  const auto rightAligned = [&](const QString& text, double size, bool bold, std::uint32_t color) {
    const QString safe = pdf::elided(pdf::pdfSafeText(text), size, bold, right);
    block.marks.push_back(textAt(safe, rightEdge - pdf::textWidth(safe, size, bold), y, size, bold, color));
    y += lineHeight(size);
  };
  rightAligned(date, 16, true, kDark);
  rightAligned(time, 12, false, kDark);
  for (const QString& line : locationLines) rightAligned(line, 10, false, kMid);
  // The taller column decides where the rule goes. With one location line the left is 40.2 high
  // and the right 45.6, so the rule sits at 53.6 and the block ends at 67.6.
  block.height = std::max(leftHeight, y) + 8;
  block.marks.push_back(Rule{QLineF(kMargin, block.height, rightEdge, block.height), 1.2, kDark});
  block.height += 14;
  return block;
}

Block groupHeading(const LineupGroup& group) {
  Block block{2 + lineHeight(9) + 6, {}};
  const QString title = pdf::pdfSafeText(group.title.toUpper());
  block.marks.push_back(textAt(title, kMargin, 2, 9, true, kMid));
  if (group.formationCaption) {
    const double x = kMargin + pdf::textWidth(title, 9, true) + 8;
    block.marks.push_back(textAt(*group.formationCaption, x, 2, 9, false, kMid));
  }
  return block;
}

// A group's kind is tested first, so a list never becomes a table even when its units match. A
// heading appears only when there are several groups to tell apart.
std::vector<Block> bodyBlocks(const LineupPrint& print) {
  std::vector<Block> blocks{titleBlock(print)};
  const LineupTemplate& lineupTemplate = *print.lineupTemplate;
  for (const LineupGroup& group : lineupTemplate.groups) {
    if (lineupTemplate.groups.size() > 1) blocks.push_back(groupHeading(group));
    if (group.kind == LineupGroupKind::list) {
      for (const LineupUnit& unit : group.units) listUnit(blocks, print, group, unit);
    } else if (hasUniformUnits(group)) {
      unitTable(blocks, print, group);
    } else {
      for (const LineupUnit& unit : group.units) formationRows(blocks, print, group, unit);
    }
    // Spacing without marks, which is how layOutLineupPdf recognises it at a page break.
    blocks.push_back(Block{6, {}});
  }
  return blocks;
}

// Appends copies moved down by dy and leaves the block's own marks as they were. A mark holds one
// kind at a time, so at most one branch applies to it.
void shifted(std::vector<Mark>& into, const std::vector<Mark>& marks, double dy) {
  for (Mark mark : marks) {
    if (auto* text = std::get_if<Text>(&mark)) text->baseline.ry() += dy;
    if (auto* box = std::get_if<Box>(&mark)) box->rect.translate(0, dy);
    if (auto* rule = std::get_if<Rule>(&mark)) rule->line.translate(0, dy);
    into.push_back(std::move(mark));
  }
}

void addFooters(std::vector<pdf::Page>& pages, const LineupPrint& print) {
  const QString printed =
      print.teamName + QStringLiteral(" - printed ") + print.printedAt.toLocal().toString(QStringLiteral("M/d/yyyy"));
  const double top = kPageHeight - kMargin - lineHeight(kFooterSize);
  const int count = static_cast<int>(pages.size());
  for (int i = 0; i < count; ++i) {
    // Cut to half the width, which keeps a long team name clear of the page number on the right.
    pages[i].marks.push_back(textAt(pdf::elided(pdf::pdfSafeText(printed), kFooterSize, false, kContentWidth / 2),
                                    kMargin, top, kFooterSize, false, kMid));
    if (count < 2) continue;
    const QString page = QStringLiteral("Page %1 of %2").arg(i + 1).arg(count);
    pages[i].marks.push_back(textAt(page, kMargin + kContentWidth - pdf::textWidth(page, kFooterSize, false), top,
                                    kFooterSize, false, kMid));
  }
}

}  // namespace

// The cap keeps short rows from stretching: 608 points hold three cells of 196, while a cell alone
// gets 232 and not 608.
double pdfCellWidth(double available, int count) {
  const int cells = std::max(1, count);
  return std::min(232.0, (available - (cells - 1) * kCellGap) / cells);
}

pdf::Document layOutLineupPdf(const LineupPrint& print) {
  pdf::Document document{print.lineupTemplate->title + QStringLiteral(" - ") + print.event.title,
                         print.teamName,
                         QSizeF(kPageWidth, kPageHeight),
                         {}};
  // Blocks may reach down to 612 - 72 - 9.6 - 8 = 522.4, which leaves 450.4 points a page.
  const double bottom = kPageHeight - kMargin - lineHeight(kFooterSize) - kFooterGap;
  document.pages.emplace_back();
  double y = kMargin;
  for (const Block& block : bodyBlocks(print)) {
    // A block taller than a page is still placed at the top of one; without this test a blank page
    // would come before it.
    const bool pageHasBody = y > kMargin;
    if (y + block.height > bottom && pageHasBody) {
      document.pages.emplace_back();
      y = kMargin;
      if (block.marks.empty()) continue;  // no spacing at the top of a page
    }
    shifted(document.pages.back().marks, block.marks, y);
    y += block.height;
  }
  addFooters(document.pages, print);
  return document;
}

QByteArray lineupPdfBytes(const LineupPrint& print) { return pdf::writePdf(layOutLineupPdf(print)); }

QString lineupPdfFileName(const LineupTemplate& lineupTemplate, const TeamEvent& event) {
  static const QRegularExpression notSlug(QStringLiteral("[^a-z0-9]+"));
  // Lower case comes first, since the pattern keeps only a-z and 0-9. Each run of other characters
  // becomes one dash, so the result may start or end with a dash, which the loops remove.
  QString slug = event.title.toLower().replace(notSlug, QStringLiteral("-"));
  while (slug.startsWith(QLatin1Char('-'))) slug.remove(0, 1);
  while (slug.endsWith(QLatin1Char('-'))) slug.chop(1);
  if (slug.isEmpty()) slug = QStringLiteral("game");
  QString title = lineupTemplate.title.toLower().replace(notSlug, QStringLiteral("-"));
  const QString date = event.startTime.localDate().toString(Qt::ISODate);
  return title + QLatin1Char('-') + slug + QLatin1Char('-') + date + QStringLiteral(".pdf");
}

}  // namespace qv::schedule
