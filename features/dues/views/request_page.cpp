/*
 * Builds the wide-window view of one open request from a ledger row: the chips to choose a
 * request, the table lines for its members, the page that holds both, and the side panel of
 * totals. The figures are worked out from the row while the widgets are constructed, so a changed
 * ledger or another pick shows once they are built anew. Nothing here changes dues itself: taps
 * and buttons go out through the callbacks passed in, and an empty callback can mean no action or
 * no button.
 */
#include "features/dues/views/request_page.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/pav_page_header.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"
#include "features/dues/models/ledger_queries.h"
#include "features/dues/state/dues_texts.h"
#include "features/dues/views/history_views.h"
#include "features/dues/views/payment_entry_row.h"
#include "features/dues/views/requests_tab.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;
using core::formatCents;

constexpr double kChipRadius = 10;
constexpr int kChipGap = 10;
// Used by both the block with the tabs and chips and the block with the table, so their edges line
// up.
constexpr int kRequestPageSide = 32;

// The cast comes before the division, since whole cents would truncate: 4000 of 12000 gives 0.33,
// not 0. With nothing billed the result is 0, which also avoids dividing by zero.
double requestCollectedFraction(const RequestRow& row) {
  const qint64 billed = requestBilledCents(row);
  return billed > 0 ? static_cast<double>(requestPaidCents(row)) / static_cast<double>(billed) : 0.0;
}

// Segments after the first carry their own leading dot, so leaving out the overdue one leaves no
// stray separator. With one of three shares settled and $20 late, the line ends in " · 1 of 3 paid
// · $20 overdue".
std::vector<ui::EyebrowSegment> requestPageEyebrow(const RequestRow& row) {
  std::vector<ui::EyebrowSegment> segments{
      {requestAmountSummary(row.request), std::nullopt},
      {QStringLiteral(" · %1 of %2 paid").arg(settledShareCount(row)).arg(row.pairs.size()),
       [](const core::AppTheme& theme) { return theme.pav.duesPaid; }}};
  if (const qint64 overdue = requestOverdueCents(row); overdue >= 1) {
    segments.push_back({QStringLiteral(" · ") + formatCents(overdue) + QStringLiteral(" overdue"),
                        [](const core::AppTheme& theme) { return theme.pav.duesLate; }});
  }
  return segments;
}

}  // namespace

OpenRequestChip::OpenRequestChip(const RequestRow& row, bool picked, std::function<void()> tap, QWidget* parent)
    : InkPressable(parent),
      m_figures(formatCents(requestPaidCents(row)) + QStringLiteral(" / ") + formatCents(requestBilledCents(row)) +
                QStringLiteral(" · %1/%2").arg(settledShareCount(row)).arg(row.pairs.size())) {
  setObjectName(QStringLiteral("open_request_chip"));
  setSelected(picked);
  setAction(std::move(tap));
  setAccessibleName(row.request.title);
  // Must come after setAction, because it asks whether there is a tap. A chip for a request
  // without id has none and keeps the ordinary cursor.
  if (hasAction()) setCursor(Qt::PointingHandCursor);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(12, 8, 12, 8);
  line->setSpacing(8);
  // The pick is captured when the chip is made, so the text colours stay with it, while paintEvent
  // asks isSelected() at each paint. Build new chips to move the pick.
  line->addWidget(new ui::ThemedText(row.request.title, [picked](const core::AppTheme& theme) {
    return theme.text.bodyMedium.withSize(13).withColor(picked ? theme.scheme.onSurface : theme.pav.muted);
  }));
  line->addWidget(new ui::ThemedText(m_figures, [picked](const core::AppTheme& theme) {
    return core::monoTextStyle(theme.pav, 12, {.color = picked ? theme.pav.muted : theme.pav.faint});
  }));
}

void OpenRequestChip::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool picked = isSelected();
  const double border = picked ? 1.5 : 1;
  QPainterPath shape;
  // A pen is centred on its path, so moving the path in by half the border keeps the whole stroke
  // inside the widget: 0.75 for the picked border of 1.5. The outline is drawn last, on top of the
  // fill and the state layer.
  const double inset = border / 2;
  shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kChipRadius, kChipRadius);
  if (picked) painter.fillPath(shape, ui::withOpacity(theme.pav.duesPaid, 0.05));
  paintStateLayer(painter, shape, theme.scheme.onSurface);
  painter.setPen(QPen(picked ? ui::withOpacity(theme.pav.duesPaid, 0.4) : theme.pav.rule, border));
  painter.drawPath(shape);
}

// The returned widget has no parent, so the caller must place it in a layout or delete it.
// RequestPage accepts the null returned for fewer than two rows.
QWidget* openRequestChips(const std::vector<RequestRow>& openRows, const std::optional<QString>& pickedId,
                          const std::function<void(const QString&)>& pick) {
  if (openRows.size() < 2) return nullptr;
  auto* chips = new QWidget;
  chips->setObjectName(QStringLiteral("open_request_chips"));
  auto* wrap = new ui::WrapLayout(kChipGap, kChipGap, chips);
  wrap->setContentsMargins(0, 0, 0, 0);
  for (const RequestRow& row : openRows) {
    std::function<void()> tap;
    // The tap holds its own copies of the callback and the id, because the chips outlive both the
    // rows and this call.
    if (row.request.id && pick) tap = [pick, id = *row.request.id] { pick(id); };
    // The id is tested first because two empty optionals compare equal: without the test, a
    // request without id would look picked whenever nothing is.
    wrap->addWidget(new OpenRequestChip(row, row.request.id && row.request.id == pickedId, std::move(tap)));
  }
  return chips;
}

std::vector<DuesTableEntry> requestTableEntries(const RequestRow& row,
                                                const std::function<void(const QString& uid)>& openMember) {
  std::vector<DuesTableEntry> entries;
  entries.reserve(row.pairs.size());
  for (const auto& [share, member] : row.pairs) {
    // The method comes from the last entry in this list, and stays unset when the share has no
    // payments.
    const QList<PaymentEntry> paid = effectiveEntries(share);
    std::function<void()> open;
    // The uid is copied because the tap may come long after the row is gone. Without a callback
    // the line gets no action.
    if (openMember) open = [openMember, uid = member.uid] { openMember(uid); };
    entries.push_back(
        {.key = member.uid,
         .title = member.name,
         .amount = formatCents(sharePaidCents(share)) + QStringLiteral(" / ") + formatCents(shareDueCents(share)),
         .status = shareStatus(share),
         .statusLabel = shareStatusLabel(share),
         .method = paid.isEmpty() ? std::nullopt : paid.last().method,
         .action = std::move(open)});
  }
  return entries;
}

// The page takes over `tabBar` and `chips` by adding them to its layout, and either may be null.
// The entries are passed in ready-made and should come from the same row as `picked`, or the table
// and the header will disagree.
RequestPage::RequestPage(QWidget* tabBar, QWidget* chips, const RequestRow& picked, std::vector<DuesTableEntry> entries,
                         RequestPageActions actions, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("request_page"));
  m_eyebrow = new ui::PavEyebrow(requestPageEyebrow(picked));
  std::vector<QWidget*> headerActions;
  // The button needs both an unpaid share and a callback; otherwise nudgeButton() stays null,
  // which callers must expect.
  if (const int unpaid = unpaidShareCount(picked); unpaid >= 1 && actions.nudge) {
    m_nudge = new ui::PavButton(QStringLiteral("Nudge %1").arg(unpaid), actions.nudge,
                                {.key = QStringLiteral("nudge_button"), .tier = ui::PavPillTier::outlined});
    headerActions.push_back(m_nudge);
  }
  m_close = new ui::PavButton(QStringLiteral("Close request"), actions.close,
                              {.key = QStringLiteral("close_request_button"), .tier = ui::PavPillTier::outlined});
  headerActions.push_back(m_close);
  headerActions.push_back(new ui::PavButton(
      QStringLiteral("New request"), actions.newRequest,
      {.key = QStringLiteral("new_request_button"), .icon = QStringLiteral("add"), .tier = ui::PavPillTier::inverse}));
  m_table = new DuesTable(std::move(entries), QStringLiteral("Player"),
                          {QStringLiteral("Paid"), QStringLiteral("Status"), QStringLiteral("Method")});

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* top = new QVBoxLayout;
  top->setContentsMargins(kRequestPageSide, 20, kRequestPageSide, 0);
  top->setSpacing(16);
  if (tabBar) top->addWidget(tabBar, 0, Qt::AlignLeft);
  if (chips) top->addWidget(chips);
  column->addLayout(top);
  // The header takes over the eyebrow and the buttons made above. It is added without the side
  // margin that the blocks above and below it set for themselves.
  m_header = new ui::PavPageHeader(picked.request.title, m_eyebrow, std::move(headerActions));
  column->addWidget(m_header);
  auto* table = new QVBoxLayout;
  table->setContentsMargins(kRequestPageSide, 0, kRequestPageSide, 0);
  table->addWidget(m_table);
  // The stretch gives the table the height left under the header.
  column->addLayout(table, 1);
}

// The whole panel is built in the call to the base class. "Not due yet" is what remains of the
// owed amount after the overdue part: with $80 owed and $20 overdue it shows $60, which relies on
// the overdue cents being counted within the owed ones.
RequestSidePanel::RequestSidePanel(const RequestRow& picked, QWidget* parent)
    : PavSidePanel(
          {new ui::PavTitledGroup(
               QStringLiteral("Collected"),
               {new ui::PavStat(
                    formatCents(requestPaidCents(picked)),
                    {.suffix = QStringLiteral("  of ") + formatCents(requestBilledCents(picked)), .valueSize = 34}),
                new ui::PavProgressBar(
                    requestCollectedFraction(picked),
                    {.fillColor = [](const core::AppTheme& theme) { return theme.pav.duesPaid; }, .height = 5})}),
           new ui::PavTitledGroup(
               QStringLiteral("Outstanding"),
               {new DuesLegendRow(QStringLiteral("Overdue"), requestOverdueCents(picked),
                                  [](const core::AppTheme& theme) { return theme.pav.duesLate; }),
                new DuesLegendRow(QStringLiteral("Not due yet"), requestOwedCents(picked) - requestOverdueCents(picked),
                                  [](const core::AppTheme& theme) { return theme.pav.duesDue; })})},
          parent) {
  setObjectName(QStringLiteral("request_side_panel"));
}

}  // namespace qv::dues
