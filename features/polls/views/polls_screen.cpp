/*
 * Shows a team's polls and carries out what members do with them. A render gathers the watched
 * values into m_data and then hands the polls to m_view, whose builder and updater both lead to
 * showEntries, where the empty card, the narrow list or the wide pane is chosen. The child views
 * reach back through the callbacks of actions(), which either change local state and rebuild at
 * once or spawn a coroutine on a controller. Which poll is being changed, which is selected and
 * the unsent ticks live in the screen alone, so they survive new data but not the screen.
 */
#include "features/polls/views/polls_screen.h"

#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/errors/snackbar_service.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/layout/keyed_slot.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/chat/state/seen_ids.h"
#include "features/polls/state/poll_controllers.h"
#include "features/polls/state/poll_providers.h"
#include "features/polls/views/poll_card.h"
#include "features/polls/views/poll_detail_pane.h"
#include "features/polls/views/poll_text.h"
#include "features/polls/views/polls_list.h"
#include "features/schedule/state/rsvp_tally.h"
#include "features/teams/models/team_paths.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_name_providers.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/state/team_repository_providers.h"
#include "features/teams/views/common/team_title_bar.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::polls {

namespace {

namespace ui = core::ui;
namespace async = platform::async;
namespace state = platform::state;

constexpr int kAddMargin = 20;

// The coroutine holds its own share of the controller, so the vote can finish after the screen is
// gone. The screen is tested again after the wait because it may have been deleted meanwhile, and
// voted uses it without a check of its own.
async::Task<> voteThenLeaveChange(QPointer<PollsScreen> screen, std::shared_ptr<PollActions> controller,
                                  QList<qint64> indexes, QString pollId, QString teamId,
                                  std::function<void(const QString&)> voted) {
  async::Task<bool> voting = controller->castVote(std::move(indexes), pollId, teamId);
  const bool succeeded = co_await std::move(voting);
  // A vote that did not succeed leaves the change mode and the kept ticks as they are, so the
  // member can send it again.
  if (succeeded && screen) voted(pollId);
}

// Asks first and closes only on a yes. The ids are taken by value, so the second step needs
// nothing from the screen.
async::Task<> confirmThenClose(QPointer<PollsScreen> screen, std::shared_ptr<PollActions> controller, QString pollId,
                               QString teamId) {
  async::Task<bool> asking = ui::showConfirmSheet(screen, {.title = QStringLiteral("Close this poll?"),
                                                           .body = QStringLiteral("Voting stops and the results are "
                                                                                  "locked in."),
                                                           .confirmLabel = QStringLiteral("Close poll"),
                                                           .tier = ui::PavConfirmTier::destructive});
  const bool confirmed = co_await std::move(asking);
  if (!confirmed) co_return;
  // A confirmed close runs to its end even if the tab goes meanwhile.
  async::Task<> closing = controller->closePoll(pollId, teamId);
  co_await std::move(closing);
}

// Shows the built widget as a sheet and drops whatever value the sheet ends with, since callers
// only display something.
async::Task<> showSheet(QPointer<PollsScreen> screen, std::function<QWidget*()> build) {
  if (!screen) co_return;
  async::Task<std::optional<QVariant>> showing = ui::showAdaptiveSheet(screen, std::move(build));
  co_await std::move(showing);
}

}  // namespace

// The view starts out loading. For its content the builder makes a KeyedSlot and fills it, and the
// updater later fills that same slot again, which is how new data reaches the widgets in place.
PollsScreen::PollsScreen(QString teamId, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_view(new ui::AsyncValueView<std::vector<PollWithResults>>(
          state::AsyncValue<std::vector<PollWithResults>>::loading(),
          [this](const std::vector<PollWithResults>& entries) {
            auto* content = new ui::KeyedSlot;
            showEntries(content, entries);
            return content;
          })) {
  setObjectName(QStringLiteral("polls_screen"));
  m_view->setUpdater([this](QWidget* content, const std::vector<PollWithResults>& entries) {
    // The cast holds because the builder above returns nothing but a KeyedSlot; change the two
    // together.
    showEntries(static_cast<ui::KeyedSlot*>(content), entries);
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_view);
}

core::ui::PavAddButton* PollsScreen::addButton() const { return m_add; }

// Values that are still loading become neutral ones here (no team name, empty lists), so the views
// below need not know about loading. Only the polls themselves go on as an AsyncValue.
void PollsScreen::render() {
  const auto team = watch(teams::teamProvider(m_teamId));
  const auto members = watch(teams::teamMembersProvider(m_teamId));
  const auto roster = watch(teams::currentRosterProvider(m_teamId));
  const auto names = watch(teams::teamNamesByUidProvider(m_teamId));
  const auto reminder = watch(pollReminderProvider);
  m_data.uid = watch(accounts::currentUidProvider);
  m_data.isManager = watch(teams::amManagerProvider(m_teamId));
  m_data.teamName = team.value() ? std::optional(team.value()->name) : std::nullopt;
  m_data.players = schedule::playingMembers(members.value() ? *members.value() : std::vector<teams::TeamMember>{},
                                            roster.value() ? *roster.value() : std::vector<teams::RosterEntry>{});
  m_data.names = names.value() ? *names.value() : teams::UidMap<QString>();
  // Emptied before it is filled, so a player who has left the roster does not keep a number.
  // Should a uid occur twice, the later entry wins.
  m_data.jerseyByUid = {};
  if (roster.value()) {
    for (const teams::RosterEntry& entry : *roster.value())
      m_data.jerseyByUid.insertOrAssign(entry.uid, entry.jerseyNumber);
  }
  m_data.reminding = reminder.isLoading();
  // Read and not watched: the clock is sampled once per render, so whether a poll counts as open
  // is judged by the time of the last render, the same instant for the cards, the side list and
  // mayClose.
  m_data.now = accounts::nowOn(*read(accounts::clockProvider));
  // Once per member: the polls flag of the team goes when the tab is seen.
  if (m_data.uid && m_data.uid != m_markedUid) {
    // Noted before the write is spawned, so renders that happen during the write do not start
    // another. A different member signing in makes the ids differ and marks the area for them too.
    m_markedUid = m_data.uid;
    const teams::TeamRepository teamsRepository = read(teams::teamRepositoryProvider);
    async::spawn(teamsRepository.markAreaRead(m_teamId, *m_data.uid, QString::fromLatin1(teams::kPollsArea)),
                 QStringLiteral("mark polls read"));
  }
  // Has to come last, because showEntries and the widgets it fills read the m_data set above.
  m_view->setValue(watch(pollsWithResultsProvider(m_teamId)));
}

void PollsScreen::showEvent(QShowEvent* event) {
  ConsumerWidget::showEvent(event);
  // Being hidden and shown again must not subscribe anew. Testing one subscription is enough,
  // since both are made together here.
  if (m_actions.active()) return;
  // The outcome messages while the tab is shown; listening keeps the controllers.
  state::Container& container = containerOf(this);
  m_actions = container.listen(pollActionsProvider, [this](const auto*, const auto& next) {
    core::showErrorToUser(next, this, containerOf(this));
  });
  m_reminder = container.listen(pollReminderProvider, [this](const auto*, const auto& next) { reminderChanged(next); });
}

// Speaks up for a finished reminder only: an error is reported, a count is shown as a success
// message, and loading passes silently.
void PollsScreen::reminderChanged(const state::AsyncValue<std::optional<int>>& value) {
  if (value.isLoading()) return;
  state::Container& container = containerOf(this);
  if (value.hasError()) {
    const state::AsyncError* error = value.error();
    core::reportError(container, this, error->exception, error->stackTrace, QStringLiteral("Couldn't send reminders"));
    return;
  }
  const std::optional<int>* count = value.value();
  // Either there is no value at all or the value holds no count, and both mean nothing to tell. A
  // count of 0 is still a count and gets its message.
  if (!count || !*count) return;
  core::showSnackbar(container, this, {.text = pollReminderMessage(**count), .type = core::SnackBarType::success});
}

// The add button sits outside the layout and so is moved on every resize, while the content is
// rebuilt only when the width crosses the wide limit. Going from 420 to 500 just moves the button;
// going from 420 to 1200 sets m_wide first and then rebuilds, so that showEntries sees the new
// form.
void PollsScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  placeAddButton();
  const bool wide = core::isWideLayout(double(event->size().width()));
  if (wide == m_wide) return;
  m_wide = wide;
  rebuildNow();
}

// The callbacks are copied into child widgets and may be called after the screen has gone, so each
// goes through a QPointer and then does nothing, except pendingOf, which must still return a list.
PollsTabActions PollsScreen::actions() {
  QPointer<PollsScreen> self(this);
  return {.newPoll =
              [self] {
                if (self) self->newPoll();
              },
          .vote =
              [self](const Poll& poll, QList<qint64> indexes) {
                if (self) self->vote(poll, std::move(indexes));
              },
          .changeVote =
              [self](const QString& pollId) {
                if (self) self->setEditing(pollId);
              },
          .cancelChange =
              [self] {
                if (self) self->setEditing(std::nullopt);
              },
          .close =
              [self](const Poll& poll) {
                if (self) self->close(poll);
              },
          .remind =
              [self](const Poll& poll) {
                if (self) self->remind(poll);
              },
          .openClosed =
              [self](const QString& pollId) {
                if (self) self->openClosed(pollId);
              },
          .select =
              [self](const QString& pollId) {
                if (self) self->select(pollId);
              },
          .pendingOf =
              [self](const PollWithResults& entry) {
                if (self) {
                  // Kept ticks win over the stored vote, even when the kept list is empty, so
                  // unticking everything is not undone by a refresh. With a stored vote of 1 and
                  // ticks on 0 and 2, this gives 0 and 2; once the ticks are dropped it gives 1
                  // again.
                  const auto found = self->m_pending.find(entry.poll.id.value_or(QString()));
                  if (found != self->m_pending.end()) return found->second;
                }
                return QList<qint64>(entry.chosen.begin(), entry.chosen.end());
              },
          .keepPending =
              [self](const QString& pollId, const QList<qint64>& pending) {
                if (self) self->m_pending[pollId] = pending;
              }};
}

void PollsScreen::showEntries(ui::KeyedSlot* content, const std::vector<PollWithResults>& entries) {
  // Kept for openClosed, which gets only an id and looks the poll up here.
  m_entries = entries;
  markOpened(entries);
  const bool listed = !entries.empty() && !m_wide;
  if (!listed && m_add) m_add->deleteLater();
  // deleteLater leaves the button alive until the event loop runs, so the QPointer would not be
  // null yet. Cleared by hand, it lets addButton() report none and a quick return to the narrow
  // list make a fresh button.
  if (!listed) m_add = nullptr;
  if (entries.empty()) {
    // The width is part of the key because the card stands alone when wide but under a title bar
    // when narrow.
    content->set(QStringLiteral("empty|%1").arg(m_wide), [this] { return emptyState(); });
    return;
  }
  if (m_wide) {
    // The builder runs only when the wide view is not already there; otherwise m_pane and m_side
    // still point at the existing widgets. showWide uses both without a check, so it has to follow
    // this call.
    content->set(QStringLiteral("wide"), [this] {
      m_pane = new PollDetailPane(actions());
      m_side = new ui::KeyedSlot;
      return new ui::PavExpandedRow(m_pane, m_side);
    });
    showWide(entries);
    return;
  }
  content->set(QStringLiteral("narrow"), [this] {
    m_list = new PollsList(actions());
    return m_list;
  });
  // Done on every pass, outside the builder, so a list that is kept still gets the new entries.
  m_list->setEntries(entries, m_data, m_editingPollId);
  // A child of the screen and not of the list, so it floats over the scrolling content. Qt does
  // not show a child added to a visible parent by itself, and no resize need follow, hence the
  // explicit show and placing.
  if (!m_add) {
    m_add = new ui::PavAddButton(
        QStringLiteral("Poll"), [this] { newPoll(); }, this);
    m_add->setObjectName(QStringLiteral("add_poll_button"));
    m_add->show();
    placeAddButton();
  }
}

// Expects at least one entry; showEntries turns to the empty card before it gets here. The pane is
// updated on every call, the side list only when its key differs.
void PollsScreen::showWide(const std::vector<PollWithResults>& entries) {
  const PollWithResults& shown = shownPollEntry(entries, m_selectedPollId, m_data.now);
  const QString shownId = shown.poll.id.value_or(QString());
  m_pane->setEntry(shown, m_data, m_editingPollId == shown.poll.id);
  // The side list is made again only when what it shows changes.
  QStringList key{shownId, pollTurnoutLine(entries, m_data.playerCount())};
  // Each row adds its id, question and status, so a new vote or a passed deadline that alters the
  // status text remakes the list. Selecting another poll changes shownId at the front of the key,
  // which moves the highlight. Other changes, such as a reminder being sent, leave the list and
  // its scrolling alone.
  for (const PollWithResults& entry : entries)
    key << entry.poll.id.value_or(QString()) + QLatin1Char(':') + entry.poll.question + QLatin1Char(':') +
               pollListStatus(entry, m_data.now);
  const PollsTabData data = m_data;
  // The unit separator is not something people type in a question, so neighbouring parts stay
  // apart. The builder captures copies and does not depend on the caller's references.
  m_side->set(key.join(QChar(0x1f)),
              [this, entries, shownId, data] { return pollSidePanel(entries, shownId, data, actions()); });
}

// Brings its own button to newPoll, as the floating one is absent without polls. In the narrow
// form "Polls" stands in for a team name that has not loaded.
QWidget* PollsScreen::emptyState() {
  auto* card = new ui::EmptyStateCard(
      QStringLiteral("Nothing to decide yet."),
      QStringLiteral("Ask the team something and the answer collects itself."),
      {.actions = {new ui::PavButton(QStringLiteral("New poll"), [this] { newPoll(); },
                                     {.key = QStringLiteral("new_poll"), .icon = QStringLiteral("add")})}});
  card->setObjectName(QStringLiteral("polls_empty"));
  if (m_wide) return card;
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new teams::TeamTitleBar(m_data.teamName.value_or(QStringLiteral("Polls")), false));
  column->addWidget(card, 1);
  return page;
}

void PollsScreen::markOpened(const std::vector<PollWithResults>& entries) {
  QStringList openIds;
  for (const PollWithResults& entry : entries) {
    if (entry.poll.id && entry.poll.isOpen(m_data.now)) openIds << *entry.poll.id;
  }
  // The joined ids tell whether the set of open polls changed since the last call. With a and b
  // open the key is "a,b"; new votes leave it so and nothing is marked again, while a newly opened
  // c makes it differ.
  const QString key = openIds.join(QLatin1Char(','));
  if (key == m_seenKey) return;
  m_seenKey = key;
  QPointer<PollsScreen> self(this);
  // Queued, so that the seen ids are not changed in the middle of the render that led here. The
  // ids travel as a copy, and the screen is tested again when the call runs.
  QMetaObject::invokeMethod(
      this,
      [self, openIds] {
        if (!self) return;
        auto seen = containerOf(self).read(chat::seenIdsProvider(QStringLiteral("poll"), self->m_teamId).notifier());
        for (const QString& id : openIds) seen->markSeen(id);
      },
      Qt::QueuedConnection);
}

// One poll at most is being changed; naming another replaces it, and nullopt leaves the change
// mode.
void PollsScreen::setEditing(std::optional<QString> pollId) {
  m_editingPollId = std::move(pollId);
  rebuildNow();
}

// Drops the kept ticks of every poll, not just those of the one selected.
void PollsScreen::select(const QString& pollId) {
  // A poll shown anew starts from the member's own choice.
  m_pending.clear();
  m_selectedPollId = pollId;
  rebuildNow();
}

void PollsScreen::vote(const Poll& poll, QList<qint64> indexes) {
  if (!poll.id || !m_data.uid) return;
  auto controller = read(pollActionsProvider.notifier());
  QPointer<PollsScreen> self(this);
  // Runs only through voteThenLeaveChange, which has checked that the screen lives. The ticks go
  // before the rebuild, so that pendingOf falls back to the stored vote.
  const auto voted = [self](const QString& pollId) {
    self->m_pending.erase(pollId);
    // The member may have started changing another poll while the vote was under way, and that
    // change must stay open.
    if (self->m_editingPollId == pollId) self->setEditing(std::nullopt);
  };
  async::spawn(voteThenLeaveChange(self, controller, std::move(indexes), *poll.id, m_teamId, voted),
               QStringLiteral("cast vote"));
}

void PollsScreen::close(const Poll& poll) {
  // Also guarantees that the poll has an id, which is dereferenced below.
  if (!m_data.mayClose(poll)) return;
  auto controller = read(pollActionsProvider.notifier());
  async::spawn(confirmThenClose(QPointer<PollsScreen>(this), controller, *poll.id, m_teamId),
               QStringLiteral("close poll"));
}

void PollsScreen::remind(const Poll& poll) {
  // mayRemind is false while a reminder is being sent, so a second press does not send twice. The
  // outcome arrives through reminderChanged.
  if (!poll.id || !m_data.mayRemind()) return;
  auto controller = read(pollReminderProvider.notifier());
  async::spawn(controller->remind(*poll.id, m_teamId), QStringLiteral("poll reminder"));
}

// An id that is no longer among the entries opens nothing.
void PollsScreen::openClosed(const QString& pollId) {
  for (const PollWithResults& entry : m_entries) {
    if (entry.poll.id != pollId) continue;
    const PollsTabData data = m_data;
    // A copy, because m_entries may be replaced while the sheet is open; the sheet keeps showing
    // the poll as it was when opened.
    const PollWithResults shown = entry;
    async::spawn(showSheet(QPointer<PollsScreen>(this), [shown, data] { return closedPollSheetContent(shown, data); }),
                 QStringLiteral("closed poll"));
    return;
  }
}

// Does nothing when no router is found for this widget.
void PollsScreen::newPoll() {
  if (platform::router::Router* router = teams::pageRouter(this))
    router->pushNamed(QStringLiteral("create-poll"), {{QStringLiteral("teamId"), m_teamId}});
}

// Puts the button in the lower right corner at its preferred size. On a screen of 420 by 900, a
// button of 100 by 40 lands at x 300 and y 840.
void PollsScreen::placeAddButton() {
  if (!m_add) return;
  const QSize size = m_add->sizeHint();
  m_add->setGeometry(width() - size.width() - kAddMargin, height() - size.height() - kAddMargin, size.width(),
                     size.height());
  // Content made after the button would otherwise be stacked above it and cover it.
  m_add->raise();
}

platform::router::PageBuilder pollsPage() {
  return [](const platform::router::RouteState& route) {
    return platform::router::Page{.widget =
                                      std::make_unique<PollsScreen>(route.pathParameter(QStringLiteral("teamId")))};
  };
}

}  // namespace qv::polls
