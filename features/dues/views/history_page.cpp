/*
 * Shows past dues in two forms: a manager gets the finished requests of the team, a member their
 * own payments. Ledger rows are first turned into plain display lines or entries, which the tables
 * then paint, so money and date texts are made before painting. A click on a manager's row goes
 * through HistoryTable to the callback with the request's id. The side panel adds who did not pay
 * the explained request, a total and, for managers, the recent payments.
 */
#include "features/dues/views/history_page.h"

#include <QBoxLayout>
#include <QPainter>
#include <array>

#include "core/formatting/date_format.h"
#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/pav_page_header.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/lists/pav_list_delegate.h"
#include "core/ui/lists/pav_list_view.h"
#include "core/ui/lists/record_list_model.h"
#include "features/dues/models/ledger_queries.h"
#include "features/dues/views/history_tab.h"
#include "features/dues/views/history_views.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;
using core::formatCents;

// Per player, Closed and Collected after the title's free width.
constexpr std::array<double, 3> kHistoryColumns{130, 150, 130};
// Used by both the header row and the row painter, as are the column widths; changing one side
// alone would shift the titles away from their cells.
constexpr double kHistoryColumnGap = 16;
constexpr int kHistoryLineHeight = 52;
constexpr double kHistoryDimmedOpacity = 0.8;
constexpr int kHistoryPageSide = 32;

// A count of 0 takes the plural, as in "0 payments".
QString pluralOf(qsizetype count, const QString& one, const QString& many) { return count == 1 ? one : many; }

// Paints a history line as four cells on a single row of fixed height. It reads the prepared
// HistoryTableLine and takes its colors from the row's theme, so it needs no ledger data.
class HistoryTableDelegate : public ui::PavListDelegate {
 public:
  HistoryTableDelegate() : PavListDelegate({.bottomRule = true, .sidePadding = 0}) {}

 protected:
  void paintRow(QPainter& painter, const Row& row) const override {
    const HistoryTableLine& line = ui::recordAt<HistoryTableLine>(row.index);
    const core::AppTheme& theme = row.theme;
    painter.save();
    // Multiplied with the current opacity so that a fade already set on the painter is kept. The
    // save and restore around the row stop the dimming from reaching the next one.
    if (line.dimmed) painter.setOpacity(painter.opacity() * kHistoryDimmedOpacity);
    double right = row.rect.right();
    std::array<QRectF, 4> cells;
    // The fixed columns are laid out from the right edge inward, and the title gets what is left.
    // Example: for a row from 0 to 600, Collected takes 470 to 600, Closed 304 to 454 and Per
    // player 158 to 288, which leaves 0 to 142 for the title.
    for (int i = int(kHistoryColumns.size()) - 1; i >= 0; --i) {
      const double width = kHistoryColumns[size_t(i)];
      cells[size_t(i) + 1] = QRectF(right - width, row.rect.top(), width, row.rect.height());
      right -= width + kHistoryColumnGap;
    }
    // The fixed columns and their gaps take 458, so a narrower row would give the title a negative
    // width without the lower bound of 0.
    cells[0] = QRectF(row.rect.left(), row.rect.top(), std::max(0.0, right - row.rect.left()), row.rect.height());
    const ui::TextLayoutOptions oneLine{.alignment = Qt::AlignLeft | Qt::AlignVCenter, .maxLines = 1, .elide = true};
    ui::paintText(painter, cells[0], theme.text.bodyLarge.withSize(15).withColor(theme.scheme.onSurface), line.title,
                  oneLine);
    ui::paintText(painter, cells[1], core::monoTextStyle(theme.pav, 13.5, {.color = theme.pav.muted}), line.perPlayer,
                  oneLine);
    ui::paintText(painter, cells[2],
                  core::eyebrowTextStyle(theme.pav, 11, {.color = theme.pav.muted, .spacingFactor = 0.1}), line.closed,
                  oneLine);
    // Cancelled is tested first, so a cancelled request stays muted whether or not it counts as
    // settled.
    const QColor collected = line.cancelled ? theme.pav.muted : line.settled ? theme.pav.duesPaid : theme.pav.duesDue;
    ui::paintText(painter, cells[3], core::monoTextStyle(theme.pav, 13, {.color = collected}), line.collected,
                  {.alignment = Qt::AlignRight | Qt::AlignVCenter, .maxLines = 1, .elide = true});
    painter.restore();
  }
  int rowHeight(const core::AppTheme&, const QModelIndex&, int) const override { return kHistoryLineHeight; }
};

}  // namespace

// Picks the request that the side panel explains, in three steps: the row with the asked id, else
// the first unsettled row, else the first row. The order of the rows therefore matters. The result
// is a copy, so it does not depend on the vector afterwards.
std::optional<RequestRow> explainedHistoryRow(const std::vector<RequestRow>& rows,
                                              const std::optional<QString>& explainedId) {
  if (explainedId) {
    for (const RequestRow& row : rows) {
      // The asked id has a value here, so a request without an id never matches.
      if (row.request.id == explainedId) return row;
    }
  }
  // Also reached when an id was asked for but is not among the rows, so a stale id still yields a
  // row if there is one.
  for (const RequestRow& row : rows) {
    if (!isRequestSettled(row)) return row;
  }
  // Guards front(), which must not be called on an empty vector.
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

std::vector<HistoryTableLine> historyTableLines(const std::vector<RequestRow>& rows,
                                                const std::optional<QString>& selectedId) {
  std::vector<HistoryTableLine> lines;
  lines.reserve(rows.size());
  for (const RequestRow& row : rows) {
    const bool cancelled = row.request.isCancelled();
    // Collected joins the money with the settled shares: 6000 cents paid and two of three shares
    // settled read "$60 · 2/3", while a cancelled request shows a word instead. A request without
    // an id gets an empty key, which HistoryTable::activate takes as not openable. Dimming needs a
    // selected id; without one the lines keep full strength.
    lines.push_back(
        {.key = row.request.id.value_or(QString()),
         .title = row.request.title,
         .perPlayer = formatCents(row.request.amountCents),
         .closed = historyEndDate(row.request),
         .collected = cancelled ? QStringLiteral("CANCELLED")
                                : formatCents(requestPaidCents(row)) +
                                      QStringLiteral(" · %1/%2").arg(settledShareCount(row)).arg(row.pairs.size()),
         .cancelled = cancelled,
         .settled = isRequestSettled(row),
         .dimmed = selectedId.has_value() && row.request.id != selectedId});
  }
  return lines;
}

// The list is created from the model, so m_model has to be declared before m_list in the class.
// The model is keyed by the request id, and the painted cells come from the records set at the
// end.
HistoryTable::HistoryTable(const std::vector<RequestRow>& rows, const std::optional<QString>& selectedId,
                           std::function<void(const QString&)> open, QWidget* parent)
    : QWidget(parent),
      m_open(std::move(open)),
      m_model(new ui::RecordListModel<HistoryTableLine>(
          [](const HistoryTableLine& line) { return line.key; },
          [](const HistoryTableLine& line) { return ui::ListRow{.title = line.title}; })),
      m_list(new ui::PavListView(m_model, new HistoryTableDelegate)) {
  setObjectName(QStringLiteral("history_table"));
  m_list->setObjectName(QStringLiteral("history_table_list"));
  // The title column has no width and takes the free space, as in the painter. Column 3 is
  // right-aligned to sit over the right-aligned Collected cells.
  auto* header = new ui::SortableHeaderRow(
      {QStringLiteral("Request"), QStringLiteral("Per player"), QStringLiteral("Closed"), QStringLiteral("Collected")},
      {std::nullopt, kHistoryColumns[0], kHistoryColumns[1], kHistoryColumns[2]},
      {.rightAligned = {3}, .gap = kHistoryColumnGap});
  connect(m_list, &ui::PavListView::rowActivated, this, [this](int row) { activate(row); });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header);
  // The stretch gives the list the height that the header leaves.
  column->addWidget(m_list, 1);
  m_model->setRecords(historyTableLines(rows, selectedId));
}

const std::vector<HistoryTableLine>& HistoryTable::lines() const { return m_model->records(); }

void HistoryTable::activate(int row) {
  // The negative test comes before the cast, since a negative row would turn into a huge unsigned
  // number. A missing callback makes the click do nothing.
  if (row < 0 || size_t(row) >= lines().size() || !m_open) return;
  const QString& id = lines()[size_t(row)].key;
  // An empty key stands for a request without an id, so there is nothing to open.
  if (!id.isEmpty()) m_open(id);
}

// Turns a member's payments into table entries in the order memberPaymentEntries gives them. A
// missing balance yields an empty list.
std::vector<DuesTableEntry> ownPaymentEntries(const std::optional<MemberBalance>& row) {
  std::vector<DuesTableEntry> entries;
  if (!row) return entries;
  for (const PaidEntry& paid : memberPaymentEntries(*row)) {
    const QString day = core::formatMonthDayUpper(paid.entry.paidAt);
    // The key joins request id, payment time and position, as in "r1@1500#0". The position keeps
    // two payments on the same request at the same moment apart, and it is read before the entry
    // is added, so it starts at 0.
    entries.push_back({.key = paid.request.id.value_or(QString()) + QLatin1Char('@') +
                              QString::number(paid.entry.paidAt.microsecondsSinceEpoch()) + QLatin1Char('#') +
                              QString::number(entries.size()),
                       .title = paid.request.title,
                       .amount = formatCents(paid.entry.amountCents),
                       .status = DuesStatus::paid,
                       .statusLabel = QStringLiteral("PAID ") + day,
                       .method = paid.entry.method});
  }
  return entries;
}

// Builds one of two tables and puts it under a shared header. Each branch must set the eyebrow and
// the table, because the layout below uses both without a check. The explain callback goes to the
// manager's table alone, and row is read for the member's view alone.
HistoryPage::HistoryPage(QWidget* tabBar, bool manager, const TeamLedger& ledger,
                         const std::optional<MemberBalance>& row, const std::optional<QString>& explainedId,
                         std::function<void(const QString&)> explain, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("history_page"));
  QWidget* table = nullptr;
  if (manager) {
    const std::vector<RequestRow> finished = historyRequestRows(ledger);
    // The count is that of the finished requests, while the money is the ledger's paid sum, so the
    // two come from different sources. One request reads "1 closed request", two read "2 closed
    // requests".
    m_eyebrow = new ui::PavEyebrow(
        {{QStringLiteral("%1 closed %2 · ")
                  .arg(finished.size())
                  .arg(pluralOf(qsizetype(finished.size()), QStringLiteral("request"), QStringLiteral("requests"))) +
              formatCents(ledgerPaidCents(ledger)) + QStringLiteral(" collected this season"),
          [](const core::AppTheme& theme) { return theme.pav.muted; }}});
    m_history = new HistoryTable(finished, explainedId, std::move(explain));
    table = m_history;
  } else {
    // Without a balance the count and the sum are both 0, which reads "$0 paid across 0 payments".
    const qsizetype payments = row ? qsizetype(memberPaymentEntries(*row).size()) : 0;
    m_eyebrow = new ui::PavEyebrow(
        {{formatCents(row ? memberPaidCents(*row) : 0) + QStringLiteral(" paid across %1 ").arg(payments) +
              pluralOf(payments, QStringLiteral("payment"), QStringLiteral("payments")),
          std::nullopt}});
    m_own = new DuesTable(ownPaymentEntries(row), QStringLiteral("Request"),
                          {QStringLiteral("Amount"), QStringLiteral("Paid"), QStringLiteral("Method")});
    table = m_own;
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The tab bar is optional; without one its row and its top margin of 20 are left out.
  if (tabBar) {
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(kHistoryPageSide, 20, kHistoryPageSide, 0);
    bar->addWidget(tabBar, 0, Qt::AlignLeft);
    column->addLayout(bar);
  }
  column->addWidget(new ui::PavPageHeader(manager ? QStringLiteral("Payment history") : QStringLiteral("Your payments"),
                                          m_eyebrow, {}));
  auto* tableBox = new QVBoxLayout;
  tableBox->setContentsMargins(kHistoryPageSide, 0, kHistoryPageSide, 0);
  tableBox->addWidget(table);
  // The stretch lets the table fill the height below the header.
  column->addLayout(tableBox, 1);
}

// Carries what partsOf builds into the private constructor. The base class wants the finished
// sections, while the panel itself keeps the titles and the recent list made in the same pass.
struct HistorySidePanel::Parts {
  std::vector<QWidget*> sections;
  QStringList titles;
  PaymentsList* recent = nullptr;
};

// Hands over to the private constructor so that the sections exist before the base class is built.
// partsOf runs before this object exists, so it must not use any of its members.
HistorySidePanel::HistorySidePanel(bool manager, const TeamLedger& ledger, const std::optional<RequestRow>& explained,
                                   const std::optional<MemberBalance>& row,
                                   std::function<void(const SharePair&)> openMember, QWidget* parent)
    : HistorySidePanel(partsOf(manager, ledger, explained, row, std::move(openMember)), parent) {}

HistorySidePanel::HistorySidePanel(Parts parts, QWidget* parent)
    : PavSidePanel(std::move(parts.sections), parent), m_titles(std::move(parts.titles)), m_recent(parts.recent) {
  setObjectName(QStringLiteral("history_side_panel"));
}

HistorySidePanel::Parts HistorySidePanel::partsOf(bool manager, const TeamLedger& ledger,
                                                  const std::optional<RequestRow>& explained,
                                                  const std::optional<MemberBalance>& row,
                                                  std::function<void(const SharePair&)> openMember) {
  Parts parts;
  // Adds title and section together, so that a title's index is also that of its section. Groups
  // appear in the order of these calls.
  const auto group = [&parts](const QString& title, std::vector<QWidget*> children) {
    parts.titles << title;
    parts.sections.push_back(new ui::PavTitledGroup(title, std::move(children)));
  };
  if (manager && explained) {
    // The group is left out when nobody is unpaid, so the panel then starts with the total.
    if (std::vector<SharePair> unpaid = unpaidPairs(*explained); !unpaid.empty()) {
      group(explained->request.title + QStringLiteral(" · who didn't pay"),
            {new UnpaidList(std::move(unpaid), std::move(openMember))});
    }
  }

  auto* total = new QWidget;
  auto* line = new QHBoxLayout(total);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  // A manager sees the team's paid sum, a member their own, or 0 without a balance.
  const qint64 amount = manager ? ledgerPaidCents(ledger) : (row ? memberPaidCents(*row) : 0);
  // Both texts align on their baseline, so the small word sits level with the large number.
  line->addWidget(new ui::ThemedText(formatCents(amount),
                                     [](const core::AppTheme& theme) {
                                       return theme.text.displaySmall.withSize(28).withColor(theme.scheme.onSurface);
                                     }),
                  0, Qt::AlignBaseline);
  line->addWidget(new ui::ThemedText(manager ? QStringLiteral("collected") : QStringLiteral("paid so far"),
                                     [manager](const core::AppTheme& theme) {
                                       return theme.text.bodyMedium.withSize(13).withColor(manager ? theme.pav.muted
                                                                                                   : theme.pav.faint);
                                     }),
                  0, Qt::AlignBaseline);
  // Takes up the spare width, which keeps the number and its word together at the left.
  line->addStretch(1);
  group(manager ? QStringLiteral("This season") : QStringLiteral("Total paid"), {total});

  if (manager) {
    // Set for managers alone; for members the pointer stays null, so code that uses it has to
    // check. With no payments the group still appears and shows its empty text.
    parts.recent = new PaymentsList(paymentItemsOf(recentPayments(ledger, kRecentPaymentsPanel)), true,
                                    QStringLiteral("No payments yet."));
    group(QStringLiteral("Recent payments"), {parts.recent});
  }
  return parts;
}

}  // namespace qv::dues
