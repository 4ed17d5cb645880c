/*
 * Builds the chat screens of a team and of a conversation, the conversation list and the picker
 * that starts a new conversation, plus the page builders that hand them to the router. The two
 * thread screens share a base that makes the view state, message list, search results, typing
 * indicator and composer once; a render then feeds those parts new inputs and replaces only the
 * chrome around them. Data comes in through watched providers, and user actions go out through
 * notifiers, whose failures reach the error path by subscriptions made on the first render. A
 * thread render must call ensureParts() first and placeChrome() last. Changes signalled from
 * inside a widget are rebuilt on a later turn of the event loop, because the rebuild may discard
 * that very widget.
 */
#include "features/chat/views/screens/chat_screens.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include "core/ui/base/layout_clearing.h"
#include "core/ui/layout/transparent_scroll_area.h"

#include "core/errors/error_path.h"
#include "core/services/preferences_service.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/text_prompt_sheet.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/chat/models/chat_limits.h"
#include "features/chat/state/conversation_providers.h"
#include "features/chat/state/message_providers.h"
#include "features/chat/state/seen_ids.h"
#include "features/chat/views/actions/message_action_flows.h"
#include "features/chat/views/composer/message_composer.h"
#include "features/chat/views/list/thread_message_list.h"
#include "features/chat/views/list/typing_indicator.h"
#include "features/chat/views/screens/chat_panels.h"
#include "features/chat/views/screens/conversation_views.h"
#include "features/chat/views/search/chat_search_views.h"
#include "features/chat/views/thread/thread_view_state.h"
#include "features/polls/state/poll_controllers.h"
#include "features/polls/state/poll_providers.h"
#include "features/schedule/state/event_providers.h"
#include "features/schedule/state/rsvp_controller.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/jersey/jersey_style.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/async/task.h"
#include "platform/router/router.h"
#include "platform/state/flow_anchor.h"

namespace qv::chat {

namespace ui = core::ui;
using core::AppTheme;

namespace {

// Loading and failed values without data read as the fallback, so a render needs no branches for
// them: an unloaded list is empty and an unloaded optional is nullopt. A caller that must tell
// loading from empty has to look at the AsyncValue itself.
template <class T>
T valueOr(const platform::state::AsyncValue<T>& value, T fallback = {}) {
  const T* held = value.value();
  return held ? *held : std::move(fallback);
}

// A bar of a pushed page: back (when there is a page under it), the title
// and the actions.
QWidget* makeBar(QWidget* screen, QWidget* title, std::vector<QWidget*> actions, int trailing) {
  // The bar has no parent here; it gets one when the caller puts it in a layout. `trailing` is the
  // right margin in pixels.
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("chat_bar"));
  bar->setFixedHeight(56);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 0, trailing, 0);
  row->setSpacing(6);
  platform::router::Router* router = teams::pageRouter(screen);
  // Whether Back appears is settled when the bar is built. Without it, 10 pixels are added to the
  // left margin of 8, so the title does not touch the edge.
  if (router && router->canPop()) {
    QPointer<QWidget> self(screen);
    row->addWidget(new ui::PavIconButton(
        QStringLiteral("arrow_back"),
        [self] {
          // Router and canPop() are asked again at the tap, since the screen may have gone or the
          // page stack changed after the bar was built.
          if (platform::router::Router* r = self ? teams::pageRouter(self) : nullptr; r && r->canPop()) r->pop();
        },
        {.size = 40, .tier = ui::PavPillTier::tinted, .tooltip = QStringLiteral("Back")}));
  } else {
    row->addSpacing(10);
  }
  row->addWidget(title, 1);
  for (QWidget* action : actions) row->addWidget(action);
  return bar;
}

ui::ThemedText* makeBarTitle(const QString& text) {
  auto* title = new ui::ThemedText(text, [](const AppTheme& t) { return t.text.titleLarge; });
  title->setObjectName(QStringLiteral("chat_bar_title"));
  return title;
}

// Each new failure of the provider's actions goes to the error path, with
// the screen's own words when `message` gives them.
template <class P>
std::shared_ptr<void> reportFailures(
    QWidget* screen, const P& provider,
    std::function<std::optional<QString>(const platform::state::AsyncError&)> message) {
  using Value = typename P::Value;
  // The subscription is returned as shared_ptr<void> so that handles for providers of different
  // value types fit in one member. Reporting lasts as long as the caller holds the handle. The
  // container is captured by reference and so must outlive it.
  QPointer<QWidget> context(screen);
  platform::state::Container& container = platform::state::containerOf(screen);
  return std::make_shared<platform::state::ProviderSubscription<Value>>(
      container.listen(provider, [context, &container, message](const Value* previous, const Value& next) {
        const platform::state::AsyncError* error = next.error();
        // A loading state can still carry the error of an earlier attempt, so only a settled error
        // counts.
        if (!error || next.isLoading() || !context) return;
        // A settled error that follows a settled error is not reported again. A retry is: failed,
        // loading, failed gives two reports, because the state just before the second failure was
        // loading.
        if (previous && previous->hasError() && !previous->isLoading()) return;
        core::reportError(container, context, error->exception, error->stackTrace,
                          message ? message(*error) : std::nullopt);
      }));
}

// Does nothing when no page router is found for the widget.
void pushNamed(QWidget* from, const QString& name, const QMap<QString, QString>& parameters = {}) {
  if (platform::router::Router* router = teams::pageRouter(from)) router->pushNamed(name, parameters);
}

}  // namespace

// The outer row holds the thread column and, when there is one, the side panel. Only the column
// has a stretch factor, so it takes the width that the fixed-width panel leaves. The parts inside
// the column wait for ensureParts().
ThreadScreen::ThreadScreen(MessageThread thread, QWidget* parent)
    : ConsumerWidget(parent), m_thread(std::move(thread)) {
  m_row = new QHBoxLayout(this);
  m_row->setContentsMargins(0, 0, 0, 0);
  m_row->setSpacing(0);
  auto* main = new QWidget;
  m_column = new QVBoxLayout(main);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  m_row->addWidget(main, 1);
}

// Must run before anything else in a render, which relies on m_wide and on the parts existing. The
// width is measured on each call, while the parts are made on the first call only, so they and the
// view state they share carry on across rebuilds.
void ThreadScreen::ensureParts() {
  m_wide = width() >= kWideWidth;
  if (m_state) return;
  m_state = new ThreadViewState(this, m_thread);
  m_list = new ThreadMessageList(*m_state);
  m_results = new MessageSearchResults(*m_state);
  m_typing = new TypingIndicator(*m_state);
  m_composer = new MessageComposer(*m_state);
  m_column->addWidget(m_list, 1);
  m_column->addWidget(m_results, 1);
  m_column->addWidget(m_typing);
  m_column->addWidget(m_composer);
  QPointer<ThreadScreen> self(this);
  // The signal can come from a click inside the bar, such as the search button, and the rebuild
  // replaces that bar. Waiting for the event loop lets the handler return first. The pointer is
  // checked again because the screen may be destroyed before the timer fires.
  connect(m_state, &ThreadViewState::changed, this, [self] {
    QTimer::singleShot(0, self, [self] {
      if (self) self->rebuildNow();
    });
  });
}

// Swaps the chrome of the last render for the new one; each argument may be null, which leaves
// that place empty. It takes over the widgets passed in and needs m_state, so ensureParts() must
// have run.
void ThreadScreen::placeChrome(QWidget* bar, PinnedMessageRow* pinned, QWidget* side) {
  // deleteLater() rather than delete, since a handler of the old widget may still be running. The
  // old widgets can therefore remain in the layouts for a moment beside the new ones.
  if (m_bar) m_bar->deleteLater();
  if (m_pinned) m_pinned->deleteLater();
  if (m_side) m_side->deleteLater();
  m_bar = bar;
  m_pinned = pinned;
  m_side = side;
  // Counts the places used at the top of the column: with a bar the pinned row goes to index 1,
  // without one to index 0. Inserting from the top keeps both above the list and the other lasting
  // parts.
  int at = 0;
  if (bar) m_column->insertWidget(at++, bar);
  if (pinned) m_column->insertWidget(at++, pinned);
  if (side) {
    side->setFixedWidth(320);
    m_row->addWidget(side);
  }
  // The list and the search results have the same stretch and exactly one of them is visible, so
  // opening a search swaps them in place and the hidden list is kept.
  const bool searching = m_state->searchOpen();
  m_list->setVisible(!searching);
  m_results->setVisible(searching);
}

void ThreadScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // Rebuilds only when the width crosses kWideWidth, not on each pixel of a drag. Before the first
  // render m_state is null and nothing is needed, as that render measures the width itself. m_wide
  // is brought up to date by ensureParts() in the rebuild.
  if (m_state && (width() >= kWideWidth) != m_wide) {
    QPointer<ThreadScreen> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self) self->rebuildNow();
    });
  }
}

// The base class is initialised before the members, so ofTeam() reads teamId while it still holds
// its text and the move into m_teamId comes after.
TeamChatScreen::TeamChatScreen(QString teamId, QWidget* parent)
    : ThreadScreen(MessageThread::ofTeam(teamId), parent), m_teamId(std::move(teamId)) {
  setObjectName(QStringLiteral("team_chat_screen"));
}

// Watches the team's data, works out what the user still has to answer, then builds either the
// wide layout (header and side panel) or the narrow one (bar, newest pin and coming-up strip). The
// lasting parts are given their inputs at the end, once the strip is decided.
void TeamChatScreen::render() {
  ensureParts();
  const std::optional<QString> uid = watch(accounts::currentUidProvider);
  const auto user = valueOr(watch(accounts::currentUserStreamProvider));
  const bool canDeleteOthers = watch(teams::amManagerProvider(m_teamId));
  const bool canPin = watch(teams::amTeamStaffProvider(m_teamId));
  const std::optional<QString> seasonId = valueOr(watch(teams::currentSeasonIdProvider(m_teamId)));
  const std::vector<Message> pinned = valueOr(watch(threadPinnedMessagesProvider(m_thread)));
  const std::optional<schedule::TeamEvent> nextEvent = valueOr(watch(schedule::nextEventProvider(m_teamId)));
  const auto rsvps = valueOr(watch(schedule::nextEventRsvpsProvider(m_teamId)));
  const std::vector<teams::TeamMember> members = valueOr(watch(teams::teamMembersProvider(m_teamId)));
  const std::vector<polls::PollWithResults> pollList = valueOr(watch(polls::pollsWithResultsProvider(m_teamId)));
  const auto teamValue = watch(teams::teamProvider(m_teamId));
  const teams::Team* team = teamValue.value();
  const std::vector<teams::RosterEntry> roster = valueOr(watch(teams::currentRosterProvider(m_teamId)));
  const QStringList seenEvents = watch(seenIdsProvider(QStringLiteral("event"), m_teamId));
  const QStringList seenPolls = watch(seenIdsProvider(QStringLiteral("poll"), m_teamId));
  // Subscribes on the first render only. A subscription for each render would report one failure
  // several times.
  if (m_listened.empty()) {
    m_listened.push_back(reportFailures(this, schedule::rsvpProvider, {}));
    m_listened.push_back(reportFailures(this, polls::pollActionsProvider, {}));
  }
  // The saved choice is read once; after that m_expanded is the truth for this screen, and the
  // toggle below changes it and the preference together. Without a saved value the cards start
  // expanded.
  if (!m_expanded) {
    m_expanded = container()
                     .read(core::teamPreferences(m_teamId))
                     .getBoolPreference(QStringLiteral("chat_inline_cards_expanded"), true);
  }

  // What the user has not answered yet.
  std::optional<schedule::RsvpStatus> myStatus;
  if (uid && nextEvent) {
    if (const schedule::Rsvp* found = rsvps.find(*uid)) myStatus = found->status;
  }
  // The strip offers the next event only until the user has any RSVP for it, whatever the answer.
  // When signed out, myStatus stays empty and the event counts as unanswered.
  const std::optional<schedule::TeamEvent> unansweredEvent = nextEvent && !myStatus ? nextEvent : std::nullopt;
  // The clock is read, not watched, so the passing of time alone causes no render; which polls
  // count as open is settled afresh at each render.
  const core::DateTime now = accounts::nowOn(*container().read(accounts::clockProvider));
  const std::vector<polls::PollWithResults> open = polls::openPolls(pollList, now);
  const std::optional<polls::PollWithResults> openPoll =
      open.empty() ? std::nullopt : std::optional<polls::PollWithResults>(open.front());
  // Only the first open poll is considered. If polls A and B are open and the user has voted in A,
  // the strip shows no poll, while the wide side panel still shows A.
  const std::optional<polls::PollWithResults> unvotedPoll =
      openPoll && openPoll->chosen.empty() ? openPoll : std::nullopt;
  // An empty id means there is nothing to mark as seen: no unanswered event or poll, or one that
  // has no id.
  const QString eventId = unansweredEvent ? unansweredEvent->id.value_or(QString()) : QString();
  const QString pollId = unvotedPoll ? unvotedPoll->poll.id.value_or(QString()) : QString();
  // While there is an unanswered event it alone decides whether the strip counts as new; the poll
  // is asked only when there is no such event.
  const bool hasUnseen = unansweredEvent ? !seenEvents.contains(eventId) : (unvotedPoll && !seenPolls.contains(pollId));
  QStringList playing;
  // The tally is taken over the playing members, which are worked out from the members and the
  // current roster, and not over the whole membership.
  for (const teams::TeamMember& member : schedule::playingMembers(members, roster)) playing << member.uid;
  const schedule::RsvpTally tally = schedule::tallyRsvps(playing, rsvps);

  std::map<QString, QString> names;
  for (const teams::TeamMember& member : members)
    names[member.uid] = member.displayName.value_or(QStringLiteral("Unnamed player"));
  std::map<QString, int> jerseyNumbers;
  QString myName;
  for (const teams::RosterEntry& entry : roster) {
    if (entry.jerseyNumber) jerseyNumbers[entry.uid] = *entry.jerseyNumber;
    if (uid && entry.uid == *uid && entry.displayName) myName = *entry.displayName;
  }
  // The user's name is taken from the roster entry first, then from the team membership, then from
  // the fixed text. It is what the composer receives as the sender's name.
  if (myName.isEmpty() && uid && names.count(*uid)) myName = names[*uid];
  if (myName.isEmpty()) myName = QStringLiteral("Unnamed player");
  std::optional<QString> creatorName;
  // Stays empty when the event's creator is not among the loaded members.
  if (nextEvent && names.count(nextEvent->createdBy)) creatorName = names[nextEvent->createdBy];

  ThreadViewConfig config{.thread = m_thread,
                          .uid = uid,
                          .hintText = QStringLiteral("Message the team"),
                          .canPin = canPin,
                          .canDeleteOthers = canDeleteOthers};
  for (const teams::TeamMember& member : members) {
    config.mentionCandidates.push_back({member.uid, member.displayName});
    // The user is left out of the readers but stays among the mention candidates. With no uid, all
    // members are listed as readers.
    if (!uid || member.uid != *uid)
      config.readers.push_back({.uid = member.uid, .name = member.displayName, .readAt = member.chatLastReadAt});
  }
  config.blockedUids = user ? QStringList(user->blockedUids) : QStringList();
  QPointer<TeamChatScreen> self(this);
  const QString teamId = m_teamId;
  // The config is kept by the parts after this render ends, so its callback holds a guarded
  // pointer and its own copy of the team id instead of references to locals.
  config.onOpenMember = [self, teamId](const QString& member) {
    if (self) pushNamed(self, QStringLiteral("player-detail"), {{"teamId", teamId}, {"uid", member}});
  };
  // Until the team has loaded, the config keeps its default jersey and silhouette.
  if (team) {
    config.teamJersey = team->jersey;
    config.jerseySilhouette = teams::jerseySilhouetteForSport(team->sport);
  }
  config.jerseyNumbers = jerseyNumbers;
  m_state->setUid(uid);

  // Cards shown expanded count as seen, after the frame.
  const QString seenKey = QStringLiteral("%1|%2|%3").arg(int(*m_expanded)).arg(eventId, pollId);
  // Marking an id as seen changes a list that this render watches, which brings another render.
  // The unchanged key stops that render from marking again. Toggling the cards or getting another
  // event or poll changes the key.
  if (seenKey != m_seenKey) {
    m_seenKey = seenKey;
    if (*m_expanded && (!eventId.isEmpty() || !pollId.isEmpty())) {
      // Put off until the render is over, so that the providers being watched are not altered in
      // the middle of it.
      QTimer::singleShot(0, this, [self, teamId, eventId, pollId] {
        if (!self) return;
        if (!eventId.isEmpty())
          self->container().read(seenIdsProvider(QStringLiteral("event"), teamId).notifier())->markSeen(eventId);
        if (!pollId.isEmpty())
          self->container().read(seenIdsProvider(QStringLiteral("poll"), teamId).notifier())->markSeen(pollId);
      });
    }
  }

  // Bound to the event and season of this render. Until the season id has loaded an answer is
  // ignored. The task is not awaited here; failures come back through the rsvpProvider
  // subscription made above.
  const auto onAnswer = [self, nextEvent, seasonId, teamId](schedule::RsvpStatus status) {
    if (!self || !nextEvent || !seasonId) return;
    auto rsvp = self->container().read(schedule::rsvpProvider.notifier());
    platform::async::spawn(rsvp->setRsvp(*nextEvent, *seasonId, status, teamId), QStringLiteral("chat rsvp"));
  };
  const auto onVote = [self, openPoll, teamId](QList<qint64> options) {
    if (!self || !openPoll || !openPoll->poll.id) return;
    auto actions = self->container().read(polls::pollActionsProvider.notifier());
    platform::async::Task<bool> voting = actions->castVote(std::move(options), *openPoll->poll.id, teamId);
    // The wrapper coroutine drops castVote's bool. The task is passed as a parameter, not
    // captured, because the parameter lives in the coroutine's frame while the lambda object
    // itself is gone at the end of this statement.
    platform::async::spawn(
        [](platform::async::Task<bool> task) -> platform::async::Task<> {
          co_await std::move(task);
        }(std::move(voting)),
        QStringLiteral("chat vote"));
  };
  // An empty function, not one that refuses, tells the side panel that this user has no unpin
  // action.
  const std::function<void(const Message&)> unpin =
      canPin ? std::function<void(const Message&)>([self](const Message& message) {
        if (self) self->m_state->unpinMessage(message);
      })
             : nullptr;
  const auto openDirect = [self] {
    if (self) pushNamed(self, QStringLiteral("messages"));
  };

  const int inset = m_wide ? 32 : 16;
  QWidget* bar = nullptr;
  PinnedMessageRow* pinnedRow = nullptr;
  QWidget* side = nullptr;
  ComingUpStrip* strip = nullptr;
  m_barTitle = team ? team->name : QStringLiteral("Team chat");
  // The wide layout leaves pinnedRow and strip null, as the side panel shows the pins, the event
  // and the poll. A strip left over from the narrow layout is therefore removed further down.
  if (m_wide) {
    // The header stands at the thread's inset.
    bar = new QWidget;
    auto* padded = new QHBoxLayout(bar);
    padded->setContentsMargins(inset, 14, inset, 10);
    padded->addWidget(new TeamChatHeader(*m_state, openDirect));
    side = m_sidePanel = new ChatSidePanel(pinned, nextEvent, tally, openPoll, unpin);
  } else {
    // The panel itself is discarded by placeChrome(); clearing the pointer here keeps it from
    // outliving that.
    m_sidePanel = nullptr;
    if (m_state->searchOpen()) {
      bar = makeBar(this, new ChatSearchBar(*m_state), {}, 6);
    } else {
      bar = makeBar(
          this, makeBarTitle(m_barTitle),
          {new ui::PavIconButton(QStringLiteral("search"),
                                 [self] {
                                   if (self) self->m_state->toggleSearch();
                                 },
                                 {.tier = ui::PavPillTier::tinted, .tooltip = QStringLiteral("Search messages")}),
           new ui::PavIconButton(QStringLiteral("chat_bubble_outline"), openDirect,
                                 {.tier = ui::PavPillTier::tinted, .tooltip = QStringLiteral("Direct messages")})},
          6);
    }
    if (!pinned.empty()) {
      // The callback takes its own copy of the message, since `pinned` ends with this render.
      const Message newest = pinned.front();
      pinnedRow = new PinnedMessageRow(newest, canPin ? std::function<void()>([self, newest] {
                                         if (self) self->m_state->unpinMessage(newest);
                                       })
                                                      : std::function<void()>());
    }
    // The strip's cards answer through what this render holds; the strip
    // takes each render's inputs in place, so a vote being ticked stays.
    m_onAnswer = onAnswer;
    m_onVote = onVote;
    // With nothing left to answer there is no strip, so answering the event removes it unless a
    // poll is still waiting for a vote.
    if (unansweredEvent || unvotedPoll) {
      ComingUpInputs inputs{.expanded = *m_expanded,
                            .onToggle =
                                [self, teamId] {
                                  if (!self) return;
                                  // m_expanded is changed before the timer starts, so the rebuild
                                  // sees the new value. The rebuild waits because the button being
                                  // tapped sits in the strip that it will replace.
                                  self->m_expanded = !*self->m_expanded;
                                  self->container()
                                      .read(core::teamPreferences(teamId))
                                      .setBoolPreference(QStringLiteral("chat_inline_cards_expanded"),
                                                         *self->m_expanded);
                                  QTimer::singleShot(0, self, [self] {
                                    if (self) self->rebuildNow();
                                  });
                                },
                            .isNew = hasUnseen,
                            .summary = comingUpSummary(unansweredEvent, unvotedPoll.has_value()),
                            .event = unansweredEvent,
                            .tally = tally,
                            .myStatus = myStatus,
                            .creatorName = creatorName,
                            .onAnswer =
                                [self](schedule::RsvpStatus status) {
                                  if (self) self->m_onAnswer(status);
                                },
                            .poll = unvotedPoll,
                            .onVote =
                                [self](QList<qint64> options) {
                                  if (self) self->m_onVote(std::move(options));
                                }};
      // update() gets a copy, so when it returns false the inputs are still whole and can be moved
      // into a new strip.
      strip = m_strip && m_strip->update(inputs) ? m_strip.data() : new ComingUpStrip(std::move(inputs));
    }
  }
  // The old strip is remembered before m_strip is overwritten, and let go only after setInputs()
  // has given the list its replacement (or null). If update() kept the strip, both pointers are
  // equal and nothing is deleted.
  QPointer<ComingUpStrip> oldStrip = m_strip;
  m_strip = strip;
  m_list->setInputs(config, inset, strip, QStringLiteral("Nothing said yet."),
                    QStringLiteral("Post the first message and the whole team sees it."));
  if (oldStrip && oldStrip != strip) oldStrip->deleteLater();
  m_typing->setUid(uid);
  m_composer->setInputs(config, myName, user ? user->photoURL : std::nullopt, inset);
  placeChrome(bar, pinnedRow, side);
}

// As in the team screen, the base takes its thread from the id before the id is moved into the
// member.
ConversationScreen::ConversationScreen(QString conversationId, QWidget* parent)
    : ThreadScreen(MessageThread::ofConversation(conversationId), parent), m_conversationId(std::move(conversationId)) {
  setObjectName(QStringLiteral("conversation_screen"));
}

// Works like the team chat's render but with one layout for both widths, differing only in insets:
// no side panel and no coming-up strip. Anyone in the conversation may pin, and nobody may delete
// the messages of others.
void ConversationScreen::render() {
  ensureParts();
  const std::optional<QString> uid = watch(accounts::currentUidProvider);
  const auto user = valueOr(watch(accounts::currentUserStreamProvider));
  const std::optional<Conversation> conversation = valueOr(watch(conversationProvider(m_conversationId)));
  const std::vector<Message> pinned = valueOr(watch(threadPinnedMessagesProvider(m_thread)));
  QPointer<ConversationScreen> self(this);
  if (m_listened.empty()) {
    // Any failure of the conversation actions while shown reads as a failed rename.
    m_listened.push_back(reportFailures(this, conversationActionsProvider, [](const platform::state::AsyncError&) {
      return std::optional<QString>(QStringLiteral("Couldn't rename the group. Try again."));
    }));
  }
  ThreadViewConfig config{
      .thread = m_thread, .uid = uid, .hintText = QStringLiteral("Message"), .canPin = true, .canDeleteOthers = false};
  // Until the conversation has loaded there are no mention candidates and no readers.
  if (conversation) {
    for (const ConversationParticipant& participant : conversation->participants) {
      config.mentionCandidates.push_back({participant.uid, participant.displayName});
      // Skips the user as a reader only; the mention candidate has been added by then.
      if (uid && participant.uid == *uid) continue;
      std::optional<core::DateTime> readAt;
      // A participant without an entry in lastReadAt keeps an empty readAt.
      if (const auto found = conversation->lastReadAt.find(participant.uid); found != conversation->lastReadAt.end())
        readAt = found->second;
      config.readers.push_back({.uid = participant.uid,
                                .name = participant.displayName,
                                .photoUrl = participant.photoUrl,
                                .readAt = readAt});
    }
  }
  config.blockedUids = user ? QStringList(user->blockedUids) : QStringList();
  m_state->setUid(uid);
  const int inset = m_wide ? 32 : 16;

  m_barTitle = conversation ? conversationTitle(*conversation, uid.value_or(QString())) : QString();
  QWidget* title = nullptr;
  if (m_state->searchOpen()) {
    title = new ChatSearchBar(*m_state);
  } else {
    title = makeBarTitle(m_barTitle);
  }
  std::vector<QWidget*> actions;
  if (!m_state->searchOpen()) {
    actions.push_back(new ui::PavIconButton(
        QStringLiteral("search"),
        [self] {
          if (self) self->m_state->toggleSearch();
        },
        {.tier = ui::PavPillTier::tinted, .iconSize = 20, .tooltip = QStringLiteral("Search messages")}));
  }
  // The button of the last render belongs to the old bar, which placeChrome() discards, so the
  // pointer is cleared before a new button may be made. It is offered only for a loaded group that
  // has an id, and not while the search field fills the bar.
  m_rename = nullptr;
  if (!m_state->searchOpen() && conversation && conversation->isGroup && conversation->id) {
    // The id and name are copied for the callback, as `conversation` is gone when the button is
    // tapped. The prompt thus starts from the name as it was at the latest render.
    const QString id = *conversation->id;
    const QString current = conversation->groupName.value_or(QString());
    m_rename = new ui::PavIconButton(
        QStringLiteral("edit"),
        [self, id, current] {
          if (!self) return;
          platform::async::spawn(promptRenameGroup(platform::state::FlowAnchor(self), id, current),
                                 QStringLiteral("rename group"));
        },
        {.tier = ui::PavPillTier::tinted, .iconSize = 20, .tooltip = QStringLiteral("Rename group")});
    actions.push_back(m_rename);
  }
  QWidget* bar = makeBar(this, title, actions, m_wide ? 24 : 6);
  PinnedMessageRow* pinnedRow = nullptr;
  if (!pinned.empty()) {
    const Message newest = pinned.front();
    pinnedRow = new PinnedMessageRow(newest, [self, newest] {
      if (self) self->m_state->unpinMessage(newest);
    });
  }
  m_list->setInputs(config, inset, nullptr, QStringLiteral("No messages yet."),
                    QStringLiteral("Say hello - only the two of you (or the group) can see it."));
  m_typing->setUid(uid);
  const QString senderName = user && user->displayName ? *user->displayName : QStringLiteral("You");
  m_composer->setInputs(config, senderName, user ? user->photoURL : std::nullopt, inset);
  placeChrome(bar, pinnedRow, nullptr);
}

ConversationsScreen::ConversationsScreen(QWidget* parent) : ConsumerWidget(parent) {
  setObjectName(QStringLiteral("conversations_screen"));
  new QVBoxLayout(this);
  layout()->setContentsMargins(0, 0, 0, 0);
  layout()->setSpacing(0);
}

// Unlike the thread screens, this one keeps no parts: the layout is emptied and filled anew at
// each render.
void ConversationsScreen::render() {
  QLayout* column = layout();
  core::ui::clearLayout(column);
  const std::optional<QString> uid = watch(accounts::currentUidProvider);
  const bool wide = width() >= ThreadScreen::kWideWidth;
  QPointer<ConversationsScreen> self(this);
  auto* add = new ui::PavIconButton(
      QStringLiteral("add_comment"),
      [self] {
        if (self) pushNamed(self, QStringLiteral("newConversation"));
      },
      {.tier = ui::PavPillTier::tinted, .iconSize = 22, .tooltip = QStringLiteral("New conversation")});
  add->setObjectName(QStringLiteral("new_conversation_button"));
  column->addWidget(makeBar(this, makeBarTitle(QStringLiteral("Messages")), {add}, wide ? 24 : 6));
  // Signed out, only the bar is shown, and the stretch holds it at the top. The cast holds because
  // the constructor installs a QVBoxLayout.
  if (!uid) {
    static_cast<QVBoxLayout*>(column)->addStretch(1);
    return;
  }
  column->addWidget(new ConversationList(*uid, wide));
}

NewConversationScreen::NewConversationScreen(QWidget* parent) : ConsumerWidget(parent) {
  setObjectName(QStringLiteral("new_conversation_screen"));
  new QVBoxLayout(this);
  layout()->setContentsMargins(0, 0, 0, 0);
  layout()->setSpacing(0);
}

// With nobody selected a tap opens a direct conversation at once; otherwise it adds or removes the
// person. From {a}, tapping b gives {a, b}, and tapping both again empties the selection, after
// which the next tap opens a direct conversation.
void NewConversationScreen::tapPerson(const QString& uid) {
  if (m_selection.isEmpty()) {
    startConversation({uid}, std::nullopt);
    return;
  }
  if (m_selection.contains(uid)) {
    m_selection.remove(uid);
  } else {
    m_selection.insert(uid);
  }
  rebuildNow();
}

// The way into a group: it changes the selection even when that is empty, where tapPerson() would
// start a conversation.
void NewConversationScreen::toggleInGroup(const QString& uid) {
  if (m_selection.contains(uid)) {
    m_selection.remove(uid);
  } else {
    m_selection.insert(uid);
  }
  rebuildNow();
}

// Serves both paths: one uid and no name for a direct conversation, the selected uids and a name
// for a group.
void NewConversationScreen::startConversation(QStringList uids, std::optional<QString> groupName) {
  auto actions = container().read(conversationActionsProvider.notifier());
  // Ignores a request while another action is running, so a quick second tap does not create a
  // second conversation.
  if (container().read(conversationActionsProvider).isLoading()) return;
  QPointer<NewConversationScreen> self(this);
  platform::async::Task<std::optional<QString>> creating = actions->create(std::move(groupName), std::move(uids));
  platform::async::spawn(
      [](QPointer<NewConversationScreen> screen,
         platform::async::Task<std::optional<QString>> task) -> platform::async::Task<> {
        const std::optional<QString> id = co_await std::move(task);
        // No id means there is nothing to open and the picker stays as it was. The screen is
        // checked after the await because the user may have left meanwhile.
        if (!id || !screen) co_return;
        // The chat replaces the picker in the page stack, so Back from the new chat does not lead
        // to the picker.
        if (platform::router::Router* router = teams::pageRouter(screen))
          router->replace(router->namedLocation(QStringLiteral("dmChat"), {{QStringLiteral("conversationId"), *id}}));
      }(self, std::move(creating)),
      QStringLiteral("start conversation"));
}

// Asks for the name and then hands over to startConversation(). A closed sheet, a blank answer or
// a screen that has gone ends it with the selection unchanged.
void NewConversationScreen::promptGroupName() {
  QPointer<NewConversationScreen> self(this);
  platform::async::Task<std::optional<QString>> asking =
      ui::showTextPromptSheet(this, {.fieldLabel = QStringLiteral("Group name"),
                                     .title = QStringLiteral("Name this group"),
                                     .saveLabel = QStringLiteral("Create"),
                                     .maxLength = int(kMaxGroupNameLength),
                                     .capitalization = ui::PavCapitalization::words,
                                     .requiresText = true});
  platform::async::spawn(
      [](QPointer<NewConversationScreen> screen,
         platform::async::Task<std::optional<QString>> task) -> platform::async::Task<> {
        const std::optional<QString> answer = co_await std::move(task);
        if (!screen || !answer || answer->trimmed().isEmpty()) co_return;
        // The selection is read after the answer, not when the sheet opened. A set has no fixed
        // order, so the uids are sorted to give the same list for the same people.
        QStringList uids(screen->m_selection.begin(), screen->m_selection.end());
        uids.sort();
        screen->startConversation(uids, answer->trimmed());
      }(self, std::move(asking)),
      QStringLiteral("name group"));
}

void NewConversationScreen::render() {
  QLayout* column = layout();
  core::ui::clearLayout(column);
  const bool wide = width() >= ThreadScreen::kWideWidth;
  const auto people = watch(messageablePeopleProvider);
  const auto actionsState = watch(conversationActionsProvider);
  // Subscribed once, for the same reason as in the thread screens: a second subscription would
  // repeat the report.
  if (!m_listened) {
    m_listened = reportFailures(this, conversationActionsProvider, [](const platform::state::AsyncError& error) {
      return std::optional<QString>(QStringLiteral("Couldn't start that conversation: ") + error.message());
    });
  }
  QPointer<NewConversationScreen> self(this);
  std::vector<QWidget*> actions;
  m_next = nullptr;
  // Next needs at least two people: with one selected there is no button, with two it reads "Next
  // (2)". m_next is null whenever the button is absent.
  if (m_selection.size() > 1) {
    // The actions state is watched, so the render that follows the start of a creation greys the
    // button and disables it.
    const bool busy = actionsState.isLoading();
    m_next =
        new ui::PavTextButton(QStringLiteral("Next (%1)").arg(m_selection.size()),
                              [self] {
                                if (self) self->promptGroupName();
                              },
                              {.key = QStringLiteral("next_group"),
                               .color = [busy](const AppTheme& t) { return busy ? t.pav.muted : t.scheme.primary; },
                               .height = 36});
    m_next->setEnabled(!busy);
    actions.push_back(m_next);
  }
  column->addWidget(makeBar(this, makeBarTitle(QStringLiteral("New conversation")), actions, wide ? 24 : 6));
  // The error is tested before the value, so a failed load shows this card even if older people
  // are still held. After it come no value yet (spinner) and an empty list (its own card).
  if (people.hasError()) {
    column->addWidget(new ui::EmptyStateCard(QStringLiteral("Your teammates didn't load."),
                                             QStringLiteral("Check your connection and try again.")));
    return;
  }
  const std::vector<MessageablePerson>* list = people.value();
  if (!list) {
    column->addWidget(new ui::PavSpinner);
    return;
  }
  if (list->empty()) {
    column->addWidget(
        new ui::EmptyStateCard(QStringLiteral("No one to message yet."),
                               QStringLiteral("Join a team to start a conversation with your teammates.")));
    return;
  }
  auto* inner = new QWidget;
  // 640 for the content plus 32 of margin on each side makes 704. Narrow screens have no limit.
  inner->setMaximumWidth(wide ? 640 + 64 : QWIDGETSIZE_MAX);
  auto* rows = new QVBoxLayout(inner);
  rows->setContentsMargins(wide ? 32 : 20, wide ? 20 : 4, wide ? 32 : 20, 32);
  rows->setSpacing(0);
  // How a group begins (a tap on someone alone opens a direct conversation).
  rows->addWidget(new ui::ThemedText(
      m_selection.isEmpty() ? QStringLiteral("Tap someone to message them, or tap their circle (or hold "
                                             "them) to start a group.")
                            : QStringLiteral("Tap more people to build a group, or Next to name it."),
      [](const AppTheme& t) { return t.text.bodySmall.withColor(t.pav.muted); }, {.maxLines = 0}));
  rows->addSpacing(8);
  for (const MessageablePerson& person : *list) {
    // Each row's callbacks hold their own copy of the uid, because `person` refers into a list
    // that may be replaced before the tap.
    const QString uid = person.uid;
    rows->addWidget(new ParticipantPickerRow(
        person, m_selection.contains(uid),
        [self, uid] {
          if (self) self->tapPerson(uid);
        },
        [self, uid] {
          if (self) self->toggleInGroup(uid);
        }));
  }
  rows->addWidget(new ui::PavHairline);
  rows->addStretch(1);
  auto* holder = new QWidget;
  auto* centre = new QHBoxLayout(holder);
  centre->setContentsMargins(0, 0, 0, 0);
  // The content takes the width up to its maximum and the two stretches share the rest, which
  // centres it: a holder 1000 wide gives 704 to the content and 148 to each side.
  centre->addStretch(0);
  centre->addWidget(inner, 1);
  centre->addStretch(0);
  column->addWidget(ui::makeVerticalScrollArea(holder));
}

// The screen is made when the route is opened, with the team id taken from the path parameter of
// that name.
platform::router::PageBuilder teamChatPage() {
  return [](const platform::router::RouteState& route) {
    return platform::router::Page{.widget =
                                      std::make_unique<TeamChatScreen>(route.pathParameter(QStringLiteral("teamId")))};
  };
}

platform::router::PageBuilder conversationsPage() {
  return [](const platform::router::RouteState&) {
    return platform::router::Page{.widget = std::make_unique<ConversationsScreen>()};
  };
}

platform::router::PageBuilder newConversationPage() {
  return [](const platform::router::RouteState&) {
    return platform::router::Page{.widget = std::make_unique<NewConversationScreen>()};
  };
}

// "conversationId" is the same parameter name that startConversation() fills in for "dmChat"; the
// two must stay alike.
platform::router::PageBuilder conversationPage() {
  return [](const platform::router::RouteState& route) {
    return platform::router::Page{
        .widget = std::make_unique<ConversationScreen>(route.pathParameter(QStringLiteral("conversationId")))};
  };
}

}  // namespace qv::chat
