/*
 * Connects the fields of the new-request page to one form object. The input callbacks write a
 * value into m_form and then call refresh(), which pushes the form's state back out to the
 * widgets. Subscriptions opened when the page is shown bring in the player count and the outcome
 * of sending. The due date and a single payment are edited in sheets awaited by coroutines, which
 * check that the page still exists before they write the answer. submit() only starts the request;
 * stateChanged() hears how it ended and closes the page on success.
 */
#include "features/dues/views/create/create_payment_request_screen.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <any>

#include "core/errors/error_path.h"
#include "core/formatting/date_format.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_switch.h"
#include "core/ui/controls/pav_switch_row.h"
#include "core/ui/fields/pav_picker_field.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/dues/state/dues_controllers.h"
#include "features/dues/views/editors/due_date_picker.h"
#include "features/dues/views/editors/dues_amount_field.h"
#include "features/dues/views/editors/installment_payment_sheet.h"
#include "features/dues/views/editors/installment_plan_editor.h"
#include "features/dues/views/editors/sheet_parts.h"
#include "features/teams/state/team_providers.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/consumer_widget.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;
namespace state = platform::state;

constexpr int kTitleLimit = 80;

// An eyebrow over a line of pills.
QWidget* pillGroup(const QString& eyebrow, std::vector<QWidget*> pills) {
  // Created without a parent: the layout makes the eyebrow and the pills children of the group,
  // and the caller places the group itself.
  auto* group = new QWidget;
  auto* column = new QVBoxLayout(group);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(editorEyebrow(eyebrow));
  column->addWidget(new ui::PavWrap(std::move(pills), 8));
  return group;
}

// The sheet's answer goes into the form while the page is still there.
platform::async::Task<> editInto(QPointer<CreatePaymentRequestScreen> screen, InstallmentPaymentInput input,
                                 std::function<void(const InstallmentDraft&)> apply) {
  platform::async::Task<std::optional<InstallmentDraft>> editing =
      showInstallmentPaymentSheet(screen.data(), std::move(input));
  // The user may leave the page during this wait, so nothing after it may assume that the screen
  // still exists.
  const std::optional<InstallmentDraft> draft = co_await editing;
  // The screen check protects more than this function: the apply callback made in editPayment()
  // holds a bare `this`, and must not run once the page is gone. A sheet closed without an answer
  // changes nothing.
  if (draft && screen) apply(*draft);
}

// Takes its arguments by value because it goes on after pickDueDate() has returned; a reference to
// a caller's local would dangle by then.
platform::async::Task<> pickInto(QPointer<CreatePaymentRequestScreen> screen, core::DateTime initial,
                                 core::DateTime now) {
  platform::async::Task<std::optional<core::DateTime>> picking = dues::pickDueDate(screen.data(), initial, now);
  const std::optional<core::DateTime> picked = co_await picking;
  // No date picked leaves the form's due date as it was, so backing out of the picker does not
  // clear it.
  if (picked && screen) screen->chooseDueDate(*picked);
}

}  // namespace

CreatePaymentRequestScreen::CreatePaymentRequestScreen(QString teamId, QString seasonId, core::DateTime today,
                                                       QWidget* parent)
    : QWidget(parent),
      m_teamId(std::move(teamId)),
      m_seasonId(std::move(seasonId)),
      m_today(today),
      m_form(today),
      m_amount(new DuesAmountField({}, {.key = QStringLiteral("request_amount_field"),
                                        .autofocus = true,
                                        .onChanged =
                                            [this](const QString& text) {
                                              // The text is stored as typed and parsed anew
                                              // whenever an amount is needed, so half-typed input
                                              // is simply no amount yet.
                                              m_form.amountText = text;
                                              refresh();
                                            }})),
      m_title(new ui::PavTextField(QStringLiteral("What for"), {.key = QStringLiteral("request_title_field"),
                                                                .onChanged =
                                                                    [this](const QString& text) {
                                                                      // Kept untrimmed, so a space typed between two words
                                                                      // survives; trimming happens when the form is judged
                                                                      // or sent.
                                                                      m_form.title = text;
                                                                      refresh();
                                                                    },
                                                                .capitalization = ui::PavCapitalization::sentences,
                                                                .maxLength = kTitleLimit})),
      m_plan(new InstallmentPlanEditor({.countChosen =
                                            [this](int count) {
                                              m_form.plan.chooseCount(count);
                                              refresh();
                                            },
                                        .cadenceChosen =
                                            [this](InstallmentCadence cadence) {
                                              m_form.plan.chooseCadence(cadence);
                                              refresh();
                                            },
                                        .paymentTapped = [this](int index) { editPayment(index); },
                                        .splitEvenly =
                                            [this] {
                                              m_form.plan.splitEvenlyAgain();
                                              refresh();
                                            }})),
      m_dueDate(new ui::PavPickerField(
          QStringLiteral("Due date"), {}, [this] { pickDueDate(); }, QStringLiteral("No due date"))),
      m_reminder(new ui::PavSwitchRow({}, {}, false)) {
  setObjectName(QStringLiteral("create_payment_request_screen"));
  m_dueDate->setObjectName(QStringLiteral("request_due_date_field"));
  std::vector<QWidget*> kinds;
  // categoryPill() finds a pill by its position here, league first and team second. Both orders
  // have to change together.
  for (const PaymentRequestCategory category : {PaymentRequestCategory::league, PaymentRequestCategory::team}) {
    auto* pill = editorPill(categoryLabel(category), [this, category] { chooseCategory(category); });
    m_categoryPills.push_back(pill);
    kinds.push_back(pill);
  }
  std::vector<QWidget*> ways;
  // False comes first, so "All at once" sits at index 0 and "Installments" at index 1, as
  // installmentsPill() expects.
  for (const bool installments : {false, true}) {
    auto* pill = editorPill(installments ? QStringLiteral("Installments") : QStringLiteral("All at once"),
                            [this, installments] { chooseInstallments(installments); });
    m_payPills.push_back(pill);
    ways.push_back(pill);
  }
  // The plan and the due date take one place in the form, only one shown.
  auto* schedule = new QWidget;
  auto* scheduleColumn = new QVBoxLayout(schedule);
  scheduleColumn->setContentsMargins(0, 0, 0, 0);
  scheduleColumn->setSpacing(0);
  scheduleColumn->addWidget(m_plan);
  scheduleColumn->addWidget(m_dueDate);
  // A request always goes to every player: the one pill is shown, chosen.
  auto* everyone = editorPill(QStringLiteral("Everyone"), {});
  everyone->setSelected(true);

  m_sheet =
      new ui::PavFormSheet({.eyebrowTitle = QStringLiteral("New request"),
                            .fields = {m_amount, pillGroup(QStringLiteral("What kind"), std::move(kinds)), m_title,
                                       pillGroup(QStringLiteral("How they pay"), std::move(ways)), schedule,
                                       pillGroup(QStringLiteral("Send to · Everyone"), {everyone}), m_reminder},
                            .submitLabel = QStringLiteral("Send request"),
                            .onSubmit = [this] { submit(); },
                            .onClose = [this] { close(); },
                            .submitKey = QStringLiteral("request_submit_button")},
                           this);
  m_sheet->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_sheet);
  // Until this call the reminder row has no texts, no category or payment pill is selected, and
  // the plan and the due date are both set to show. It has to come last, because refresh() also
  // reaches m_sheet and both lists of pills.
  refresh();
}

// Anything but league maps to index 1, so a third category would need a lookup of its own rather
// than another pill at the end.
ui::PavChoicePill* CreatePaymentRequestScreen::categoryPill(PaymentRequestCategory category) const {
  return m_categoryPills[category == PaymentRequestCategory::league ? 0 : 1];
}

ui::PavChoicePill* CreatePaymentRequestScreen::installmentsPill(bool installments) const {
  return m_payPills[installments ? 1 : 0];
}

void CreatePaymentRequestScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the page reappears, for instance after it was hidden. An
  // active subscription means the listeners are already in place.
  if (m_controller.active()) return;
  // Listened while the page is shown, which also keeps the controller.
  state::Container& container = state::containerOf(this);
  m_controller =
      container.listen(createPaymentRequestProvider, [this](const auto*, const auto& next) { stateChanged(next); });
  // Both listeners ignore the value they are handed and count again from scratch, because the
  // number depends on the roster and the members together.
  m_roster =
      container.listen(teams::currentRosterProvider(m_teamId), [this](const auto*, const auto&) { countPlayers(); });
  m_members =
      container.listen(teams::teamMembersProvider(m_teamId), [this](const auto*, const auto&) { countPlayers(); });
  // Counts what the two subscriptions hold already, rather than waiting for the next change to
  // either.
  countPlayers();
}

bool CreatePaymentRequestScreen::eventFilter(QObject* watched, QEvent* event) {
  // Crossing the wide breakpoint rebuilds the sheet's button.
  if (watched == m_sheet && event->type() == QEvent::Resize) {
    // Queued so that the refresh runs after the sheet has handled the resize and reaches the new
    // button, which would otherwise miss the busy and enabled state. With `this` as the context,
    // Qt drops the call if the page is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { refresh(); }, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

void CreatePaymentRequestScreen::chooseCategory(PaymentRequestCategory category) {
  m_form.category = category;
  refresh();
}

void CreatePaymentRequestScreen::chooseInstallments(bool installments) {
  m_form.installments = installments;
  refresh();
}

void CreatePaymentRequestScreen::chooseDueDate(const core::DateTime& date) {
  m_form.dueDate = date;
  refresh();
}

void CreatePaymentRequestScreen::editPayment(int index) {
  const std::optional<qint64> total = m_form.amountCents();
  // An installment is edited against a total, so without at least one cent there is nothing to
  // divide. The index is checked against the plan as it stands now, before dates() is indexed with
  // it.
  if (!total || *total < 1 || index < 0 || index >= m_form.plan.count()) return;
  // The sheet numbers payments from 1, so index 0 opens as payment 1.
  InstallmentPaymentInput input{.number = index + 1,
                                .dueDate = m_form.plan.dates()[index],
                                .amounts = m_form.installmentAmounts(),
                                .totalCents = *total,
                                .now = m_today};
  // The page outlives any render; the edit applies to the total it was made for.
  const qint64 madeFor = *total;
  // Both the index and the total are captured by value. The answer is applied with these, not with
  // whatever the amount field holds by then.
  std::function<void(const InstallmentDraft&)> apply = [this, index, madeFor](const InstallmentDraft& draft) {
    m_form.plan.applyEdit(index, draft, madeFor);
    refresh();
  };
  platform::async::spawn(editInto(QPointer(this), std::move(input), std::move(apply)),
                         QStringLiteral("edit an installment"));
}

void CreatePaymentRequestScreen::pickDueDate() {
  // The picker opens on the date already chosen, or on today when there is none.
  platform::async::spawn(pickInto(QPointer(this), m_form.dueDate.value_or(m_today), m_today),
                         QStringLiteral("pick a due date"));
}

void CreatePaymentRequestScreen::countPlayers() {
  // The two reads stay in locals because value() gives out pointers. A null pointer, from a list
  // with no value yet, counts as an empty list.
  const auto roster = m_roster.read();
  const auto members = m_members.read();
  m_players = billedPlayerCount(roster.value(), members.value());
  refresh();
}

// Brings every widget in line with the form, and is safe to repeat. It leaves the text of the
// amount and title fields alone, so it can run on each keystroke without disturbing the typing.
void CreatePaymentRequestScreen::refresh() {
  const bool installments = m_form.installments;
  const std::optional<qint64> amount = m_form.amountCents();
  m_amount->setLabel(installments ? QStringLiteral("Total per player") : QStringLiteral("Amount per player"));
  m_amount->setNote(requestAmountNote(amount, m_players));
  for (const PaymentRequestCategory category : {PaymentRequestCategory::league, PaymentRequestCategory::team})
    categoryPill(category)->setSelected(m_form.category == category);
  m_title->setHint(m_form.category == PaymentRequestCategory::team ? QStringLiteral("Home jerseys")
                                                                   : QStringLiteral("Fall season dues"));
  installmentsPill(false)->setSelected(!installments);
  installmentsPill(true)->setSelected(installments);
  m_plan->setVisible(installments);
  m_dueDate->setVisible(!installments);
  // A hidden plan editor is not kept up to date. Switching to installments runs refresh() again,
  // which hands it the current plan as it appears.
  if (installments) {
    m_plan->setPlan({.amountCents = amount,
                     .dates = m_form.plan.dates(),
                     .amounts = m_form.installmentAmounts(),
                     .custom = m_form.installmentsCustom(),
                     .cadence = m_form.plan.cadence()});
  }
  m_dueDate->setValue(m_form.dueDate ? core::formatWeekdayMonthDay(*m_form.dueDate) : QString());

  const bool possible = m_form.reminderPossible();
  m_reminder->setTexts(
      installments ? QStringLiteral("Remind 2 days before each payment") : QStringLiteral("Remind 2 days before"),
      possible ? QStringLiteral("A push to anyone behind, with what they owe - then it stops")
               : QStringLiteral("Pick a due date to turn this on"));
  // The switch shows off while no reminder is possible, but the stored wish is not touched.
  // remindBeforeDue starts as true, so choosing a first due date turns the switch on without a
  // tap.
  m_reminder->setValue(possible && m_form.remindBeforeDue);
  // Left empty when there is no day to remind before, which takes the action off the toggle and
  // fixes it in place.
  std::function<void(bool)> onChanged;
  if (possible) {
    onChanged = [this](bool value) {
      m_form.remindBeforeDue = value;
      refresh();
    };
  }
  m_reminder->toggle()->setOnChanged(std::move(onChanged));

  m_sheet->setBusy(m_loading);
  m_sheet->setSubmitEnabled(m_form.canSubmit());
}

void CreatePaymentRequestScreen::submit() {
  // Repeats the button's own conditions because submit() is public and can be called without the
  // button. A second call while a request is loading is dropped.
  if (m_loading || !m_form.canSubmit()) return;
  auto controller = state::containerOf(this).read(createPaymentRequestProvider.notifier());
  // The request is built from the form at this moment, so later typing does not alter it. The
  // result is not awaited here; it arrives through the m_controller subscription.
  platform::async::spawn(controller->create(m_form.request(m_teamId, m_seasonId)),
                         QStringLiteral("create a payment request"));
}

void CreatePaymentRequestScreen::stateChanged(const state::AsyncValue<std::optional<QString>>& value) {
  core::showErrorToUser(value, this, state::containerOf(this));
  // Updated before refresh(), which passes it to the sheet. After a failure this is what lets the
  // user send the same input again.
  m_loading = value.isLoading();
  refresh();
  const std::optional<QString>* created = value.value();
  // Closes only for a settled state that holds an actual result. No value, an empty optional, or a
  // value accompanying a loading state all leave the page open.
  if (!created || !*created || value.isLoading()) return;
  close();
}

void CreatePaymentRequestScreen::close() {
  platform::router::Router* router = platform::router::routerOf(this);
  // A successful pop() returns to whatever opened the page. Only when there is nothing to pop, as
  // when the page was reached directly by its location, does it go to the team's payments.
  if (!router || router->pop()) return;
  router->goNamed(QStringLiteral("payments"), {{QStringLiteral("teamId"), m_teamId}});
}

platform::router::PageBuilder createPaymentRequestPage() {
  return [](const platform::router::RouteState& route) {
    // The pointer form of any_cast gives null instead of throwing when the extra value is absent
    // or is not a QString; the season id is then left empty. The current time is read for each
    // page built, not once when the routes are set up.
    const QString* seasonId = std::any_cast<QString>(&route.extra);
    return platform::router::Page{
        .widget = std::make_unique<CreatePaymentRequestScreen>(
            route.pathParameter(QStringLiteral("teamId")), seasonId ? *seasonId : QString(), core::DateTime::now())};
  };
}

}  // namespace qv::dues
