/*
 * Collects a new poll's question, options and settings and posts them through the createPoll
 * controller. Edits to the question or options run refresh, which enables the button once both are
 * sufficient. Posting only starts the write; its progress comes back through the subscription made
 * when the page is first shown, and stateChanged then locks the form, shows the error or closes
 * the page. Input stays in the widgets until then, so a failed post can be repeated.
 */
#include "features/polls/views/create_poll_screen.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_switch_row.h"
#include "core/ui/fields/pav_picker_field.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/polls/models/poll_paths.h"
#include "features/polls/state/poll_controllers.h"
#include "features/polls/views/poll_deadline.h"
#include "features/polls/views/poll_options_editor.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"
#include "platform/state/consumer_widget.h"

namespace qv::polls {

namespace {

namespace ui = core::ui;
namespace async = platform::async;

// Counted after trimming and dropping blanks: "A", " ", "B" is enough, "A", " " is not.
constexpr int kMinimumOptions = 2;

}  // namespace

// " Diner ", "", "Park" becomes "Diner", "Park". Equal texts both stay, and order matters because
// votes refer to options by index.
QStringList postedPollOptions(const QStringList& typed) {
  QStringList options;
  for (const QString& text : typed) {
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()) options << trimmed;
  }
  return options;
}

CreatePollScreen::CreatePollScreen(QString teamId, QWidget* parent)
    : QWidget(parent),
      m_teamId(std::move(teamId)),
      m_question(new ui::PavTextField(QStringLiteral("Question"), {.key = QStringLiteral("poll_question_field"),
                                                                   .hint = QStringLiteral("Postgame spot?"),
                                                                   .scale = ui::PavFieldScale::display,
                                                                   .onChanged = [this](const QString&) { refresh(); },
                                                                   .autofocus = true,
                                                                   .capitalization = ui::PavCapitalization::sentences,
                                                                   .maxLength = int(kMaxPollTextLength)})),
      m_options(new PollOptionsEditor),
      m_deadlineSwitch(new ui::PavSwitchRow(QStringLiteral("Set a deadline"),
                                            QStringLiteral("The poll closes itself - no need to close it by hand"),
                                            false, [this](bool on) { setHasDeadline(on); })),
      m_multipleSwitch(new ui::PavSwitchRow(QStringLiteral("Allow multiple picks"),
                                            QStringLiteral("Voters can check more than one option"), false,
                                            [this](bool on) { setAllowMultiple(on); })),
      m_anonymousSwitch(new ui::PavSwitchRow(QStringLiteral("Anonymous voting"),
                                             QStringLiteral("Only totals are shown, never who voted for what"), false,
                                             [this](bool on) { setAnonymous(on); })),
      m_deadlineField(new ui::PavPickerField(
          QStringLiteral("Closes"), {}, [this] { pickDeadline(); }, QStringLiteral("Pick a date and time"))) {
  setObjectName(QStringLiteral("create_poll_screen"));
  m_deadlineField->setObjectName(QStringLiteral("poll_deadline_field"));
  // Matches m_hasDeadline, which starts out false; setHasDeadline changes the two together from
  // then on.
  m_deadlineField->setVisible(false);
  m_sheet = new ui::PavFormSheet(
      {.eyebrowTitle = QStringLiteral("New poll"),
       .fields = {m_question, m_options, m_multipleSwitch, m_anonymousSwitch, m_deadlineSwitch, m_deadlineField},
       .submitLabel = QStringLiteral("Post poll"),
       .onSubmit = [this] { post(); },
       .onClose = [this] { close(); },
       .submitKey = QStringLiteral("post_poll_button")},
      this);
  // The screen has to see the sheet's resizes, which eventFilter answers with a refresh.
  m_sheet->installEventFilter(this);
  // Connected after the sheet exists, because refresh works on m_sheet.
  m_options->onChanged = [this] { refresh(); };
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_sheet);
  // Puts the button in its starting state: with an empty question it is disabled.
  refresh();
}

// Uses the same conditions as post, so the button is enabled exactly when a press would write. A
// change to one belongs in the other too.
bool CreatePollScreen::canPost() const {
  return !m_loading && !m_question->text().trimmed().isEmpty() &&
         postedPollOptions(m_options->texts()).size() >= kMinimumOptions;
}

void CreatePollScreen::setAllowMultiple(bool on) {
  m_allowMultiple = on;
  m_multipleSwitch->setValue(on);
}

void CreatePollScreen::setAnonymous(bool on) {
  m_anonymous = on;
  m_anonymousSwitch->setValue(on);
}

void CreatePollScreen::setHasDeadline(bool on) {
  m_hasDeadline = on;
  // The first time on offers two days ahead; turning off keeps the choice.
  if (on && !m_deadline) setDeadline(defaultPollDeadline(now()));
  m_deadlineSwitch->setValue(on);
  m_deadlineField->setVisible(on);
}

// Sets the value and its text but leaves the switch alone; a deadline counts only while
// m_hasDeadline is on.
void CreatePollScreen::setDeadline(core::DateTime deadline) {
  m_deadline = deadline;
  m_deadlineField->setValue(pollDeadlineText(deadline));
}

void CreatePollScreen::post() {
  const QString question = m_question->text().trimmed();
  const QStringList options = postedPollOptions(m_options->texts());
  // Checked again because post is public and can be called without the button. The loading test
  // keeps a second call from writing the poll twice.
  if (m_loading || question.isEmpty() || options.size() < kMinimumOptions) return;
  // A deadline picked earlier stays in m_deadline after the switch is turned off, so the switch
  // decides whether it is posted.
  const std::optional<core::DateTime> closesAt = m_hasDeadline ? m_deadline : std::nullopt;
  auto controller = platform::state::containerOf(this).read(createPollProvider.notifier());
  // Not awaited: the outcome arrives in stateChanged.
  async::spawn(controller->createPoll(m_teamId, question, options, m_anonymous, m_allowMultiple, closesAt),
               QStringLiteral("create poll"));
}

void CreatePollScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown more than once; one subscription is enough for its whole life.
  if (m_controller.active()) return;
  // Listened while the page is up, which also keeps the controller.
  platform::state::Container& container = platform::state::containerOf(this);
  m_controller = container.listen(createPollProvider, [this](const auto*, const auto& next) { stateChanged(next); });
}

// Qt calls this before the sheet handles its resize. The refresh is therefore queued, so that it
// reaches the button the sheet has by then rather than the one about to be replaced. With this as
// context, the call is dropped if the screen is gone. The event itself passes on to the sheet.
bool CreatePollScreen::eventFilter(QObject* watched, QEvent* event) {
  // Crossing the wide breakpoint rebuilds the sheet's button.
  if (watched == m_sheet && event->type() == QEvent::Resize)
    QMetaObject::invokeMethod(
        this, [this] { refresh(); }, Qt::QueuedConnection);
  return QWidget::eventFilter(watched, event);
}

core::DateTime CreatePollScreen::now() const {
  return accounts::nowOn(*platform::state::containerOf(this).read(accounts::clockProvider));
}

void CreatePollScreen::pickDeadline() {
  QPointer<CreatePollScreen> screen(this);
  // The lambda captures nothing and takes its values as parameters, which are copied into the
  // coroutine. Captures would belong to the lambda object, which is gone once pickDeadline returns
  // while the picker is still open.
  const auto picking = [](QPointer<CreatePollScreen> screen, std::optional<core::DateTime> current,
                          core::DateTime now) -> async::Task<> {
    async::Task<std::optional<core::DateTime>> asking = pickPollDeadline(screen, current, now);
    const std::optional<core::DateTime> picked = co_await std::move(asking);
    // Without a pick the old deadline stays. The QPointer is null if the page was destroyed in the
    // meantime.
    if (picked && screen) screen->setDeadline(*picked);
  };
  async::spawn(picking(screen, m_deadline, now()), QStringLiteral("pick poll deadline"));
}

void CreatePollScreen::refresh() {
  m_sheet->setBusy(m_loading);
  m_sheet->setSubmitEnabled(canPost());
}

// Runs on each change of the controller. Loading blocks both the button and post; an error ends
// loading, so the member can try again with the same input.
void CreatePollScreen::stateChanged(const platform::state::AsyncValue<bool>& state) {
  core::showErrorToUser(state, this, platform::state::containerOf(this));
  m_loading = state.isLoading();
  refresh();
  const bool* written = state.value();
  // False is the controller's idle value and must not close the page; only true with no write
  // running does.
  if (written && *written && !state.isLoading()) close();
}

// Where no router is found the page simply stays.
void CreatePollScreen::close() {
  platform::router::Router* router = teams::pageRouter(this);
  if (router) router->pop();
}

platform::router::PageBuilder createPollPage() {
  return [](const platform::router::RouteState& state) {
    return platform::router::Page{
        .widget = std::make_unique<CreatePollScreen>(state.pathParameter(QStringLiteral("teamId")))};
  };
}

}  // namespace qv::polls
