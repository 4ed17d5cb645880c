/*
 * Shows the sheet that starts a season and runs the start. render() follows the start's state and
 * the team's last season, which decides whether a roster can be carried forward. The button and
 * the name field both lead to start(), which spawns a coroutine that outlives the click and
 * perhaps the sheet. On success the coroutine closes the sheet; on failure the sheet stays with
 * its text, and a listener shows the error.
 */
#include "features/teams/views/seasons/start_season_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/time/date_time.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/accounts/state/account_providers.h"
#include "features/teams/state/season_name_suggestion.h"
#include "features/teams/state/start_season_controller.h"
#include "features/teams/state/team_providers.h"

namespace qv::teams {

namespace ui = core::ui;
namespace async = platform::async;

namespace {

// Takes the day from the app's clock and not from the system, so the suggestion follows a clock
// that tests can move.
QDate localToday(const async::Clock& clock) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch()).count();
  return core::DateTime::fromMicrosecondsSinceEpoch(micros).localDate();
}

}  // namespace

// What the sheet awaits; it may be closed by the time the start is over.
class StartSeasonFlow {
 public:
  // The arguments are taken by value, so they live as long as the coroutine does. The shared
  // pointer keeps the controller alive, and the QPointer turns null if the sheet is destroyed
  // meanwhile.
  static async::Task<> run(QPointer<StartSeasonSheet> sheet, std::shared_ptr<StartSeasonController> controller,
                           QString teamId, QString name, std::optional<QString> carryFrom) {
    const bool started = co_await controller->start(teamId, name, carryFrom);
    // Has to come before the first use of the sheet after the await.
    if (!sheet) co_return;
    // Cleared after a refused start too, so the user can try again.
    sheet->m_starting = false;
    if (started) ui::closeNearestSheet(sheet);
  }
};

// Texts and button get their content here, but the carry row stays hidden until render() knows of
// an earlier season. It starts ticked, so carrying the roster is the default.
StartSeasonSheet::StartSeasonSheet(QString teamId, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_name(new ui::PavTextField(QStringLiteral("Season name"),
                                  {.key = QStringLiteral("start_season_name"),
                                   .note = QStringLiteral("The schedule, roster, and dues attach to this season."),
                                   .onSubmitted = [this](const QString&) { start(); },
                                   .capitalization = ui::PavCapitalization::words,
                                   .maxLength = kMaxNameLength})),
      m_checkbox(new ui::ThemedIcon(QStringLiteral("check_box"), 22,
                                    [](const core::AppTheme& theme) { return theme.pav.accent; })),
      m_carryText(new ui::ThemedText(
          QString(),
          [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.scheme.onSurface); },
          {.maxLines = 2})),
      m_start(new ui::PavButton(QStringLiteral("Start season"), [this] { start(); },
                                {.key = QStringLiteral("start_season_button"), .fullWidth = true})) {
  setObjectName(QStringLiteral("start_season_sheet"));

  auto* carry = new QWidget;
  auto* carryLine = new QHBoxLayout(carry);
  carryLine->setContentsMargins(0, 8, 0, 8);
  carryLine->setSpacing(12);
  carryLine->addWidget(m_checkbox, 0, Qt::AlignTop);
  carryLine->addWidget(m_carryText, 1);
  m_carryRow = new ui::PavHoverRow(carry, [this] { toggleCarry(); });
  m_carryRow->setObjectName(QStringLiteral("start_season_carry_forward"));
  m_carryRow->setCheckable(true);
  m_carryRow->setChecked(true);
  m_carryRow->hide();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(22, 20, 22, 26);
  column->setSpacing(18);
  column->addWidget(new ui::ThemedText(QStringLiteral("Start a season"), [](const core::AppTheme& theme) {
    return theme.text.headlineSmall.withColor(theme.scheme.onSurface);
  }));
  column->addWidget(m_name);
  column->addWidget(m_carryRow);
  column->addWidget(m_start);
}

void StartSeasonSheet::render() {
  // m_errors doubles as the mark of the first render. Later renders skip this block, so they
  // neither overwrite what the user typed nor add a second listener.
  if (!m_errors) {
    // The suggestion is made once, when the sheet first shows.
    m_name->setText(suggestSeasonName(localToday(*read(accounts::clockProvider))));
    m_errors = container().listen(
        startSeasonProvider, [this](const auto*, const auto& next) { core::showErrorToUser(next, this, container()); });
  }
  const auto state = watch(startSeasonProvider);
  // A newest season that loads or failed hides the row: nothing is carried.
  const auto last = watch(lastSeasonProvider(m_teamId));
  // The value is an optional inside a loaded state: the first test asks whether it has loaded, the
  // second whether the team has a season at all.
  const Season* season = last.value() && *last.value() ? &**last.value() : nullptr;
  // Reset along with the row, so a ticked box that is hidden can't carry a roster from an id seen
  // earlier.
  m_lastSeasonId = season ? season->id : std::nullopt;
  m_carryRow->setVisible(season != nullptr);
  if (season) {
    m_carryText->setText(QStringLiteral("Carry forward the roster from ") + season->name +
                         QStringLiteral(" (active players only)"));
  }
  const bool loading = state.isLoading();
  m_start->setLabel(loading ? QStringLiteral("Starting…") : QStringLiteral("Start season"));
  // An empty action takes the click away from the button while a start runs. Submitting from the
  // name field doesn't pass through the button, which is why start() has its own guard.
  m_start->setAction(loading ? std::function<void()>() : [this] { start(); });
}

void StartSeasonSheet::toggleCarry() {
  m_carry = !m_carry;
  m_carryRow->setChecked(m_carry);
  // Deletion waits for the event loop, so the old icon is still valid when replaceWidget() looks
  // it up below.
  m_checkbox->deleteLater();
  auto* box = new ui::ThemedIcon(
      m_carry ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"), 22,
      [on = m_carry](const core::AppTheme& theme) { return on ? theme.pav.accent : theme.pav.muted; });
  // The old widget's layout item is ours to free.
  delete m_carryRow->child()->layout()->replaceWidget(m_checkbox, box);
  // Assigned last, because replaceWidget() needs the old pointer to find the place in the layout.
  m_checkbox = box;
}

void StartSeasonSheet::start() {
  // A second press or Enter before the first start is over is dropped. The flag is set here,
  // before the coroutine runs, and cleared by StartSeasonFlow::run.
  if (m_starting) return;
  m_starting = true;
  // The source is fixed at this moment: with the box ticked and s1 as last season it is "s1", and
  // with the box clear or no last season it is nullopt, which carries nothing.
  const std::optional<QString> source = m_carry ? m_lastSeasonId : std::nullopt;
  auto controller = container().read(startSeasonProvider.notifier());
  async::spawn(StartSeasonFlow::run(this, controller, m_teamId, m_name->text(), source),
               QStringLiteral("season start"));
}

namespace {

// The sheet closes itself; what it closes with is of no use.
async::Task<> presentStartSeasonSheet(QWidget* context, ui::SheetContentBuilder builder) {
  async::Task<std::optional<QVariant>> shown = ui::showAdaptiveSheet(context, std::move(builder));
  // Waits for the sheet and drops its result, which turns the task into the plain Task<> that this
  // function returns.
  co_await std::move(shown);
}

}  // namespace

void openStartSeasonSheet(QWidget* context, const QString& teamId) {
  // The id is copied into the builder, since the caller's reference may be gone by the time the
  // sheet is built.
  ui::SheetContentBuilder builder = [teamId] { return new StartSeasonSheet(teamId); };
  async::spawn(presentStartSeasonSheet(context, std::move(builder)), QStringLiteral("start-season sheet"));
}

}  // namespace qv::teams
