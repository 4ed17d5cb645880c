/*
 * Builds the side panel that sets the team's collection beside what one player has paid. The
 * ledger and the player's row are first reduced to finished texts and a bar fraction, and the
 * widgets are then made from those alone. Team totals prefer the figures stored on each request,
 * so they hold even where the ledger shows a single player's payments. The panel keeps the texts
 * it was built from, not the ledger.
 */
#include "features/dues/views/team_collection_panel.h"

#include "core/formatting/money_format.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/themed_text.h"
#include "features/dues/models/cents.h"
#include "features/dues/models/ledger_queries.h"
#include "features/dues/views/history_views.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;
using core::formatCents;

constexpr ui::TextLayoutOptions kWrapping{.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0, .elide = false};

// Colours are given as functions of the theme, so they are taken from the theme in use and not
// fixed when the panel is built.
std::vector<QWidget*> collectionGroup(const TeamCollectionTexts& texts) {
  auto* figure = new ui::PavStat(texts.collected, {.suffix = texts.billed, .valueSize = 30});
  auto* bar = new ui::PavProgressBar(
      texts.fraction, {.fillColor = [](const core::AppTheme& theme) { return theme.pav.duesPaid; }, .height = 5});
  auto* line = new ui::ThemedText(
      texts.paidUp,
      [](const core::AppTheme& theme) {
        core::TextStyle style = theme.text.bodySmall.withSize(13).withColor(theme.pav.muted);
        style.height = 1.6;
        return style;
      },
      kWrapping);
  return {figure, bar, line};
}

std::vector<QWidget*> panelSections(const TeamCollectionTexts& texts) {
  auto* paid = new ui::PavStat(texts.youPaid, {.valueSize = 26});
  auto* line = new ui::ThemedText(
      texts.youPaidLine, [](const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); },
      kWrapping);
  return {new ui::PavTitledGroup(QStringLiteral("Team collection"), collectionGroup(texts)),
          new ui::PavTitledGroup(QStringLiteral("You paid"), {paid, line})};
}

// The team's figures as its requests carry them: a player's ledger holds
// only their own payments, so what the whole team paid comes from the
// figures the backend keeps on each request, and from the ledger only for a
// request stored without them.
struct TeamFigures {
  qint64 paid = 0;
  qint64 billed = 0;
  qint64 paidUp = 0;
  qint64 billedShares = 0;
  int requests = 0;  // not cancelled
};

// Closed requests count, cancelled ones do not. Each figure falls back to the ledger on its own,
// so a request may use a stored total and a counted share number together. The money sums saturate
// at the limit of the type instead of overflowing.
TeamFigures teamFiguresOf(const TeamLedger& ledger) {
  TeamFigures figures;
  for (const PaymentRequest& request : ledger.requests) {
    if (request.isCancelled()) continue;
    const RequestRow row = requestRowFor(ledger, request);
    figures.paid = saturatingAddCents(figures.paid, request.collectedCents.value_or(requestPaidCents(row)));
    figures.billed = saturatingAddCents(figures.billed, request.billedCents.value_or(requestBilledCents(row)));
    figures.paidUp += request.paidCount.value_or(settledShareCount(row));
    figures.billedShares += request.totalCount.value_or(qint64(row.pairs.size()));
    ++figures.requests;
  }
  return figures;
}

// One request's figures count its players; over several they count a
// player once a request, which is not how many players are paid up.
QString paidUpLine(const TeamFigures& team) {
  const QString privacy = QStringLiteral(" Names aren't shared - your manager sees who.");
  // With two requests of three players each and one player who paid both, the line reads 2 of 6
  // shares across 2 requests. No requests at all gives "0 of 0 paid up."
  if (team.requests <= 1) return QStringLiteral("%1 of %2 paid up.").arg(team.paidUp).arg(team.billedShares) + privacy;
  return QStringLiteral("%1 of %2 shares paid across %3 requests.")
             .arg(team.paidUp)
             .arg(team.billedShares)
             .arg(team.requests) +
         privacy;
}

}  // namespace

// A null row stands for someone without a balance and reads as zero paid across 0 payments. With
// nothing billed the fraction is 0, which avoids dividing by zero; otherwise 3000 paid of 12000
// gives 0.25.
TeamCollectionTexts teamCollectionTexts(const TeamLedger& ledger, const MemberBalance* row) {
  const TeamFigures team = teamFiguresOf(ledger);
  const qsizetype payments = row ? static_cast<qsizetype>(memberPaymentEntries(*row).size()) : 0;
  return {.collected = formatCents(team.paid),
          .billed = QStringLiteral("  of ") + formatCents(team.billed),
          .fraction = team.billed > 0 ? static_cast<double>(team.paid) / static_cast<double>(team.billed) : 0.0,
          .paidUp = paidUpLine(team),
          .youPaid = formatCents(row ? memberPaidCents(*row) : 0),
          .youPaidLine = QStringLiteral("this season, across %1 %2")
                             .arg(payments)
                             .arg(payments == 1 ? QStringLiteral("payment") : QStringLiteral("payments"))};
}

TeamCollectionPanel::TeamCollectionPanel(const TeamLedger& ledger, const MemberBalance* row, QWidget* parent)
    : TeamCollectionPanel(teamCollectionTexts(ledger, row), parent) {}

// The base is initialised before the member, so the sections are built from the texts while they
// are still whole. Moving them any earlier would leave the panel blank.
TeamCollectionPanel::TeamCollectionPanel(TeamCollectionTexts texts, QWidget* parent)
    : PavSidePanel(panelSections(texts), parent), m_texts(std::move(texts)) {
  setObjectName(QStringLiteral("team_collection_panel"));
}

}  // namespace qv::dues
