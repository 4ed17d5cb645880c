/*
 * Shows the dues editors on a team seeded for the purpose. The constructor signs up, seeds the
 * documents and shows the routes, then either pushes the create screen or opens a sheet over the
 * payments page. What touches a page or sheet runs from a short timer, because that widget has to
 * be built first. If the widget is not there when the timer fires, the step ends quietly and the
 * preview stays as it was.
 */
#include "features/dues/views/previews/dues_preview.h"

#include <QTimer>
#include <chrono>

#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/dues/views/create/create_payment_request_screen.h"
#include "features/dues/views/editors/close_or_cancel_sheet.h"
#include "features/dues/views/editors/dues_amount_field.h"
#include "features/dues/views/editors/installment_payment_sheet.h"
#include "features/dues/views/editors/installment_plan_editor.h"
#include "features/dues/views/editors/member_amount_sheet.h"
#include "features/dues/views/editors/record_payment_sheet.h"
#include "platform/async/task.h"
#include "platform/docdb/value.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::dues {

namespace {

namespace docdb = platform::docdb;
namespace router = platform::router;

const char* const kPlayers[] = {"Maya Okafor", "Jonas Berg",    "Priya Nair", "Leo Santos",
                                "Hana Kim",    "Sam Whitfield", "Ines Duarte"};

// Builds one team with its season, the signed-in user as admin, and the players. The ids must
// agree across the paths: "rovers" and "spring" are also the ids the constructor routes to.
teams::previews::Documents duesDocumentsFor(const QString& uid) {
  // One time, 20 days (480 hours) before now, shared by the team, the season and the members.
  const docdb::Value created =
      docdb::Timestamp::fromTimePoint(std::chrono::system_clock::now() - std::chrono::hours(24 * 20));
  const QString season = "teams/rovers/seasons/spring";
  teams::previews::Documents documents{
      {"users/" + uid, {{"displayName", "Ada Lovelace"}, {"teamIds", docdb::Array{"rovers"}}}},
      {"teams/rovers",
       {{"name", "Riverside Rovers"}, {"createdBy", uid}, {"createdAt", created}, {"currentSeasonId", "spring"}}},
      {season, {{"name", "Spring 2027"}, {"createdAt", created}}},
      {"teams/rovers/members/" + uid,
       {{"uid", uid}, {"role", "admin"}, {"displayName", "Ada Lovelace"}, {"joinedAt", created}}},
      {season + "/rosterEntries/" + uid, {{"uid", uid}, {"managerOnly", true}}},
  };
  // The index is raised before use, so the players get p1 to p7. Each gets a member document and a
  // roster entry under the same id, which is what ties the two together.
  int index = 0;
  for (const char* name : kPlayers) {
    const QString id = QStringLiteral("p%1").arg(++index);
    documents.push_back({"teams/rovers/members/" + id,
                         {{"uid", id}, {"role", "player"}, {"displayName", name}, {"joinedAt", created}}});
    documents.push_back({season + "/rosterEntries/" + id, {{"uid", id}, {"displayName", name}}});
  }
  return documents;
}

// The first widget under `root` that is a T; T has no meta-object of its
// own, so findChild would take any widget for one.
template <class T>
T* firstUnder(const QWidget* root) {
  // A null root is accepted, so callers can pass on a lookup that found nothing. The root itself
  // is not tested, only the widgets below it.
  if (!root) return nullptr;
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
  }
  return nullptr;
}

// Looks in the topmost sheet alone, so a sheet lying beneath it is not touched.
template <class T>
T* sheetContent(QWidget* over) {
  return firstUnder<T>(core::ui::SheetHost::topmost(over));
}

// The sheets stay open until the preview goes; their answers go nowhere.
platform::async::Task<> showRecordPayment(QWidget* context) {
  // Amounts are in cents: $50 owed, of which $20 is overdue.
  RecordPaymentInput input{.title = QStringLiteral("Record Maya's payment"),
                           .owedCents = 5000,
                           .overdueCents = 2000,
                           .nextCents = 2000,
                           .spread = true};
  platform::async::Task<std::optional<RecordPaymentResult>> sheet = showRecordPaymentSheet(context, std::move(input));
  co_await sheet;
}

platform::async::Task<> showMemberAmount(QWidget* context) {
  // The current amount equals the standard one, so the sheet opens on a member without an amount
  // of their own who has paid $40 of $120.
  MemberAmountInput input{.firstName = QStringLiteral("Maya"),
                          .requestTitle = QStringLiteral("Spring ice time"),
                          .standardCents = 12000,
                          .currentCents = 12000,
                          .paidCents = 4000};
  platform::async::Task<std::optional<qint64>> sheet = showMemberAmountSheet(context, std::move(input));
  co_await sheet;
}

// The caller passes the time in, so the due date and "now" are the same instant. The three amounts
// of 3000 add up to the total of 9000; keep them in step when changing either.
platform::async::Task<> showInstallmentPayment(QWidget* context, core::DateTime now) {
  InstallmentPaymentInput input{
      .number = 1, .dueDate = now, .amounts = {3000, 3000, 3000}, .totalCents = 9000, .now = now};
  platform::async::Task<std::optional<InstallmentDraft>> sheet = showInstallmentPaymentSheet(context, std::move(input));
  co_await sheet;
}

platform::async::Task<> showCloseOrCancel(QWidget* context) {
  platform::async::Task<std::optional<CloseChoice>> sheet =
      showCloseOrCancelSheet(context, QStringLiteral("Spring ice time"), 84000);
  co_await sheet;
}

}  // namespace

// Compares whole names, so a part such as "create" is not known. The separator must stay the same
// as in names().
bool DuesPreview::knows(const QString& screen) { return names().split(QStringLiteral(", ")).contains(screen); }

// Serves both as the usage text and as the list knows() checks. A new sheet needs its name here
// and a branch in openSheet().
QString DuesPreview::names() {
  return QStringLiteral(
      "create-payment-request, create-payment-request-plan, record-payment, member-amount, installment-payment, "
      "close-or-cancel");
}

DuesPreview::DuesPreview(const QString& screen, QWidget* parent) : RoutedPreview(parent) {
  // Seeding comes before the routes are shown, so that the payments page has a team to open on.
  // The documents are passed as a function because their paths contain the user's uid.
  teams::previews::signUpAndSeed(&duesDocumentsFor);
  router::RouterConfig config;
  config.routes = {
      teams::previews::labelledRoute("/teams/:teamId/payments", "payments"),
      {.path = "/teams/:teamId/payments/create",
       .name = "create-payment-request",
       .builder = createPaymentRequestPage()},
  };
  config.initialLocation = QStringLiteral("/teams/rovers/payments");
  showRoutes(std::move(config));
  // The prefix covers both create screens, and the "-plan" ending picks the one that is filled in.
  // The season id travels as the route's extra value, not in the path.
  if (screen.startsWith(QLatin1String("create-payment-request"))) {
    router().push(QStringLiteral("/teams/rovers/payments/create"), QStringLiteral("spring"));
    if (screen.endsWith(QLatin1String("-plan"))) QTimer::singleShot(100, this, [this] { fillPlan(); });
    return;
  }
  // The name is captured by copy because the constructor's argument may be gone when the timer
  // fires. Giving `this` as context drops the call if the preview is destroyed first.
  QTimer::singleShot(100, this, [this, screen] { openSheet(screen); });
}

// The steps build on one another: the total is entered before it is split, installments are turned
// on before their count is picked, and the first row is opened last. The indexes expect at least
// two count pills and one row. Three even payments of $90 would be $30 each before the first is
// raised.
void DuesPreview::fillPlan() {
  auto* page = firstUnder<CreatePaymentRequestScreen>(this);
  if (!page) return;
  page->amountField()->setText(QStringLiteral("90"));
  page->titleField()->setText(QStringLiteral("Spring ice time"));
  page->installmentsPill(true)->activate();
  page->planEditor()->countPills()[1]->activate();
  page->planEditor()->rows()[0]->activate();
  // The first payment raised to $40 through its sheet, as a manager would.
  QTimer::singleShot(60, this, [this] {
    // Looked up when the timer fires, since activating the row is what opens this sheet.
    auto* sheet = sheetContent<InstallmentPaymentSheet>(this);
    if (!sheet) return;
    sheet->field()->setText(QStringLiteral("40"));
    sheet->saveButton()->activate();
  });
}

// The sheet is placed over the router's current page, so this has to run after the routes are
// shown. A name that matches no branch opens nothing.
void DuesPreview::openSheet(const QString& screen) {
  auto* view = findChild<router::RouterView*>();
  QWidget* page = view ? view->currentPage() : nullptr;
  if (!page) return;
  const QString what = QStringLiteral("preview a dues sheet");
  if (screen == QLatin1String("record-payment")) {
    platform::async::spawn(showRecordPayment(page), what);
  } else if (screen == QLatin1String("member-amount")) {
    platform::async::spawn(showMemberAmount(page), what);
  } else if (screen == QLatin1String("installment-payment")) {
    platform::async::spawn(showInstallmentPayment(page, core::DateTime::now()), what);
    // The amount is typed but not saved, so the sheet stays open showing the edit; fillPlan()
    // saves instead.
    QTimer::singleShot(60, this, [this] {
      if (auto* sheet = sheetContent<InstallmentPaymentSheet>(this)) sheet->field()->setText(QStringLiteral("40"));
    });
  } else if (screen == QLatin1String("close-or-cancel")) {
    platform::async::spawn(showCloseOrCancel(page), what);
  }
}

}  // namespace qv::dues
