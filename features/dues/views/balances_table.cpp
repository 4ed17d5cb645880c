/*
 * Shows every member's balance as a table row and reports which member was activated.
 * balanceTableLine turns a member into ready-made strings and a status, the model holds these
 * lines, and the delegate paints them without going back to the ledger types. The header and the
 * delegate share the column widths and the gap, so a change to one constant moves both. Activation
 * comes back as a row number, which is looked up in the members kept beside the model; the two
 * must therefore keep the same order.
 */
#include "features/dues/views/balances_table.h"

#include <QBoxLayout>
#include <QPainter>
#include <array>

#include "core/formatting/money_format.h"
#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/lists/pav_list_delegate.h"
#include "core/ui/lists/pav_list_view.h"
#include "core/ui/lists/record_list_model.h"
#include "features/dues/state/dues_texts.h"
#include "features/dues/views/member_rows.h"
#include "features/dues/views/request_share_card.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;
using core::formatCents;

// Billed, Paid, Owes and Status after the name's free width.
constexpr std::array<double, 4> kBalanceColumns{76, 76, 84, 150};
// Used by the header and by the painted rows; the columns line up only while both take it from
// here.
constexpr double kBalanceColumnGap = 16;
constexpr double kBalanceIconSize = 19;
constexpr double kBalanceIconGap = 10;
constexpr int kBalanceLineHeight = 60;

// Members with nothing to chase, whose names are painted muted so that the others stand out.
bool isQuietBalance(DuesStatus status) { return status == DuesStatus::paid || status == DuesStatus::notSent; }

// Paints one line as five cells: name with status icon, billed, paid, owes and status.
class BalancesTableDelegate : public ui::PavListDelegate {
 public:
  BalancesTableDelegate() : PavListDelegate({.bottomRule = true, .sidePadding = 0}) {}

 protected:
  void paintRow(QPainter& painter, const Row& row) const override {
    const BalanceTableLine& line = ui::recordAt<BalanceTableLine>(row.index);
    const core::AppTheme& theme = row.theme;
    const QColor statusColor = duesStatusColor(line.status, theme);
    double right = row.rect.right();
    std::array<QRectF, 5> cells;
    // Places the fixed columns from the right edge inwards and leaves the rest to the name. With
    // the right edge at 800, Status spans 650 to 800, Owes 550 to 634, Paid 458 to 534 and Billed
    // 366 to 442, so the name ends at 350. The index is a signed int because the loop ends by
    // going below zero.
    for (int i = int(kBalanceColumns.size()) - 1; i >= 0; --i) {
      const double width = kBalanceColumns[size_t(i)];
      cells[size_t(i) + 1] = QRectF(right - width, row.rect.top(), width, row.rect.height());
      right -= width + kBalanceColumnGap;
    }
    // On a row too narrow for the fixed columns the name's width stops at 0 instead of turning
    // negative.
    cells[0] = QRectF(row.rect.left(), row.rect.top(), std::max(0.0, right - row.rect.left()), row.rect.height());

    const QRectF icon(cells[0].left(), cells[0].center().y() - kBalanceIconSize / 2, kBalanceIconSize,
                      kBalanceIconSize);
    core::paintIcon(painter, icon, duesStatusIcon(line.status), statusColor, kBalanceIconSize);
    // The name starts 29 to the right of the cell's edge, past the 19 wide icon and its gap of 10.
    const QRectF name = cells[0].adjusted(kBalanceIconSize + kBalanceIconGap, 0, 0, 0);
    const ui::TextLayoutOptions twoLines{.alignment = Qt::AlignLeft | Qt::AlignVCenter, .maxLines = 2, .elide = true};
    const ui::TextLayoutOptions oneLine{.alignment = Qt::AlignLeft | Qt::AlignVCenter, .maxLines = 1, .elide = true};
    ui::paintText(painter, name,
                  theme.text.bodyLarge.withSize(15).withColor(isQuietBalance(line.status) ? theme.pav.muted
                                                                                          : theme.scheme.onSurface),
                  line.name, twoLines);
    const core::TextStyle money = core::monoTextStyle(theme.pav, 13.5, {.color = theme.pav.muted});
    ui::paintText(painter, cells[1], money, line.billed, oneLine);
    ui::paintText(painter, cells[2], money, line.paid, oneLine);
    // A note under the owed figure moves it up half a line.
    const double half = cells[3].height() / 2;
    // In a cell 60 high, the figure with a note is centred in the top 39 and the note starts at
    // 41, so the two don't overlap. Without a note the figure is centred in the full cell, level
    // with the other amounts.
    const QRectF owesCell = line.leftOut.isEmpty() ? cells[3] : cells[3].adjusted(0, 0, 0, -half + 9);
    const QRectF noteCell = cells[3].adjusted(0, half + 11, 0, 0);
    ui::paintText(
        painter, owesCell,
        core::monoTextStyle(
            theme.pav, 13.5,
            {.color = line.status == DuesStatus::late ? theme.pav.duesLate : theme.scheme.onSurface, .weight = 700}),
        line.owes, oneLine);
    if (!line.leftOut.isEmpty()) {
      ui::paintText(painter, noteCell, core::eyebrowTextStyle(theme.pav, 9, {.color = theme.pav.faint}), line.leftOut,
                    {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 1, .elide = true});
    }
    ui::paintText(painter, cells[4],
                  core::eyebrowTextStyle(theme.pav, 10.5, {.color = statusColor, .spacingFactor = 0.1}),
                  line.statusLabel, {.alignment = Qt::AlignRight | Qt::AlignVCenter, .maxLines = 2, .elide = true});
  }
  // The same height for each row whatever its text, which is why the painted texts have a line
  // limit and are elided.
  int rowHeight(const core::AppTheme&, const QModelIndex&, int) const override { return kBalanceLineHeight; }
};

}  // namespace

// Formats everything up front, so painting needs no ledger work. A member who owes nothing gets
// "-" instead of a zero amount, and a former member's name ends in " (left)".
BalanceTableLine balanceTableLine(const MemberBalance& member) {
  const qint64 owed = memberOwedCents(member);
  return {.uid = member.uid,
          .name = member.name + (member.isFormer ? QStringLiteral(" (left)") : QString()),
          .status = memberDuesStatus(member),
          .billed = formatCents(memberBilledCents(member)),
          .paid = formatCents(memberPaidCents(member)),
          .owes = owed == 0 ? QStringLiteral("-") : formatCents(owed),
          .leftOut = unpaidOnClosedTag(member),
          .statusLabel = memberStatusLabel(member)};
}

// The list is built on m_model, so m_model has to be declared before m_list in the class: members
// are initialised in declaration order. setMembers runs last and fills the model through the same
// path as later updates.
BalancesTable::BalancesTable(std::vector<MemberBalance> members, std::function<void(const MemberBalance&)> open,
                             QWidget* parent)
    : QWidget(parent),
      m_open(std::move(open)),
      m_model(new ui::RecordListModel<BalanceTableLine>(
          [](const BalanceTableLine& line) { return line.uid; },
          [](const BalanceTableLine& line) { return ui::ListRow{.title = line.name}; })),
      m_list(new ui::PavListView(m_model, new BalancesTableDelegate)) {
  setObjectName(QStringLiteral("balances_table"));
  m_list->setObjectName(QStringLiteral("balances_table_list"));
  // The name column has no width here, as it takes what the others leave. Index 4 is Status,
  // right-aligned to match how the delegate paints it.
  auto* header = new ui::SortableHeaderRow(
      {QStringLiteral("Player"), QStringLiteral("Billed"), QStringLiteral("Paid"), QStringLiteral("Owes"),
       QStringLiteral("Status")},
      {std::nullopt, kBalanceColumns[0], kBalanceColumns[1], kBalanceColumns[2], kBalanceColumns[3]},
      {.rightAligned = {4}, .gap = kBalanceColumnGap});
  connect(m_list, &ui::PavListView::rowActivated, this, [this](int row) { activate(row); });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header);
  column->addWidget(m_list, 1);
  setMembers(std::move(members));
}

// Replaces the members and the lines together, one line per member in the same order. activate
// relies on this when it uses a row number as an index into m_members.
void BalancesTable::setMembers(std::vector<MemberBalance> members) {
  m_members = std::move(members);
  std::vector<BalanceTableLine> lines;
  lines.reserve(m_members.size());
  for (const MemberBalance& member : m_members) lines.push_back(balanceTableLine(member));
  m_model->setRecords(std::move(lines));
}

// Refers to the model's own records, so read it again after setMembers instead of holding on to
// it.
const std::vector<BalanceTableLine>& BalancesTable::lines() const { return m_model->records(); }

// Does nothing for a row out of range or when no callback was given. The callback receives a
// reference into m_members, which holds only until the next setMembers.
void BalancesTable::activate(int row) {
  if (row < 0 || size_t(row) >= m_members.size() || !m_open) return;
  m_open(m_members[size_t(row)]);
}

}  // namespace qv::dues
