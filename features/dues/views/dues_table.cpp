/*
 * Shows dues entries as painted rows under a fixed header. setEntries keeps the full entries with
 * their actions and gives the model reduced lines in the same order, so a row number from the list
 * indexes both. The delegate paints a line from the model, while activate goes back to the entry
 * for its action. Header and delegate take their widths and gap from the same constants, which
 * keeps the headings over their columns.
 */
#include "features/dues/views/dues_table.h"

#include <QBoxLayout>
#include <QPainter>
#include <array>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/lists/pav_list_delegate.h"
#include "core/ui/lists/pav_list_view.h"
#include "core/ui/lists/record_list_model.h"
#include "features/dues/views/request_share_card.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;

// Widths of the amount, status and method columns, in that order; the title gets what is left.
constexpr std::array<double, 3> kFixedColumns{130, 170, 100};
constexpr double kColumnGap = 16;
constexpr int kLineHeight = 52;

// Lines with these statuses are painted with a muted title and a fainter amount.
bool isQuietLine(DuesStatus status) { return status == DuesStatus::notSent || status == DuesStatus::paid; }

class DuesTableDelegate : public ui::PavListDelegate {
 public:
  DuesTableDelegate() : PavListDelegate({.bottomRule = true, .sidePadding = 0}) {}

 protected:
  void paintRow(QPainter& painter, const Row& row) const override {
    const DuesTableLine& line = ui::recordAt<DuesTableLine>(row.index);
    const core::AppTheme& theme = row.theme;
    const bool quiet = isQuietLine(line.status);
    double right = row.rect.right();
    std::array<QRectF, 4> cells;
    // Columns are placed from the right edge inwards. With a row from 0 to 800, method gets 700 to
    // 800, status 514 to 684, amount 368 to 498, and the title ends at 352.
    for (int i = 2; i >= 0; --i) {
      const double width = kFixedColumns[size_t(i)];
      cells[size_t(i) + 1] = QRectF(right - width, row.rect.top(), width, row.rect.height());
      right -= width + kColumnGap;
    }
    // The fixed columns and their gaps take 448 pixels; in a narrower row the title width would
    // turn negative, so it stops at 0.
    cells[0] = QRectF(row.rect.left(), row.rect.top(), std::max(0.0, right - row.rect.left()), row.rect.height());
    const ui::TextLayoutOptions oneLine{.alignment = Qt::AlignLeft | Qt::AlignVCenter, .maxLines = 1, .elide = true};
    ui::paintText(painter, cells[0],
                  theme.text.bodyLarge.withSize(15).withColor(quiet ? theme.pav.muted : theme.scheme.onSurface),
                  line.title, oneLine);
    ui::paintText(painter, cells[1],
                  core::monoTextStyle(theme.pav, 13.5, {.color = quiet ? theme.pav.faint : theme.pav.muted}),
                  line.amount, oneLine);
    ui::paintText(
        painter, cells[2],
        core::eyebrowTextStyle(theme.pav, 11, {.color = duesStatusColor(line.status, theme), .spacingFactor = 0.1}),
        line.statusLabel, oneLine);
    ui::paintText(painter, cells[3], theme.text.bodyMedium.withColor(theme.pav.faint), line.method,
                  {.alignment = Qt::AlignRight | Qt::AlignVCenter, .maxLines = 2, .elide = true});
  }
  int rowHeight(const core::AppTheme&, const QModelIndex&, int) const override { return kLineHeight; }
};

}  // namespace

DuesTableLine duesTableLine(const DuesTableEntry& entry) {
  // A std::function can't be compared with another, so the line carries just whether there is an
  // action. That keeps its defaulted operator== usable.
  return {.key = entry.key,
          .title = entry.title,
          .amount = entry.amount,
          .status = entry.status,
          .statusLabel = entry.statusLabel,
          .method = entry.method ? paymentMethodLabel(*entry.method) : QStringLiteral("-"),
          .tappable = static_cast<bool>(entry.action)};
}

DuesTable::DuesTable(std::vector<DuesTableEntry> entries, const QString& firstHeading, const QStringList& headings,
                     QWidget* parent)
    : QWidget(parent),
      m_model(new ui::RecordListModel<DuesTableLine>(
          [](const DuesTableLine& line) { return line.key; },
          [](const DuesTableLine& line) { return ui::ListRow{.title = line.title}; })),
      m_list(new ui::PavListView(m_model, new DuesTableDelegate)) {
  setObjectName(QStringLiteral("dues_table"));
  m_list->setObjectName(QStringLiteral("dues_table_list"));
  QStringList labels{firstHeading.toUpper()};
  for (const QString& heading : headings) labels << heading.toUpper();
  // The four widths pair up with the first heading and three more from the caller. Column 3 is
  // right-aligned to match how the delegate paints the method.
  auto* header = new ui::SortableHeaderRow(labels, {std::nullopt, kFixedColumns[0], kFixedColumns[1], kFixedColumns[2]},
                                           {.rightAligned = {3}, .gap = kColumnGap});
  connect(m_list, &ui::PavListView::rowActivated, this, [this](int row) { activate(row); });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header);
  column->addWidget(m_list, 1);
  setEntries(std::move(entries));
}

void DuesTable::setEntries(std::vector<DuesTableEntry> entries) {
  // Replaced before the model, so that a row of the new list already finds its entry here.
  m_entries = std::move(entries);
  std::vector<DuesTableLine> lines;
  lines.reserve(m_entries.size());
  for (const DuesTableEntry& entry : m_entries) lines.push_back(duesTableLine(entry));
  m_model->setRecords(std::move(lines));
}

const std::vector<DuesTableLine>& DuesTable::lines() const { return m_model->records(); }

void DuesTable::activate(int row) {
  // The sign is tested first, since a negative row cast to size_t would become a huge index.
  if (row < 0 || size_t(row) >= m_entries.size()) return;
  // The copy keeps the function alive while it runs: an action that calls setEntries would
  // otherwise destroy itself midway. An entry without an action does nothing.
  if (const std::function<void()> action = m_entries[size_t(row)].action) action();
}

}  // namespace qv::dues
