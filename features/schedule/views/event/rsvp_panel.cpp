/*
 * Shows one event's replies and lets the user answer or, as a manager, remind those who have not.
 * Rendering gathers members, roster and the stored answers, then fills three keyed slots: the
 * head, the answer control and the reminder button. An answer is not drawn directly: it goes to
 * the controller, is stored, comes back through the answers stream and queues a rebuild. Reminders
 * take a similar round through their provider, whose listener is attached when the panel is first
 * shown.
 */
#include "features/schedule/views/event/rsvp_panel.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/errors/error_path.h"
#include "core/errors/snackbar_service.h"
#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/availability_views.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/keyed_slot.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/schedule/state/event_providers.h"
#include "features/schedule/state/roster_rows.h"
#include "features/schedule/state/rsvp_controller.h"
#include "features/schedule/state/rsvp_reminder.h"
#include "features/schedule/state/rsvp_tally.h"
#include "features/schedule/views/common/event_card_surface.h"
#include "features/schedule/views/common/rsvp_control.h"
#include "features/schedule/views/common/schedule_text.h"
#include "features/schedule/views/common/schedule_texts.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_providers.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;
namespace async = platform::async;
namespace state = platform::state;

// Width of the content without its side margins. Render adds both: 560 + 2 * 32 = 624 when wide,
// 560 + 2 * 20 = 600 when narrow.
constexpr int kMaxWidth = 560;

// Gives `none` while there is no value, so that render can work with empty lists until the data
// arrives.
template <class T>
T valueOr(const state::AsyncValue<T>& value, T none) {
  return value.value() ? *value.value() : none;
}

}  // namespace

// Sets up only the outer layout; the scrolling column is placed by the first render.
RsvpPanel::RsvpPanel(QString teamId, QString seasonId, TeamEvent event, QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)), m_seasonId(std::move(seasonId)), m_event(std::move(event)) {
  setObjectName(QStringLiteral("rsvp_panel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void RsvpPanel::render() {
  const auto members = valueOr(watch(teams::teamMembersProvider(m_teamId)), {});
  const auto roster = valueOr(watch(teams::rosterEntriesProvider(m_teamId, m_seasonId)), {});
  const bool manager = watch(teams::amManagerProvider(m_teamId));
  const bool reminding = watch(rsvpReminderProvider).isLoading();
  const EventRepository events = watch(eventRepositoryProvider);
  const std::optional<QString> uid = read(accounts::currentUidProvider);
  const core::DateTime now = accounts::nowOn(*read(accounts::clockProvider));
  // Render runs many times but must subscribe only once, hence the active() check. An event
  // without an id has no answers to listen for.
  if (!m_rsvpStream.active() && m_event.id) {
    // A failing stream leaves the panel without answers.
    QPointer<RsvpPanel> self(this);
    m_rsvpStream = events.watchRsvps(m_teamId, m_seasonId, *m_event.id)
                       .listen(
                           [self](const std::vector<Rsvp>& rsvps) {
                             // The stream can deliver after the panel is destroyed; the QPointer
                             // is null by then.
                             if (!self) return;
                             self->m_rsvps = rsvpsByUid(rsvps);
                             // Never under the tap that wrote the answer.
                             QMetaObject::invokeMethod(
                                 self,
                                 [self] {
                                   if (self) self->rebuildNow();
                                 },
                                 Qt::QueuedConnection);
                           },
                           [](std::exception_ptr) {});
  }

  std::vector<RosterRow> rows = buildRosterRows(roster, members, {.rsvps = m_rsvps, .skipManagerOnly = true});
  // A stable sort keeps the rows' earlier order among players with the same availability.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const RosterRow& a, const RosterRow& b) { return compareByAvailability(a, b); });
  QStringList playing;
  for (const teams::TeamMember& member : playingMembers(members, roster)) playing << member.uid;
  const RsvpTally tally = tallyRsvps(playing, m_rsvps);
  const Rsvp* mine = uid ? m_rsvps.find(*uid) : nullptr;
  const std::optional<RsvpStatus> status = mine ? std::optional(mine->status) : std::nullopt;
  const bool canRemind = manager && now < m_event.startTime;
  const bool wide = core::isWideLayout(this);
  // Remembered so that resizeEvent can tell when the width class has changed.
  m_wide = wide;

  if (!m_column) placeColumn();
  m_column->setMaximumWidth(kMaxWidth + 2 * (wide ? 32 : 20));
  m_column->layout()->setContentsMargins(wide ? 32 : 20, 20, wide ? 32 : 20, 32);

  // What only shows is made again when it changes; the answer buttons and
  // Remind stay, so they keep focus and the pill eases to a new answer.
  const QString dayLabel = core::relativeDayLabel(m_event.startTime, now);
  std::vector<ui::AvailabilityDot> dots;
  for (const RosterRow& row : rows) {
    const std::optional<int> number = row.entry ? row.entry->jerseyNumber : std::nullopt;
    dots.push_back(
        {number ? QString::number(*number) : QString(), row.availability, row.member.displayName.value_or(QString())});
  }
  const std::optional<QString> notes = m_event.notes;
  // The key must hold everything the head displays: a value shown but left out of it would stay
  // stale on screen. The separator keeps neighbouring texts apart, so "a" with "bc" does not give
  // the same key as "ab" with "c".
  const QString headKey = QStringList{dayLabel, notes.value_or(QString()), tallyViewKey(tally, dots)}.join(QChar(0x1f));
  m_head->set(headKey, [dayLabel, notes, tally, dots] {
    auto* head = new QWidget;
    auto* list = new QVBoxLayout(head);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(16);
    list->addWidget(scheduleText(dayLabel, "event_day_label", accentEyebrow));
    if (notes && !notes->isEmpty()) {
      list->addWidget(scheduleText(
          *notes, "event_notes",
          [](const core::AppTheme& theme) {
            core::TextStyle style = theme.text.bodyMedium.withColor(theme.scheme.onSurface);
            style.height = 1.5;
            return style;
          },
          0));
    }
    list->addWidget(new ui::AvailabilityBar(tally.inCount, tally.maybeCount, tally.outCount, tally.total(),
                                            {.showLabel = true, .labelSuffix = QStringLiteral("IN")}));
    if (!dots.empty()) {
      auto* dotRow = new ui::AvailabilityDotRow(dots);
      dotRow->setObjectName(QStringLiteral("rsvp_dots"));
      list->addWidget(dotRow);
    }
    return head;
  });

  const RsvpControlVariant variant = wide ? RsvpControlVariant::labelledTriple : RsvpControlVariant::pillAndCircles;
  // The exact opposite of the time check in canRemind: at the very moment of the start, answering
  // closes and reminding ends together.
  const bool closed = now >= m_event.startTime;
  // The status is left out of the key on purpose. Only a new width class or the start of the event
  // replaces the control; a new answer must not.
  m_rsvpSlot->set(QStringLiteral("%1|%2").arg(int(variant)).arg(closed), [this, status, variant, closed] {
    m_rsvp = new RsvpControl({.status = status,
                              .onAnswer = [this](RsvpStatus answer) { this->answer(answer); },
                              .variant = variant,
                              .height = 46,
                              .goingLabel = QStringLiteral("You're in"),
                              .closed = closed});
    return m_rsvp;
  });
  // Needed on every render, since the builder above runs only for a new key and its status would
  // otherwise be the one from that time.
  m_rsvp->setStatus(status);

  // The manager's own missing answer is not hers to be reminded of.
  const bool mineUnanswered = uid && !mine && playing.contains(*uid);
  // With three unanswered, the manager among them, 2 is offered. She is subtracted only if she is
  // a playing member, because otherwise the tally never counted her.
  const int remindable = tally.noReplyCount - (mineUnanswered ? 1 : 0);
  const bool offered = canRemind && remindable > 0;
  const QString remindText = m_reminded ? QStringLiteral("Reminded") : remindLabel(remindable);
  const bool pressable = !reminding && !m_reminded;
  // An empty key stands for no button. The key includes `pressable`, so starting or finishing a
  // reminder swaps the button for a dimmed or a live one.
  m_remindSlot->set(offered ? QStringLiteral("%1|%2").arg(remindText).arg(pressable) : QString(),
                    [this, offered, remindText, pressable]() -> QWidget* {
                      // Cleared before the early return, so that remindButton() gives null rather
                      // than a button the slot no longer shows.
                      m_remind = nullptr;
                      if (!offered) return nullptr;
                      m_remind = new ui::PavButton(
                          remindText, pressable ? std::function<void()>([this] { remind(); }) : std::function<void()>(),
                          {.key = QStringLiteral("remind_button"), .tier = ui::PavPillTier::outlined, .height = 40});
                      return m_remind;
                    });
}

// Runs once, from the first render. Side margins and maximum width are left to render, because
// they depend on the width class.
void RsvpPanel::placeColumn() {
  auto* column = new QWidget;
  auto* list = new QVBoxLayout(column);
  list->setSpacing(16);
  m_head = new ui::KeyedSlot;
  m_rsvpSlot = new ui::KeyedSlot;
  m_remindSlot = new ui::KeyedSlot;
  list->addWidget(m_head);
  list->addWidget(m_rsvpSlot);
  list->addWidget(m_remindSlot, 0, Qt::AlignLeft);
  list->addStretch(1);
  QScrollArea* scroll = ui::makeVerticalScrollArea(column);
  // In a window wider than the column's maximum, the column stays at the left instead of being
  // centred.
  scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_column = column;
  layout()->addWidget(scroll);
}

void RsvpPanel::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // Before the first render there is nothing to adapt, and within one width class the layout
  // stretches by itself.
  if (!m_column || core::isWideLayout(this) == m_wide) return;
  rebuildSoon();
}

// After the event that asked for it, not under it.
void RsvpPanel::rebuildSoon() {
  // With the panel as context object, Qt drops the pending call if the panel is destroyed first.
  QMetaObject::invokeMethod(
      this, [this] { rebuildNow(); }, Qt::QueuedConnection);
}

// Changes nothing on screen itself; the control moves once the stored answer returns through the
// stream.
void RsvpPanel::answer(RsvpStatus status) {
  auto controller = read(rsvpProvider.notifier());
  async::spawn(controller->setRsvp(m_event, m_seasonId, status, m_teamId), QStringLiteral("answer event"));
}

void RsvpPanel::remind() {
  if (!m_event.id) return;
  auto controller = read(rsvpReminderProvider.notifier());
  // Set before the request starts. The provider is not tied to one event, so this flag is how
  // reminderChanged knows that a result belongs to this panel.
  m_asked = true;
  async::spawn(controller->remindEvent(*m_event.id, m_seasonId, m_teamId), QStringLiteral("rsvp reminder"));
}

void RsvpPanel::showEvent(QShowEvent* event) {
  ConsumerWidget::showEvent(event);
  // A panel can be shown many times, for instance after a tab change; the listeners are attached
  // only the first time.
  if (m_reminder.active()) return;
  m_answers = reportAnswerFailures(this);
  m_reminder =
      containerOf(this).listen(rsvpReminderProvider, [this](const auto*, const auto& next) { reminderChanged(next); });
}

void RsvpPanel::reminderChanged(const state::AsyncValue<std::optional<int>>& value) {
  // A hidden panel stays silent, and a running request has no result to report yet.
  if (value.isLoading() || !isVisible()) return;
  state::Container& container = containerOf(this);
  if (const state::AsyncError* error = value.error()) {
    core::reportError(container, this, error->exception, error->stackTrace, QStringLiteral("Couldn't send reminders"));
    return;
  }
  const std::optional<int>* count = value.value();
  // Two levels of absence: no value at all, or a value without a count. In both cases there is
  // nothing to announce.
  if (!count || !*count) return;
  // Reads and clears the flag in one step, so one request marks the button once. m_reminded is
  // then kept, which leaves the button resting as "Reminded".
  if (std::exchange(m_asked, false)) {
    m_reminded = true;
    rebuildSoon();
  }
  core::showSnackbar(container, this, {.text = rsvpReminderMessage(**count), .type = core::SnackBarType::success});
}

}  // namespace qv::schedule
