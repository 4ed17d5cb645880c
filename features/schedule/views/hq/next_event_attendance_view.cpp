/*
 * Joins three watched values, the team's next event, the answers to it and the season's roster,
 * into one value for a card. Until all three hold data, render() passes on the loading or error
 * state of the first that does not. After that it builds the rows and gives them to the inner
 * view, which makes content with the builder or, through the updater, changes it in place. m_shown
 * remembers the last data passed on, so equal data is not sent twice.
 */
#include "features/schedule/views/hq/next_event_attendance_view.h"

#include <QVBoxLayout>

#include "core/ui/display/async_value_view.h"
#include "features/schedule/state/event_providers.h"
#include "features/teams/state/team_providers.h"

namespace qv::schedule {

namespace {

namespace state = platform::state;

using View = core::ui::AsyncValueView<NextAttendance>;

// The first of the values that is not there yet: its loading or its error.
template <class T>
std::optional<state::AsyncValue<NextAttendance>> pending(const state::AsyncValue<T>& value) {
  // An error counts only when no value is held: a value that is there beside an error is still
  // shown.
  if (const state::AsyncError* error = value.error()) {
    if (!value.value()) return state::AsyncValue<NextAttendance>::error(error->exception, error->stackTrace);
  }
  if (!value.value()) return state::AsyncValue<NextAttendance>::loading();
  return std::nullopt;
}

}  // namespace

NextEventAttendanceView::NextEventAttendanceView(QString teamId, QString seasonId,
                                                 std::vector<teams::TeamMember> members, Builder builder,
                                                 QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_seasonId(std::move(seasonId)),
      m_members(std::move(members)),
      m_builder(std::move(builder)),
      m_view(new View(state::AsyncValue<NextAttendance>::loading(),
                      [this](const NextAttendance& shown) { return m_builder(shown.event, shown.rows); })) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_view);
}

void NextEventAttendanceView::setUpdater(Updater updater) {
  // m_view is a plain QWidget in the header, but the constructor makes it a View, which is what
  // allows this cast here and below.
  static_cast<View*>(m_view)->setPartialUpdater(
      [updater = std::move(updater)](QWidget* content, const NextAttendance& shown) {
        return updater(content, shown.event, shown.rows);
      });
}

core::ui::AsyncValueViewBase* NextEventAttendanceView::valueView() const { return static_cast<View*>(m_view); }

void NextEventAttendanceView::setMembers(std::vector<teams::TeamMember> members) {
  // Equal members would give equal rows, so nothing is built. New ones are not a watched value, so
  // the rebuild has to be asked for.
  if (members == m_members) return;
  m_members = std::move(members);
  rebuildNow();
}

void NextEventAttendanceView::render() {
  // All three are watched before any is checked, so they load side by side and a change in any of
  // them runs render() again.
  const auto next = watch(nextEventProvider(m_teamId));
  const auto rsvps = watch(nextEventRsvpsProvider(m_teamId));
  const auto roster = watch(teams::rosterEntriesProvider(m_teamId, m_seasonId));
  auto* view = static_cast<View*>(m_view);
  std::optional<state::AsyncValue<NextAttendance>> waiting = pending(next);
  if (!waiting) waiting = pending(rsvps);
  if (!waiting) waiting = pending(roster);
  if (waiting) {
    // Forgets the last data, or the same data coming back after a loading or error state would be
    // taken as already shown and the view would stay on that state.
    m_shown.reset();
    view->setValue(*waiting);
    return;
  }
  // The first value is itself an optional: empty means loaded with no next event, which is data
  // and not waiting.
  NextAttendance shown{*next.value(), buildAttendanceRows(*roster.value(), m_members, *rsvps.value())};
  if (m_shown == shown) return;
  // Copied before the move below empties shown.
  m_shown = shown;
  view->setValue(state::AsyncValue<NextAttendance>::data(std::move(shown)));
}

}  // namespace qv::schedule
