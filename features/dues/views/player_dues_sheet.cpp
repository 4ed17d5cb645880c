/*
 * Shows one player's dues in a sheet: figures, notes, the actions the viewer may take, a card for
 * each request and the open requests the player is not on. render() reads the providers, stores
 * what the body needs in fields and passes the ledger to an AsyncValueView, which calls content()
 * to build the body. content() builds a whole new body, so the pointers to its buttons and cards
 * are reset before they are filled again. playerSheetOffers() decides the main buttons from the
 * balance and the viewer's role, and taps go through actions(). openPlayerDuesSheet() puts all
 * this in an adaptive sheet.
 */
#include "features/dues/views/player_dues_sheet.h"

#include <QBoxLayout>
#include <QScrollArea>

#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/dues/state/dues_controllers.h"
#include "features/dues/state/dues_providers.h"
#include "features/dues/state/dues_texts.h"
#include "features/dues/views/member_rows.h"
#include "features/dues/views/request_share_card.h"
#include "features/teams/state/team_providers.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;
using core::formatCents;

constexpr int kSheetWidth = 520;

// While busy the button keeps its place but gets an empty function, so a second tap cannot start
// another action.
ui::PavButton* sheetButton(const QString& label, const char* key, const char* icon, ui::PavPillTier tier,
                           std::function<void()> action, bool busy) {
  return new ui::PavButton(label, busy ? std::function<void()>() : std::move(action),
                           {.key = QString::fromLatin1(key),
                            .icon = QString::fromLatin1(icon),
                            .tier = tier,
                            .height = 40,
                            .fontSize = 13.5});
}

// Returns a widget without a parent; the caller's layout takes it over. A member who owes nothing
// gets one figure, what was paid. One with 1000 paid of 6000 billed gets the owed amount, and
// beside it "$10" with "  of $60".
QWidget* figuresOf(const MemberBalance& member) {
  const qint64 owed = memberOwedCents(member);
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(28);
  if (owed < 1) {
    line->addWidget(
        new ui::PavStat(formatCents(memberPaidCents(member)), {.label = QStringLiteral("Paid"), .valueSize = 34}));
  } else {
    const bool late = memberDuesStatus(member) == DuesStatus::late;
    line->addWidget(new ui::PavStat(
        formatCents(owed),
        {.label = QStringLiteral("Owes"), .valueSize = 34, .valueColor = [late](const core::AppTheme& theme) {
           return late ? theme.pav.duesLate : theme.scheme.onSurface;
         }}));
    line->addWidget(new ui::PavStat(formatCents(memberPaidCents(member)),
                                    {.suffix = QStringLiteral("  of ") + formatCents(memberBilledCents(member)),
                                     .label = QStringLiteral("Paid so far"),
                                     .valueSize = 22}),
                    0, Qt::AlignBottom);
  }
  line->addStretch();
  return row;
}

}  // namespace

// Recording and reminding need something owed. A manager looking at their own unpaid balance may
// record but not remind, since self rules that out, and a former player is not reminded either. A
// player without manager rights sees at most the record button, and only on their own sheet.
PlayerSheetOffers playerSheetOffers(const MemberBalance& member, bool canManage, bool self) {
  const bool owes = memberOwedCents(member) > 0;
  return {.record = owes && (canManage || self),
          .remind = canManage && owes && !self && !member.isFormer,
          .copy = canManage,
          .addToOpen = canManage};
}

PlayerDuesSheet::PlayerDuesSheet(QString teamId, QString seasonId, QString uid, bool canManage, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_seasonId(std::move(seasonId)),
      m_uid(std::move(uid)),
      m_canManage(canManage) {
  setObjectName(QStringLiteral("player_dues_sheet"));
  // The layout installs itself on the sheet, which owns it; render() reaches it again through
  // layout().
  new QVBoxLayout(this);
  layout()->setContentsMargins(0, 0, 0, 0);
}

// Made afresh for each use from the sheet and its ids, so there is no helper object to keep in
// step.
DuesScreenActions PlayerDuesSheet::actions() { return DuesScreenActions(this, m_teamId, m_seasonId); }

// The team name, signed-in user and busy flag are stored before the ledger view is made or
// updated, because content() reads them while building the body.
void PlayerDuesSheet::render() {
  const auto team = watch(teams::teamProvider(m_teamId));
  m_teamName = team.value() ? std::optional(team.value()->name) : std::nullopt;
  m_signedIn = watch(accounts::currentUidProvider);
  // Either kind of work under way, a payment action or a reminder, holds back the main buttons and
  // the "Add" rows together.
  m_busy = watch(paymentActionsProvider).isLoading() || watch(paymentReminderProvider).isLoading();
  const platform::state::AsyncValue<TeamLedger> ledger = watch(teamLedgerProvider(m_teamId));
  // With no ledger there is no data to build a body from, so the resets in content() cannot be
  // relied on. Clearing here keeps the fields from pointing at widgets of a body that may be
  // replaced.
  if (!ledger.value()) {
    m_record = m_remind = m_copy = nullptr;
    m_cards.clear();
    m_notOn.clear();
  }
  // The view is made once and given new values after that, so later renders do not add a second
  // one to the layout.
  if (!m_ledger) {
    m_ledger =
        new ui::AsyncValueView<TeamLedger>(ledger, [this](const TeamLedger& data) { return content(data); },
                                           {.errorTitle = QStringLiteral("This didn't load."),
                                            .errorBody = QStringLiteral("Check your connection and try again.")});
    layout()->addWidget(m_ledger);
  } else {
    m_ledger->setValue(ledger);
  }
}

// Resets the fields first, so a button not offered this time reads as null rather than as the one
// from the last body.
QWidget* PlayerDuesSheet::content(const TeamLedger& ledger) {
  m_record = m_remind = m_copy = nullptr;
  m_cards.clear();
  m_notOn.clear();
  const MemberBalance* found = memberBalanceFor(ledger, m_uid);
  if (!found) {
    m_heading.clear();
    return new ui::EmptyStateCard(QStringLiteral("Nothing billed."),
                                  QStringLiteral("This player has no payments this season."));
  }
  // A copy, because the button and card callbacks below capture the member and run long after the
  // ledger reference has ended.
  const MemberBalance member = *found;
  const bool self = m_signedIn == m_uid;
  const PlayerSheetOffers offers = playerSheetOffers(member, m_canManage, self);
  const DuesStatus status = memberDuesStatus(member);

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(24, 22, 24, 24);
  column->setSpacing(0);
  m_heading = member.name + (member.isFormer ? QStringLiteral(" · former player") : QString());
  column->addWidget(new ui::ThemedText(m_heading, [](const core::AppTheme& theme) { return theme.text.headlineSmall; },
                                       {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0, .elide = false}));
  column->addSpacing(6);
  column->addWidget(new ui::ThemedText(memberStatusLabel(member), [status](const core::AppTheme& theme) {
    return core::eyebrowTextStyle(theme.pav, 10.5, {.color = duesStatusColor(status, theme), .spacingFactor = 0.1});
  }));
  column->addSpacing(16);
  column->addWidget(figuresOf(member));
  // The overdue part is contained in the owed figure above, hence "of that": 2500 overdue reads
  // "$25 of that is overdue."
  if (const qint64 overdue = memberOverdueCents(member); overdue > 0) {
    column->addSpacing(6);
    column->addWidget(new ui::ThemedText(
        formatCents(overdue) + QStringLiteral(" of that is overdue."),
        [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.duesLate); }));
  }
  // Only a manager sees when the player was last reminded; for others the text is empty and the
  // note is skipped.
  if (const QString reminded = m_canManage ? lastRemindedSentence(member) : QString(); !reminded.isEmpty()) {
    column->addSpacing(6);
    auto* note = new ui::ThemedText(
        reminded, [](const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); });
    note->setObjectName(QStringLiteral("player_last_reminded"));
    column->addWidget(note);
  }
  if (const QString leftOut = unpaidOnClosedSentence(member); !leftOut.isEmpty()) {
    column->addSpacing(6);
    auto* note = new ui::ThemedText(
        leftOut, [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); },
        {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0, .elide = false});
    note->setObjectName(QStringLiteral("player_unpaid_on_closed"));
    column->addWidget(note);
  }

  // Recording on a line of its own, the two quieter actions under it: three
  // pills side by side would not fit a sheet's width.
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(8);
  if (offers.record) {
    m_record = sheetButton(
        QStringLiteral("Record payment"), "player_record_button", "add", ui::PavPillTier::primary,
        [this, member, self] { actions().openRecordPayment(member, self); }, m_busy);
    buttons->addWidget(m_record, 0, Qt::AlignLeft);
  }
  auto* quieter = new QHBoxLayout;
  quieter->setSpacing(8);
  if (offers.remind) {
    m_remind = sheetButton(
        QStringLiteral("Send reminder"), "player_remind_button", "notifications", ui::PavPillTier::outlined,
        [this] { actions().remindMember(m_uid); }, m_busy);
    quieter->addWidget(m_remind);
  }
  if (offers.copy) {
    // Copied so that the message uses the name as it was when this body was built.
    const std::optional<QString> teamName = m_teamName;
    m_copy = sheetButton(
        QStringLiteral("Copy message"), "player_copy_button", "content_copy", ui::PavPillTier::outlined,
        [this, member, teamName] { actions().copyBalanceMessage(member, teamName); }, m_busy);
    quieter->addWidget(m_copy);
  }
  // The count must be taken before the stretch is added, since a stretch is an item too and would
  // make an empty row look filled.
  if (quieter->count() > 0) {
    quieter->addStretch();
    buttons->addLayout(quieter);
  } else {
    // A layout not yet added to another has no owner, so one that goes unused has to be deleted by
    // hand. The same holds for buttons below.
    delete quieter;
  }
  // Nothing is offered, for example, to a player without manager rights who owes nothing; the gap
  // of 18 is then dropped as well.
  if (buttons->count() > 0) {
    column->addSpacing(18);
    column->addLayout(buttons);
  } else {
    delete buttons;
  }

  column->addSpacing(24);
  // Counts every share, on closed requests too, matching the cards below.
  column->addWidget(new ui::PavSectionHeader(QStringLiteral("Requests · %1").arg(member.shares.size())));
  const std::optional<QString> signedIn = m_signedIn;
  const QString uid = m_uid;
  // Holds copies of the ledger and ids, since the cards keep it after this call returns. One
  // function serves all the cards, and it names who marked an entry as seen by the signed-in user.
  RequestShareCard::MarkedBy markedBy = [ledger, uid, signedIn](const PaymentEntry& entry) {
    return entryMarkerLabel(entry.markedBy, uid, signedIn, ledger);
  };
  // Each card's actions are chosen separately. Recording is open to a manager or the player and is
  // not tied here to an amount owed; changing the amount needs a manager and an open request;
  // removing needs a manager and at least one entry. An action that does not apply stays empty.
  for (const RequestShare& share : member.shares) {
    RequestShareCardActions cardActions;
    if (m_canManage || self) {
      cardActions.record = [this, member, share, self] {
        actions().openRecordSharePayment(member.uid, member.name, share, self);
      };
    }
    if (m_canManage && share.request.isOpen()) {
      cardActions.changeAmount = [this, member, share] { actions().openAmountDue(member, share); };
    }
    if (m_canManage && !share.payment.entries.isEmpty()) {
      cardActions.removeEntry = [this, member, share](const PaymentEntry& entry) {
        actions().confirmRemoveEntry(member, share, entry);
      };
    }
    auto* card = new RequestShareCard(share, true, markedBy, std::move(cardActions));
    m_cards.push_back(card);
    column->addSpacing(10);
    column->addWidget(card);
  }
  if (offers.addToOpen) {
    for (const PaymentRequest& request : member.notOnRequests) {
      std::function<void()> add;
      // While busy the function stays empty, so the row still shows but its "Add" is dimmed.
      if (!m_busy) add = [this, member, request] { actions().addMemberToRequest(member, request); };
      auto* row = new NotOnRequestRow(request, std::move(add));
      m_notOn.push_back(row);
      column->addSpacing(10);
      column->addWidget(row);
    }
  }
  column->addStretch();
  // The body has no parent until the scroll area takes it here.
  return ui::makeVerticalScrollArea(body);
}

platform::async::Task<> openPlayerDuesSheet(QWidget* context, QString teamId, QString seasonId, QString uid,
                                            bool canManage) {
  // The ids are captured by value, so the builder does not depend on this coroutine's parameters
  // when it is called.
  ui::SheetContentBuilder builder = [teamId, seasonId, uid, canManage] {
    return new PlayerDuesSheet(teamId, seasonId, uid, canManage);
  };
  ui::AdaptiveSheetOptions options;
  options.maxWidth = kSheetWidth;
  // Narrow, it leaves the top of the page in sight.
  options.maxHeightFraction = 0.88;
  // The caller's task ends only once the sheet has closed. Its result is dropped on purpose, as
  // the sheet's actions do their work themselves.
  const std::optional<QVariant> closed = co_await ui::showAdaptiveSheet(context, std::move(builder), options);
  static_cast<void>(closed);
}

}  // namespace qv::dues
