/*
 * Turns the dues screens' button presses into flows that ask, then write through the payment or
 * reminder controller. The public methods do the early checks, gather what a sheet needs and spawn
 * a coroutine from the unnamed namespace, which runs on after the method has returned. Each of
 * those coroutines fetches its controller before it first waits, and looks at its anchor again
 * after the answer, so neither a refusal nor a vanished page leads to a write. Reminding one
 * member and adding one to a request skip the question and spawn the controller's own task.
 * Copying runs no controller: it sets the clipboard, then shows a snackbar.
 */
#include "features/dues/views/dues_screen_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include "core/errors/snackbar_service.h"
#include "core/formatting/money_format.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/dues/state/dues_controllers.h"
#include "features/dues/state/dues_texts.h"
#include "features/dues/views/editors/close_or_cancel_sheet.h"
#include "features/dues/views/editors/member_amount_sheet.h"
#include "features/dues/views/editors/record_payment_sheet.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"

namespace qv::dues {

namespace {

namespace async = platform::async;
using async::Task;

// Stands in when the caller has no team name, so a copied summary starts "the team dues".
const QString kUnknownTeamName = QStringLiteral("the team");

using platform::state::FlowAnchor;

// Callers check the anchor before coming here, since the container is reached through it. They
// hold the result as a shared_ptr, which keeps the controller alive while a coroutine waits.
template <class P>
auto controllerOf(const FlowAnchor& anchor, const P& provider) {
  return anchor.container().read(provider.notifier());
}

// The clipboard write completes on a later turn; a page gone by then, or
// no longer shown, shows nothing.
void copyThenSay(const FlowAnchor& anchor, const QString& text, const QString& said) {
  // The text is copied even when the page has gone, because only the snackbar needs a page to
  // stand on.
  QGuiApplication::clipboard()->setText(text);
  if (!anchor) return;
  // The owner is the timer's context object, so Qt drops the call if the page is destroyed first.
  // The anchor and the text are captured by copy because the references end with this function.
  QTimer::singleShot(0, anchor.owner(), [anchor, said] {
    if (anchor && anchor.owner()->isVisible())
      core::SnackbarMessagingService().showSnackbarMessage(anchor.owner(), {said, core::SnackBarType::success});
  });
}

// The parameters are taken by value, as in the other coroutines here: a reference could dangle
// once the caller returns at the first wait. The count serves the question's wording only and
// isn't passed on to the reminder.
Task<> remindOwing(FlowAnchor anchor, int owing, QString teamId, QString seasonId) {
  const std::shared_ptr<PaymentReminder> reminder = controllerOf(anchor, paymentReminderProvider);
  anchor.keepListened(paymentReminderProvider);
  core::ui::ConfirmSheetOptions options;
  // The neutral tier's own name ("NEUTRAL") says nothing to the manager asked.
  options.eyebrow = QStringLiteral("DUES REMINDERS");
  options.title = QStringLiteral("Remind %1 %2?").arg(owing).arg(owing == 1 ? "player" : "players");
  options.body =
      QStringLiteral("Each one gets a push with their own balance and anything overdue. Paid-up players hear nothing.");
  options.confirmLabel = QStringLiteral("Send reminders");
  Task<bool> asking = core::ui::showConfirmSheet(anchor.owner(), std::move(options));
  const bool confirmed = co_await asking;
  // This is the last look at the anchor. Once the reminder has started, nothing below touches the
  // page, so the write can finish without it.
  if (!confirmed || !anchor) co_return;
  // No uid means everyone who owes; remindMember passes one to the same method to narrow it to a
  // single player.
  Task<> reminding = reminder->remindBalances(seasonId, teamId, std::nullopt);
  co_await reminding;
}

// The share and entry are copies from the moment of the press, so the payment named in the
// question is the one removed, even if the screen is rebuilt from a newer ledger meanwhile.
Task<> removeConfirmed(FlowAnchor anchor, QString memberName, RequestShare share, PaymentEntry entry, QString teamId,
                       QString seasonId, QString memberUid) {
  const std::shared_ptr<PaymentActions> actions = controllerOf(anchor, paymentActionsProvider);
  anchor.keepListened(paymentActionsProvider);
  core::ui::ConfirmSheetOptions options;
  options.title = QStringLiteral("Remove %1 payment?").arg(core::formatCents(entry.amountCents));
  // Both values go into one arg() call, which fills the places in a single pass. Chained calls
  // would search the inserted name again, and a "%2" inside it would be replaced by the title.
  options.body = QStringLiteral("It comes off %1's %2 total. Use this to fix a mistake.")
                     .arg(firstNameOf(memberName), share.request.title);
  options.confirmLabel = QStringLiteral("Remove");
  options.tier = core::ui::PavConfirmTier::destructive;
  Task<bool> asking = core::ui::showConfirmSheet(anchor.owner(), std::move(options));
  const bool confirmed = co_await asking;
  if (!confirmed || !anchor) co_return;
  Task<> removing = actions->removeEntry(entry, share, seasonId, teamId, memberUid);
  co_await removing;
}

// The sheet, then the write over the given shares.
Task<> recordThroughSheet(FlowAnchor anchor, RecordPaymentInput input, std::vector<RequestShare> shares, QString teamId,
                          QString seasonId, QString memberUid) {
  const std::shared_ptr<PaymentActions> actions = controllerOf(anchor, paymentActionsProvider);
  anchor.keepListened(paymentActionsProvider);
  Task<std::optional<RecordPaymentResult>> asking = showRecordPaymentSheet(anchor.owner(), std::move(input));
  const std::optional<RecordPaymentResult> result = co_await asking;
  // An empty result means the sheet was closed without recording.
  if (!result || !anchor) co_return;
  // The shares are used up here, so they are moved. Their order matters: openRecordPayment hands
  // them over in due order, and the amount is spread across them.
  Task<> recording =
      actions->recordPayment(result->amountCents, std::move(shares), result->method, seasonId, teamId, memberUid);
  co_await recording;
}

// Keeps "no installment" apart from an amount of 0: without an installment the sheet receives no
// next amount at all.
std::optional<qint64> unpaidPartOf(const std::optional<InstallmentShare>& installment) {
  if (!installment) return std::nullopt;
  return installment->unpaidCents();
}

Task<> changeAmountThroughSheet(FlowAnchor anchor, MemberAmountInput input, RequestShare share, QString teamId,
                                QString seasonId, QString memberUid) {
  const std::shared_ptr<PaymentActions> actions = controllerOf(anchor, paymentActionsProvider);
  anchor.keepListened(paymentActionsProvider);
  Task<std::optional<qint64>> asking = showMemberAmountSheet(anchor.owner(), std::move(input));
  const std::optional<qint64> amount = co_await asking;
  // This tests whether there is an answer, not its size. An amount of 0 is a real answer, the
  // waiver, and must go on to the write.
  if (!amount || !anchor) co_return;
  Task<> changing = actions->changeAmountDue(*amount, std::move(share), seasonId, teamId, memberUid);
  co_await changing;
}

// Money collected allows closing only; with nothing collected, cancelling
// is offered beside it.
Task<std::optional<CloseChoice>> askHowToClose(QWidget* owner, QString title, qint64 owed, bool collected) {
  // With nothing paid, the sheet's own choice is passed straight back, including an empty one when
  // it is dismissed.
  if (!collected) {
    Task<std::optional<CloseChoice>> choosing = showCloseOrCancelSheet(owner, title, owed);
    co_return co_await choosing;
  }
  core::ui::ConfirmSheetOptions options;
  options.title = QStringLiteral("Close %1?").arg(title);
  // A fully paid request has 0 owed and gets the short text. With 11000 still owed, the body opens
  // with "$110 is still unpaid."
  options.body = owed < 1
                     ? QStringLiteral("It moves to History.")
                     : core::formatCents(owed) + QStringLiteral(
                                                     " is still unpaid. It moves to History, stops counting toward "
                                                     "balances, and reminders stop.");
  options.confirmLabel = QStringLiteral("Close request");
  options.tier = core::ui::PavConfirmTier::destructive;
  Task<bool> asking = core::ui::showConfirmSheet(owner, std::move(options));
  const bool confirmed = co_await asking;
  if (!confirmed) co_return std::nullopt;
  // Agreeing here can mean stopCollecting and nothing else, so a request that has collected money
  // never reaches the cancelling write through this question.
  co_return CloseChoice::stopCollecting;
}

Task<> closeAfterAsking(FlowAnchor anchor, RequestRow row, std::function<void()> clearPicked, QString teamId,
                        QString seasonId) {
  const std::shared_ptr<PaymentActions> actions = controllerOf(anchor, paymentActionsProvider);
  anchor.keepListened(paymentActionsProvider);
  // The id is optional and is read without a check; confirmCloseRequest must have turned away a
  // request that has none.
  const QString requestId = *row.request.id;
  Task<std::optional<CloseChoice>> asking =
      askHowToClose(anchor.owner(), row.request.title, requestOwedCents(row), requestPaidCents(row) != 0);
  const std::optional<CloseChoice> choice = co_await asking;
  if (!choice || !anchor) co_return;
  // Runs after the answer and before the write, so the screen has let go of the request by the
  // time it changes. The callback may be empty, and calling an empty std::function throws.
  if (clearPicked) clearPicked();
  // The flag picks the kind of ending: true cancels the request, false closes it.
  Task<> closing = actions->closeRequest(*choice == CloseChoice::cancel, requestId, seasonId, teamId);
  co_await closing;
}

}  // namespace

// Each flow takes an anchor of its own, keeping its controller listened
// for as long as it runs.
DuesScreenActions::DuesScreenActions(QWidget* screen, QString teamId, QString seasonId)
    : m_anchor(screen), m_teamId(std::move(teamId)), m_seasonId(std::move(seasonId)) {}

// The ledger is needed just for the count, taken before the flow starts; with 0 owing no sheet
// opens.
void DuesScreenActions::confirmBalanceReminders(const TeamLedger& ledger) const {
  const int owing = ledgerOwingCount(ledger);
  if (owing == 0 || !m_anchor) return;
  // The flow gets a new anchor on the same page instead of a reference to m_anchor, because this
  // object may be replaced by a rebuild while the sheet is open.
  async::spawn(remindOwing(FlowAnchor(m_anchor.owner()), owing, m_teamId, m_seasonId),
               QStringLiteral("remind owing players"));
}

void DuesScreenActions::remindMember(const QString& uid) const {
  if (!m_anchor) return;
  const std::shared_ptr<PaymentReminder> reminder = controllerOf(m_anchor, paymentReminderProvider);
  async::spawn(reminder->remindBalances(m_seasonId, m_teamId, uid), QStringLiteral("remind a member"));
}

// There is no anchor check here, unlike in the methods that spawn: copyThenSay makes its own and
// still copies without a page.
void DuesScreenActions::copyBalances(const TeamLedger& ledger, const std::optional<QString>& teamName) const {
  copyThenSay(m_anchor, ledgerSummaryText(ledger, teamName.value_or(kUnknownTeamName)),
              QStringLiteral("Balances copied - paste them into the group chat."));
}

void DuesScreenActions::copyBalanceMessage(const MemberBalance& member, const std::optional<QString>& teamName) const {
  copyThenSay(m_anchor, memberReminderMessage(member, teamName.value_or(kUnknownTeamName)),
              QStringLiteral("Message copied - paste it into a text."));
}

void DuesScreenActions::confirmRemoveEntry(const MemberBalance& member, const RequestShare& share,
                                           const PaymentEntry& entry) const {
  if (!m_anchor) return;
  async::spawn(
      removeConfirmed(FlowAnchor(m_anchor.owner()), member.name, share, entry, m_teamId, m_seasonId, member.uid),
      QStringLiteral("remove a payment"));
}

void DuesScreenActions::addMemberToRequest(const MemberBalance& member, const PaymentRequest& request) const {
  if (!m_anchor) return;
  const std::shared_ptr<PaymentActions> actions = controllerOf(m_anchor, paymentActionsProvider);
  async::spawn(actions->addMember(request, m_seasonId, m_teamId, member.uid), QStringLiteral("add to a request"));
}

void DuesScreenActions::openRecordPayment(const MemberBalance& member, bool self) const {
  // Someone who owes nothing has no owing shares, so the sheet doesn't open and there is nothing
  // to spread a payment over.
  std::vector<RequestShare> shares = memberOwingShares(member);
  if (shares.empty() || !m_anchor) return;
  // Stays empty when no installment is next, and unpaidPartOf then passes that on to the sheet.
  std::optional<InstallmentShare> next;
  if (const std::optional<ShareInstallment> due = nextDueInstallment(member)) next = due->installment;
  // The input is completed before the shares are moved into the flow below, since `spread` needs
  // their count: it is true once a payment may be divided over two or more requests.
  RecordPaymentInput input{.title = self ? QStringLiteral("Record a payment")
                                         : QStringLiteral("Record %1's payment").arg(firstNameOf(member.name)),
                           .owedCents = memberOwedCents(member),
                           .overdueCents = memberOverdueCents(member),
                           .nextCents = unpaidPartOf(next),
                           .spread = shares.size() > 1};
  async::spawn(recordThroughSheet(FlowAnchor(m_anchor.owner()), std::move(input), std::move(shares), m_teamId,
                                  m_seasonId, member.uid),
               QStringLiteral("record a payment"));
}

void DuesScreenActions::openRecordSharePayment(const QString& uid, const QString& memberName, const RequestShare& share,
                                               bool self) const {
  if (!m_anchor) return;
  // A single share needs no spreading, so `spread` keeps its default. The title names the request,
  // as in "Dee · Fall fees", and the player's own view drops the name.
  RecordPaymentInput input{
      .title = self ? share.request.title : firstNameOf(memberName) + QStringLiteral(" · ") + share.request.title,
      .owedCents = shareOwedCents(share),
      .overdueCents = shareOverdueCents(share),
      .nextCents = unpaidPartOf(nextUnpaidInstallment(share))};
  async::spawn(recordThroughSheet(FlowAnchor(m_anchor.owner()), std::move(input), {share}, m_teamId, m_seasonId, uid),
               QStringLiteral("record a share payment"));
}

void DuesScreenActions::openAmountDue(const MemberBalance& member, const RequestShare& share) const {
  if (!m_anchor) return;
  // The standard amount is the request's, while the current one is this member's. After a waiver
  // on a $40 request they are 4000 and 0.
  MemberAmountInput input{.firstName = firstNameOf(member.name),
                          .requestTitle = share.request.title,
                          .standardCents = share.request.amountCents,
                          .currentCents = shareDueCents(share),
                          .paidCents = sharePaidCents(share)};
  async::spawn(
      changeAmountThroughSheet(FlowAnchor(m_anchor.owner()), std::move(input), share, m_teamId, m_seasonId, member.uid),
      QStringLiteral("change an amount due"));
}

void DuesScreenActions::confirmCloseRequest(const RequestRow& row, std::function<void()> clearPicked) const {
  // The id check is what allows closeAfterAsking to read the id without testing it again.
  if (!row.request.id || !m_anchor) return;
  async::spawn(closeAfterAsking(FlowAnchor(m_anchor.owner()), row, std::move(clearPicked), m_teamId, m_seasonId),
               QStringLiteral("close a request"));
}

}  // namespace qv::dues
