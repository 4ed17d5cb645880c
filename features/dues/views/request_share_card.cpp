/*
 * Shows one member's share of one request as an outlined card: paid of due, a status line,
 * progress, and on demand the payments and the buttons the share allows. The constructor reads the
 * share once and lays everything out, so a changed share needs a new card. Text and outline take
 * their colours from the theme through functions or at painting. What the user does leaves through
 * the callbacks passed in, and a missing callback leaves out its button or the removal of an
 * entry.
 */
#include "features/dues/views/request_share_card.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/themed_text.h"
#include "features/dues/state/dues_texts.h"
#include "features/dues/views/installment_strip.h"
#include "features/dues/views/payment_entry_row.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;
using core::formatCents;

constexpr double kShareCardRadius = 14;
// For the title and the status line: wrap to two lines, then elide.
constexpr ui::TextLayoutOptions kTitleLines{.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 2, .elide = true};

// Two or more installments get a strip, anything less a plain bar. A share with nothing due counts
// as complete, which also avoids dividing by zero. The clamp holds an overpaid share at a full
// bar: 5000 of 4000 cents would be 1.25.
QWidget* progressOf(const RequestShare& share) {
  if (share.installments.size() >= 2) return new InstallmentStrip(share.installments, share.now);
  const qint64 due = shareDueCents(share);
  const double fraction =
      due <= 0 ? 1.0 : std::clamp(static_cast<double>(sharePaidCents(share)) / static_cast<double>(due), 0.0, 1.0);
  return new ui::PavProgressBar(
      fraction, {.fillColor = [](const core::AppTheme& theme) { return theme.pav.duesPaid; }, .height = 4});
}

}  // namespace

QString shareCardStatusLine(const RequestShare& share) {
  QStringList parts{shareStatusLabel(share)};
  if (share.request.isClosed()) parts << QStringLiteral("CLOSED");
  const std::optional<qint64> ownDue = share.payment.amountDueCents;
  // A share without an amount of its own follows the request and is not custom, nor is one whose
  // own amount equals the request's: 3000 on a request of 4000 is marked, 4000 is not. A waived
  // share is left out, whatever amount it has.
  if (!isShareWaived(share) && ownDue && *ownDue != share.request.amountCents) parts << QStringLiteral("CUSTOM AMOUNT");
  return parts.join(QStringLiteral(" · "));
}

QColor duesStatusColor(DuesStatus status, const core::AppTheme& theme) {
  switch (status) {
    case DuesStatus::paid: return theme.pav.duesPaid;
    case DuesStatus::due: return theme.pav.duesDue;
    case DuesStatus::late: return theme.pav.duesLate;
    case DuesStatus::notSent: return theme.pav.duesNotSent;
  }
  // Reached for a value outside the four cases. The switch has no default, so compilers can warn
  // when a new status is not handled.
  return theme.pav.duesNotSent;
}

RequestShareCard::RequestShareCard(const RequestShare& share, bool showEntries, MarkedBy markedBy,
                                   RequestShareCardActions actions, QWidget* parent)
    : ThemeAware<QWidget>(parent),
      m_late(shareStatus(share) == DuesStatus::late),
      m_statusLine(shareCardStatusLine(share)) {
  setObjectName(QStringLiteral("request_share_card"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);

  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(new ui::ThemedText(
                     share.request.title,
                     [](const core::AppTheme& theme) { return theme.text.titleSmall.withSize(15); }, kTitleLines),
                 1);
  top->addWidget(new ui::ThemedText(formatCents(sharePaidCents(share)),
                                    [](const core::AppTheme& theme) {
                                      return core::monoTextStyle(theme.pav, 14, {.color = theme.scheme.onSurface});
                                    }),
                 0, Qt::AlignTop);
  top->addWidget(new ui::ThemedText(QStringLiteral(" / ") + formatCents(shareDueCents(share)),
                                    [](const core::AppTheme& theme) {
                                      return core::monoTextStyle(theme.pav, 11, {.color = theme.pav.muted});
                                    }),
                 0, Qt::AlignTop);
  column->addLayout(top);

  const DuesStatus status = shareStatus(share);
  // The colour function captures the status by value because it may run again after the
  // constructor has returned, when `share` may be gone.
  column->addWidget(new ui::ThemedText(
      m_statusLine,
      [status](const core::AppTheme& theme) {
        return core::eyebrowTextStyle(theme.pav, 10.5, {.color = duesStatusColor(status, theme), .spacingFactor = 0.1});
      },
      kTitleLines));
  column->addWidget(progressOf(share));

  if (showEntries) {
    QList<PaymentEntry> entries = effectiveEntries(share);
    // Newest first. The sort is stable, so payments with the same time keep the order they had. It
    // works on a local copy and leaves the share as it was.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PaymentEntry& a, const PaymentEntry& b) { return a.paidAt > b.paidAt; });
    // An entry made from a record marked paid without entries is no stored
    // entry: there is nothing to remove.
    const bool stored = !share.payment.entries.isEmpty();
    for (const PaymentEntry& entry : entries) {
      std::function<void()> remove;
      // The row keeps copies of the callback and the entry, since `actions` ends with the
      // constructor. An empty `remove` means the entry cannot be removed from here.
      if (stored && actions.removeEntry) remove = [removeEntry = actions.removeEntry, entry] { removeEntry(entry); };
      column->addWidget(
          new PaymentEntryRow(entry, std::nullopt, markedBy ? markedBy(entry) : std::nullopt, std::move(remove)));
      ++m_entries;
    }
  }

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  // Recording needs a callback, something owed and an open request, so a closed request with $40
  // unpaid shows no button. Changing the amount depends on its callback alone, so the caller
  // decides when that fits.
  if (actions.record && shareOwedCents(share) > 0 && share.request.isOpen()) {
    m_record = new ui::PavButton(QStringLiteral("Record payment"), actions.record,
                                 {.key = QStringLiteral("share_record_button"),
                                  .icon = QStringLiteral("add"),
                                  .tier = ui::PavPillTier::outlined,
                                  .height = 32,
                                  .fontSize = 12.5});
    buttons->addWidget(m_record);
  }
  if (actions.changeAmount) {
    m_change = new ui::PavButton(QStringLiteral("Change amount"), actions.changeAmount,
                                 {.key = QStringLiteral("share_change_button"),
                                  .tier = ui::PavPillTier::outlined,
                                  .height = 32,
                                  .fontSize = 12.5});
    buttons->addWidget(m_change);
  }
  // The row of buttons has no parent until it is added to the column, so when there are no buttons
  // it must be deleted here or it would leak. The stretch keeps the buttons to the left.
  if (m_record || m_change) {
    buttons->addStretch();
    column->addLayout(buttons);
  } else {
    delete buttons;
  }
}

// The outline is moved in by half its width of 1, so the stroke falls on whole pixels and is not
// cut off at the edges. Whether the share is late was settled in the constructor; the colours are
// read from the theme at each paint.
void RequestShareCard::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(m_late ? ui::withOpacity(theme.pav.duesLate, 0.35) : theme.pav.rule, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kShareCardRadius, kShareCardRadius);
}

}  // namespace qv::dues
