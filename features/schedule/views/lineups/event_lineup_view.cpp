/*
 * Shows one event's lineup, rebuilding its body from provider values on each render: a spinner, an
 * error card, or a scroll area holding the editing, read-only or empty arrangement. The editor and
 * the print and share buttons are built once and moved between arrangements, while the widgets
 * around them are made anew and retired. Placements, printing and sharing run as spawned tasks on
 * the lineup controller. RSVP answers come over a separate stream, started in the first render,
 * and feed the editor's list of who is going.
 */
#include "features/schedule/views/lineups/event_lineup_view.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/errors/snackbar_service.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/schedule/models/lineup_templates.h"
#include "features/schedule/state/event_providers.h"
#include "features/schedule/state/lineup_controller.h"
#include "features/schedule/state/lineup_providers.h"
#include "features/schedule/views/lineups/lineup_editor.h"
#include "features/schedule/views/lineups/lineup_empty_notice.h"
#include "features/schedule/views/lineups/lineup_roster_order.h"
#include "features/schedule/views/lineups/retire_widget.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_providers.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;
namespace async = platform::async;

const QString kShareLabel = QStringLiteral("Save & share to chat");

QWidget* statusLabel(LineupStatus status) {
  return new ui::ThemedText(status == LineupStatus::published ? QStringLiteral("SHARED") : QStringLiteral("DRAFT"),
                            [](const core::AppTheme& theme) {
                              return core::eyebrowTextStyle(theme.pav, 10.5, {.color = theme.scheme.onSurfaceVariant});
                            });
}

// The row's widgets in order; a null item is a stretch.
QWidget* rowOf(const std::vector<QWidget*>& items) {
  // Adding an item to the row's layout makes it a child of the row, so a kept button placed here
  // has to be taken out again before the row goes; clearBody does that.
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(10);
  for (QWidget* item : items) {
    if (item) {
      line->addWidget(item, 0, Qt::AlignVCenter);
    } else {
      line->addStretch(1);
    }
  }
  return row;
}

}  // namespace

// Sharing outlives a render: the result reaches the view only while it is
// there and the controller holds no error.
class LineupShareFlow {
 public:
  // Parameters are taken by value so that they live in the coroutine's frame. The shared pointer
  // keeps the controller alive while the share runs, and the QPointer turns null if the view is
  // destroyed meanwhile.
  static async::Task<> run(QPointer<EventLineupView> view, std::shared_ptr<LineupController> controller,
                           TeamEvent event, const LineupTemplate* lineupTemplate, std::map<QString, QString> names,
                           QString senderName) {
    async::Task<> sharing =
        controller->shareLineupToChat(std::move(event), lineupTemplate, std::move(names), std::move(senderName));
    co_await std::move(sharing);
    // After an error the view stays in editing mode; the listener set up in render passes the
    // error to the user.
    if (!view || controller->state().hasError()) co_return;
    // This closes the editor on a narrow window only. On a wide one render keeps staff editing
    // whatever the flag says.
    view->setEditing(false);
    core::showSnackbar(
        view->container(), view,
        core::SnackbarMessage{.text = QStringLiteral("Shared to team chat."), .type = core::SnackBarType::success});
  }
};

EventLineupView::EventLineupView(QString teamId, QString seasonId, TeamEvent event, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_seasonId(std::move(seasonId)),
      m_event(std::move(event)),
      m_layout(new QVBoxLayout(this)),
      m_scroll(nullptr),
      m_body(new QWidget),
      m_bodyLayout(new QVBoxLayout(m_body)),
      m_editor(new LineupEditor(m_body)),
      m_print(new ui::PavButton(QStringLiteral("Print"), {},
                                {.key = QStringLiteral("lineup_print"),
                                 .icon = QStringLiteral("print"),
                                 .tier = ui::PavPillTier::outlined,
                                 .height = 44},
                                m_body)),
      m_share(new ui::PavButton(kShareLabel, {},
                                {.key = QStringLiteral("lineup_share"), .icon = QStringLiteral("share"), .height = 44},
                                m_body)),
      m_spinner(new ui::PavSpinner(this)),
      m_errorCard(new ui::EmptyStateCard(QStringLiteral("This didn't load."),
                                         QStringLiteral("Check your connection and try again."), this)) {
  setObjectName(QStringLiteral("event_lineup_view"));
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  m_bodyLayout->setSpacing(16);
  // m_scroll is declared before m_body, so in the initializer list m_body would not exist yet. The
  // scroll area is therefore made here.
  m_scroll = ui::makeVerticalScrollArea(m_body);
  m_layout->addWidget(m_spinner, 0, Qt::AlignCenter);
  m_layout->addWidget(m_errorCard);
  m_layout->addWidget(m_scroll, 1);
  // Everything but the scroll area starts hidden; the first render decides what to show.
  m_spinner->hide();
  m_errorCard->hide();
  m_editor->hide();
  m_print->hide();
  m_share->hide();
}

EventLineupView::~EventLineupView() = default;

void EventLineupView::setEditing(bool editing) {
  // An unchanged flag costs no rebuild.
  if (m_editing == editing) return;
  m_editing = editing;
  rebuildNow();
}

void EventLineupView::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // Only crossing between narrow and wide rebuilds. m_wasWide holds what the last render saw, so
  // resizing within one layout leaves the body alone.
  if (core::isWideLayout(this) != m_wasWide) rebuildNow();
}

void EventLineupView::followRsvps() {
  // An event without an id has no answers to follow: m_going stays unset and the editor gets an
  // empty list.
  if (!m_event.id) return;
  // One stream for the view's life: the ids never change.
  const EventRepository events = read(eventRepositoryProvider);
  m_rsvps = events.watchRsvps(m_teamId, m_seasonId, *m_event.id).listen([this](const std::vector<Rsvp>& rsvps) {
    QStringList going;
    for (const Rsvp& rsvp : rsvps) {
      if (rsvp.status == RsvpStatus::going) going << rsvp.uid;
    }
    // Each delivery replaces the whole list, so someone who changes their answer from going drops
    // out.
    m_going = going;
    rebuildNow();
  });
}

// Empties the body layout before each arrangement. The editor and the two buttons are hidden and
// kept; other widgets are retired.
void EventLineupView::clearBody() {
  // The kept controls come back out of the rows that go.
  for (QWidget* kept : {static_cast<QWidget*>(m_print), static_cast<QWidget*>(m_share)}) {
    // A button still inside a row would be destroyed along with that row, so this has to come
    // before the rows are retired.
    if (kept->parentWidget() != m_body) kept->setParent(m_body);
  }
  // takeAt hands over the layout item but not its widget, so the item is deleted here and the
  // widget dealt with separately. A stretch has no widget.
  while (QLayoutItem* item = m_bodyLayout->takeAt(0)) {
    QWidget* widget = item->widget();
    delete item;
    if (!widget) continue;
    if (widget == m_editor || widget == m_print || widget == m_share) {
      widget->hide();
    } else {
      // Close, Edit and Build call setEditing from their own click, so the widget leaving here may
      // still be handling that click.
      retireWidget(widget);
    }
  }
}

// Watches its providers first, ahead of the early return, so that a render that ends with a
// spinner or an error still follows the same values as a full one.
void EventLineupView::render() {
  const QString eventId = m_event.id.value_or(QString());
  const auto lineupValue = watch(eventLineupProvider(m_teamId, m_seasonId, eventId));
  const auto rosterValue = watch(teams::rosterEntriesProvider(m_teamId, m_seasonId));
  const auto state = watch(lineupProvider(m_teamId, m_seasonId, eventId));
  const bool staff = watch(teams::amTeamStaffProvider(m_teamId));
  const auto team = watch(teams::teamProvider(m_teamId));
  // m_errors is empty only until the first render, so it also guards against a second error
  // listener and a second RSVP stream.
  if (!m_errors) {
    m_errors = container().listen(lineupProvider(m_teamId, m_seasonId, eventId), [this](const auto*, const auto& next) {
      core::showErrorToUser(next, this, container());
    });
    followRsvps();
  }
  m_wasWide = core::isWideLayout(this);

  // A value that is already there counts as loaded. Loading means that the lineup or the roster
  // has neither a value nor an error.
  const bool loading =
      (!lineupValue.value() && !lineupValue.hasError()) || (!rosterValue.value() && !rosterValue.hasError());
  // One error is enough to fail the view, even while the other value is still loading or already
  // present.
  const bool failed = lineupValue.hasError() || rosterValue.hasError();
  m_spinner->setVisible(loading && !failed);
  m_errorCard->setVisible(failed);
  m_scroll->setVisible(!loading && !failed && team.value());
  clearBody();
  if (loading || failed || !team.value()) return;

  const teams::Team& shownTeam = *team.value();
  const LineupTemplate& lineupTemplate = lineupTemplateFor(shownTeam.sport, shownTeam.volleyballFormat);
  const std::vector<teams::RosterEntry>& roster = *rosterValue.value();
  const std::vector<teams::RosterEntry> players = lineupRosterOrder(roster);
  // Two levels of absence: the outer value was checked above, while an empty inner optional means
  // that loading succeeded and there is no lineup.
  const std::optional<Lineup>& stored = *lineupValue.value();
  const Lineup shown = stored.value_or(Lineup{});
  // A stored draft with nobody placed counts as no lineup, while a published one is shown even
  // when empty.
  const bool visible = stored && (!stored->assignments.empty() || stored->status == LineupStatus::published);
  const bool wide = core::isWideLayout(this);
  const bool editing = staff && (wide || m_editing);
  const bool busy = state.isLoading();
  const bool canShare = read(lineupSharingProvider) != nullptr;

  // An empty function takes the button's action away, so no second print or share starts while the
  // controller is busy.
  m_print->setAction(busy ? std::function<void()>() : [this] { print(); });
  m_share->setLabel(busy ? QStringLiteral("Sharing...") : kShareLabel);
  m_share->setAction(busy || !canShare ? std::function<void()>() : [this] { share(); });

  // Without the two callbacks set below, the editor is read-only.
  LineupEditorInputs inputs{.lineupTemplate = &lineupTemplate, .lineup = shown, .players = players, .wide = wide};
  if (editing) {
    auto controller = read(lineupProvider(m_teamId, m_seasonId, eventId).notifier());
    inputs.goingUids = m_going.value_or(QStringList());
    // The callbacks hold the controller rather than the view, so a placement does not depend on
    // the view outliving it.
    inputs.onAssign = [controller](const QString& key, const QString& uid) {
      async::spawn(controller->assignPlayer(key, uid), QStringLiteral("lineup placement"));
    };
    inputs.onClear = [controller](const QString& key) {
      async::spawn(controller->clearSlot(key), QStringLiteral("lineup clearing"));
    };
  }

  if (editing) {
    if (wide) {
      // The null item becomes a stretch, which keeps the status at the left and pushes the buttons
      // to the right.
      std::vector<QWidget*> top{statusLabel(shown.status), nullptr, m_print};
      if (canShare) top.push_back(m_share);
      m_bodyLayout->addWidget(rowOf(top));
    } else {
      auto* close = new ui::PavIconButton(QStringLiteral("close"), [this] { setEditing(false); },
                                          {.tooltip = QStringLiteral("Close")});
      m_bodyLayout->addWidget(rowOf({close, nullptr, statusLabel(shown.status), m_print}));
    }
    m_editor->setInputs(std::move(inputs));
    m_bodyLayout->addWidget(m_editor, 1);
    // On a narrow window the share button stands alone below the editor, as a direct child of the
    // body and not in a row.
    if (!wide && canShare) m_bodyLayout->addWidget(m_share);
  } else if (visible) {
    m_editor->setInputs(std::move(inputs));
    m_bodyLayout->addWidget(m_editor);
    // Read-only staff get Print and Edit but no share button; sharing is offered only while
    // editing.
    m_bodyLayout->addWidget(m_print, 0, Qt::AlignLeft);
    if (staff) {
      m_bodyLayout->addWidget(new ui::PavButton(QStringLiteral("Edit ") + lineupTemplate.title.toLower(),
                                                [this] { setEditing(true); },
                                                {.key = QStringLiteral("lineup_edit"),
                                                 .icon = QStringLiteral("edit"),
                                                 .tier = ui::PavPillTier::outlined,
                                                 .fullWidth = true}));
    }
  } else {
    m_bodyLayout->addWidget(new LineupEmptyNotice(lineupTemplate, staff, [this] { setEditing(true); }));
  }
  // While editing, the editor's own stretch of 1 takes the spare height. Otherwise this stretch
  // does, holding the content at the top.
  m_bodyLayout->addStretch(editing ? 0 : 1);
  for (QWidget* kept :
       {static_cast<QWidget*>(m_editor), static_cast<QWidget*>(m_print), static_cast<QWidget*>(m_share)}) {
    // clearBody returned the buttons to m_body, so another parent means a row took the widget in
    // this render, and a layout index means it was added directly. A control with neither, such as
    // share without a chat, has index -1 and stays hidden.
    kept->setVisible(kept->parentWidget() != m_body || m_bodyLayout->indexOf(kept) >= 0);
  }
}

void EventLineupView::print() {
  const auto team = read(teams::teamProvider(m_teamId));
  const auto roster = read(teams::rosterEntriesProvider(m_teamId, m_seasonId));
  // The values are read afresh at the click, and nothing happens if the team or roster has none at
  // that moment.
  if (!team.value() || !roster.value()) return;
  const teams::Team& shownTeam = *team.value();
  // The template goes into the spawned task as a pointer, so lineupTemplateFor has to refer to an
  // object that outlives the task.
  const LineupTemplate* lineupTemplate = &lineupTemplateFor(shownTeam.sport, shownTeam.volleyballFormat);
  auto controller = read(lineupProvider(m_teamId, m_seasonId, m_event.id.value_or(QString())).notifier());
  async::spawn(controller->printLineup(m_event, lineupPrintNames(*roster.value()), lineupTemplate, shownTeam.name),
               QStringLiteral("lineup print"));
}

void EventLineupView::share() {
  const auto team = read(teams::teamProvider(m_teamId));
  const auto roster = read(teams::rosterEntriesProvider(m_teamId, m_seasonId));
  if (!team.value() || !roster.value()) return;
  const LineupTemplate* lineupTemplate = &lineupTemplateFor(team.value()->sport, team.value()->volleyballFormat);
  const std::optional<QString> uid = read(accounts::currentUidProvider);
  // Used when no roster entry matches the signed-in user or the matching entry has no display
  // name.
  QString sender = QStringLiteral("Unnamed player");
  for (const teams::RosterEntry& entry : *roster.value()) {
    if (uid == entry.uid && entry.displayName) sender = *entry.displayName;
  }
  auto controller = read(lineupProvider(m_teamId, m_seasonId, m_event.id.value_or(QString())).notifier());
  // The event and the names are copied into the flow, so later changes to the view do not alter a
  // share in progress.
  async::spawn(LineupShareFlow::run(QPointer<EventLineupView>(this), controller, m_event, lineupTemplate,
                                    lineupShareNames(lineupRosterOrder(*roster.value())), sender),
               QStringLiteral("lineup share"));
}

}  // namespace qv::schedule
