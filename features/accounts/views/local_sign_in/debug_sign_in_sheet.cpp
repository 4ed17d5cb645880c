/*
 * Lists the seeded accounts, signs in as the tapped one and shows progress or failure. The
 * constructor builds the pills and rows once, along with vectors of emails and subtitles that
 * share their indexes; later updates find a widget's data by that index. The first render asks for
 * the invite codes and subscribes to the sign-in controller. A tap then stores the pending email
 * and starts the sign-in, and the listener sets the mark, takes it away again and reports an
 * error. The coroutines hold the sheet as a QPointer and test it after each wait.
 */
#include "features/accounts/views/local_sign_in/debug_sign_in_sheet.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "core/errors/snackbar_service.h"
#include "core/log/app_logger.h"
#include "core/services/logger_provider.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/layout/wrap_layout.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/accounts/models/seed_accounts.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/debug_sign_in_controller.h"
#include "platform/auth/auth_exception.h"
#include "platform/docdb/error.h"
#include "platform/functions/functions_exception.h"

namespace qv::accounts {

namespace {

using platform::async::Task;

// Stands in for a pill's number or a row's value text while that account signs in.
const QString kPendingMark = QStringLiteral("…");

// The code is shown only when there is no message: "unavailable" with an empty message gives
// "Sign-in failed (unavailable)."
QString codeAndMessage(const QString& code, const QString& message) {
  return message.isEmpty() ? QStringLiteral("Sign-in failed (%1).").arg(code) : message;
}

// Holds the sheet only as a QPointer: it may be closed by hand while the
// sign-in runs, and the sign-in goes on without it.
Task<> signInThenClose(QPointer<DebugSignInSheet> sheet, std::shared_ptr<DebugSignInController> controller,
                       QString email) {
  Task<> signingIn = controller->signInAsSeedAccount(email);
  co_await signingIn;
  // The outcome is read from the controller's state. With an error the sheet stays open for
  // another try, and the listener in render shows the snackbar.
  if (sheet && !controller->state().hasError()) core::ui::closeNearestSheet(sheet);
}

}  // namespace

// A failure leaves the plain subtitles: the sheet works without the codes.
Task<> DebugSignInSheet::showSeededCodes(QPointer<DebugSignInSheet> sheet, AccountFunctionsRepository functions,
                                         core::AppLogger* logger) {
  // The repository and the logger come in as arguments, so neither the call nor the warning needs
  // a sheet that still exists.
  try {
    Task<std::map<QString, QStringList>> asking = functions.callShortcutInviteCodes();
    const std::map<QString, QStringList> codes = co_await asking;
    if (sheet) sheet->showInviteCodes(codes);
  } catch (...) {
    logger->logWarning(QStringLiteral("The seeded invite codes could not be read"), std::current_exception());
  }
}

// error must not be null, as rethrowing a null exception_ptr is undefined. The listener in render
// calls this only after hasError.
QString debugSignInErrorMessage(std::exception_ptr error, const QString& email) {
  try {
    std::rethrow_exception(std::move(error));
  } catch (const platform::auth::AuthException& e) {
    // Both codes get the same advice and the exception's own message is dropped, so a wrong
    // password also reads as an account that was not seeded.
    if (e.code() == QLatin1String("user-not-found") || e.code() == QLatin1String("invalid-credential"))
      return QStringLiteral("No debug account ") + email +
             QStringLiteral(" in the local data: seed the demo data (quorvale-seed) and try again.");
    return codeAndMessage(e.code(), e.message());
  } catch (const platform::functions::FunctionsException& e) {
    return codeAndMessage(e.code(), e.message());
  } catch (const platform::docdb::DocDbError& e) {
    return codeAndMessage(e.codeName(), e.message());
  } catch (...) {
    // For other exception types no detail is shown; the text of a std::runtime_error, for one,
    // does not reach the snackbar.
    return QStringLiteral("Sign-in failed.");
  }
}

DebugSignInSheet::DebugSignInSheet(QWidget* parent) : ConsumerWidget(parent) {
  setObjectName(QStringLiteral("debug_sign_in_sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 16);
  column->setSpacing(0);
  column->addWidget(new core::ui::ThemedText(
      QStringLiteral("Debug: sign in as teammate"),
      [](const core::AppTheme& theme) { return theme.text.titleLarge.withColor(theme.scheme.onSurface); }));
  column->addSpacing(4);
  column->addWidget(new core::ui::ThemedText(
      QStringLiteral("Local environment only - the accounts the demo data (quorvale-seed) last made."),
      [](const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.faint); },
      {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0}));
  column->addSpacing(8);
  // list() runs here, so pills() and rows() are filled before the first render. Only the list
  // scrolls; the heading above it stays in place.
  column->addWidget(core::ui::makeVerticalScrollArea(list()), 1);
}

// Call it once only: it appends to the member vectors, and a second run would shift the indexes
// that showPending and showInviteCodes rely on.
QWidget* DebugSignInSheet::list() {
  const QString domain = shortcutMailDomain();
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new core::ui::PavSectionHeader(QStringLiteral("TEAM WITH HISTORY")));
  std::vector<QWidget*> pills;
  for (int number = 1; number <= kNumberedTeammates; ++number) {
    const QString email = seedAccountEmail(numberedTeammateKey(number), domain);
    // email is captured by value, since the loop's variable is gone by the time of the tap.
    auto* pill = new core::ui::PavChoicePill(QString::number(number), false, [this, email] { signInAs(email); },
                                             {.selectedTier = core::ui::PavPillTier::inverse});
    pill->setObjectName(QStringLiteral("debug_pill_%1").arg(number));
    m_pills.push_back(pill);
    m_pillEmails.push_back(email);
    pills.push_back(pill);
  }
  column->addWidget(new core::ui::PavWrap(std::move(pills), 7));

  QString scenario;
  for (const SeedAccount& account : seedAccounts()) {
    // A heading is added whenever the scenario differs from that of the account before, so
    // accounts of one scenario must stand together in seedAccounts(). The order A, A, B gives two
    // headings; A, B, A would give three.
    if (account.scenario != scenario) {
      scenario = account.scenario;
      column->addWidget(new core::ui::PavSectionHeader(scenario.toUpper()));
    }
    const QString email = seedAccountEmail(account.key, domain);
    auto* row = new core::ui::PavListRow(account.displayName,
                                         {.value = account.subtitle, .action = [this, email] { signInAs(email); }});
    row->setObjectName(QStringLiteral("debug_row_") + account.key);
    row->setMinimumHeight(44);
    m_rows.push_back(row);
    m_rowEmails.push_back(email);
    // The subtitle is kept apart from the widget, because the pending mark overwrites the widget's
    // text and this copy restores it.
    m_rowSubtitles.push_back(account.subtitle);
    column->addWidget(row);
  }
  column->addStretch(1);
  return content;
}

void DebugSignInSheet::render() {
  // m_states doubles as the mark of the first render: later renders neither ask for the codes
  // again nor add a second listener.
  if (m_states) return;
  platform::async::spawn(showSeededCodes(QPointer<DebugSignInSheet>(this), read(accountFunctionsRepositoryProvider),
                                         read(core::inAppLoggerProvider)),
                         QStringLiteral("seeded invite codes"));
  // Follows the controller through its listener, so the pending mark is up
  // the moment a sign-in starts.
  m_states = container().listen(debugSignInProvider, [this](const auto*, const auto& next) {
    showPending(next.isLoading());
    // The mark is updated for every state, but an error is reported only once loading is over.
    if (next.isLoading() || !next.hasError()) return;
    core::showSnackbar(container(), this,
                       core::errorSnackbarMessage(
                           debugSignInErrorMessage(next.error()->exception, m_pendingEmail.value_or(QString()))));
  });
}

void DebugSignInSheet::signInAs(const QString& email) {
  // While a sign-in runs other taps are dropped, so m_pendingEmail keeps naming the account that
  // is being signed in.
  if (read(debugSignInProvider).isLoading()) return;
  // Must be set before the sign-in starts: the listener compares against it as soon as the state
  // turns to loading. It is kept afterwards, because the error text names it.
  m_pendingEmail = email;
  std::shared_ptr<DebugSignInController> controller = read(debugSignInProvider.notifier());
  platform::async::spawn(signInThenClose(QPointer<DebugSignInSheet>(this), controller, email),
                         QStringLiteral("debug sign-in"));
}

void DebugSignInSheet::showPending(bool loading) {
  // m_pendingEmail outlives the sign-in, so loading has to be tested too; with loading false each
  // entry gets its own text back.
  const auto pending = [&](const QString& email) { return loading && m_pendingEmail == email; };
  for (size_t i = 0; i < m_pills.size(); ++i) {
    // Pills carry no stored label: index 0 is teammate 1, so index 15 becomes "16" again.
    m_pills[i]->setLabel(pending(m_pillEmails[i]) ? kPendingMark : QString::number(int(i) + 1));
  }
  for (size_t i = 0; i < m_rows.size(); ++i) {
    m_rows[i]->valueText()->setText(pending(m_rowEmails[i]) ? kPendingMark : m_rowSubtitles[i]);
  }
}

void DebugSignInSheet::showInviteCodes(const std::map<QString, QStringList>& codes) {
  const std::vector<SeedAccount>& accounts = seedAccounts();
  for (size_t i = 0; i < m_rows.size(); ++i) {
    // Row i belongs to accounts[i] because list() added one row per seeded account in the same
    // order. An account without an entry in codes keeps its subtitle.
    const auto found = codes.find(accounts[i].key);
    if (found != codes.end()) m_rowSubtitles[i] = seedAccountSubtitle(accounts[i], found->second);
  }
  // The new subtitles are drawn through showPending, so codes that arrive during a sign-in do not
  // wipe out the pending mark.
  showPending(read(debugSignInProvider).isLoading());
}

}  // namespace qv::accounts
