/*
 * Shows the notification preferences of the signed-in user and saves each change at once. The view
 * watches the user document, the push permission and the device, and builds its whole content anew
 * when one of them changes. A tap makes a changed copy of the preferences shown and hands it to
 * the preferences controller, and the saved document comes back through the watched user as the
 * next content. In the hub the sections stand in two scrolling columns under a header; elsewhere
 * they form one column, and a separate function wraps that in a page with a back button.
 */
#include "app/push/settings/notification_settings_view.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/push/push_permission_row.h"
#include "app/push/push_providers.h"
#include "app/push/settings/notification_preferences_controller.h"
#include "app/push/settings/notification_section.h"
#include "core/errors/error_path.h"
#include "core/services/push_permission.h"
#include "core/services/startup_providers.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/display/kept_view_state.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/settings/settings_page_views.h"
#include "features/accounts/state/auth_state_providers.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::app {
namespace {

using accounts::NotificationPreferences;

// Every control saves a changed copy of what is shown.
class Saver {
 public:
  // Holds the preferences by value, so each handler made from it keeps the state that was on
  // screen when its control was built.
  Saver(QPointer<NotificationSettingsView> view, NotificationPreferences shown)
      : m_view(std::move(view)), m_shown(std::move(shown)) {}
  const NotificationPreferences& shown() const { return m_shown; }

  void save(NotificationPreferences changed) const {
    // The handlers can outlive the view; the guarded pointer is null by then, and there would be
    // no container to look up.
    if (!m_view) return;
    auto controller = platform::state::containerOf(m_view).read(notificationPreferencesProvider.notifier());
    // Spawned and not awaited, since a tap handler cannot wait. A failure becomes the controller's
    // error state and reaches the user through the listener set up in render().
    platform::async::spawn(controller->savePreferences(std::move(changed)), QStringLiteral("save notifications"));
  }
  template <class M>
  std::function<void(bool)> toggle(M NotificationPreferences::*field) const {
    // The returned function needs its own copy, because the Saver it is made from is a temporary
    // in render().
    Saver self = *this;
    return [self, field](bool on) { self.save(self.m_shown.with(field, on)); };
  }

 private:
  QPointer<NotificationSettingsView> m_view;
  NotificationPreferences m_shown;
};

// Makes the three reminder pills for either list, events or polls, as the member pointer says. A
// stored offset that has no pill is not shown but stays in the list: with {30, 60}, tapping the
// one-hour pill saves {30}.
std::vector<NotificationChoice> reminderChoices(const Saver& saver, QList<int> NotificationPreferences::*field) {
  std::vector<NotificationChoice> choices;
  for (accounts::ReminderOffset offset :
       {accounts::ReminderOffset::oneWeek, accounts::ReminderOffset::oneDay, accounts::ReminderOffset::oneHour}) {
    const int minutes = accounts::minutesOf(offset);
    const QList<int>& offsets = saver.shown().*field;
    // The handler captures the saver by value and reads the list from that copy, not through the
    // local reference, which ends with this function.
    choices.push_back({accounts::labelOf(offset), offsets.contains(minutes), [saver, field, minutes] {
                         saver.save(saver.shown().with(field, toggledOffset(saver.shown().*field, minutes)));
                       }});
  }
  return choices;
}

std::vector<NotificationChoice> digestChoices(const Saver& saver) {
  const std::optional<int> stored = saver.shown().chatDigestMinutes;
  std::vector<NotificationChoice> choices;
  // "Off" saves an empty optional, not zero, and is selected only when no digest is stored.
  choices.push_back(
      {QStringLiteral("Off"), !stored,
       [saver] { saver.save(saver.shown().with(&NotificationPreferences::chatDigestMinutes, std::optional<int>())); }});
  for (accounts::ChatDigestInterval interval :
       {accounts::ChatDigestInterval::fifteenMinutes, accounts::ChatDigestInterval::thirtyMinutes,
        accounts::ChatDigestInterval::oneHour}) {
    const int minutes = accounts::minutesOf(interval);
    choices.push_back(
        {accounts::labelOf(interval), stored == minutes, [saver, minutes] {
           saver.save(saver.shown().with(&NotificationPreferences::chatDigestMinutes, std::optional<int>(minutes)));
         }});
  }
  return choices;
}

// The sections have no parent yet when they are handed over here. Both layouts in render() must
// place all five, or the one left out would have no owner.
struct Sections {
  NotificationSection* chat;
  NotificationSection* schedule;
  NotificationSection* polls;
  NotificationSection* dues;
  NotificationSection* league;
};

Sections buildSections(const Saver& saver) {
  const NotificationPreferences& p = saver.shown();
  using N = NotificationPreferences;
  // The values are matched to the fields of Sections by position, so the order here must stay that
  // of the struct. Within a section, the last value says whether several pills may be chosen:
  // false for the digest, true for the reminders.
  return {
      new NotificationSection({"Chat", "Mentions", "When someone @mentions you in chat.", p.chatEnabled,
                               saver.toggle(&N::chatEnabled), "Batch them · pick one", digestChoices(saver), false}),
      new NotificationSection({"Schedule", "Events", "New games and practices on the schedule.", p.eventsEnabled,
                               saver.toggle(&N::eventsEnabled), "Remind me before · pick any",
                               reminderChoices(saver, &N::eventReminderOffsetMinutes), true}),
      new NotificationSection({"Polls", "Polls", "New polls and closed results.", p.pollsEnabled,
                               saver.toggle(&N::pollsEnabled), "Before a poll closes · pick any",
                               reminderChoices(saver, &N::pollReminderOffsetMinutes), true}),
      new NotificationSection({"Dues",
                               "Payment requests",
                               "New dues and unpaid reminders.",
                               p.paymentsEnabled,
                               saver.toggle(&N::paymentsEnabled),
                               {},
                               {},
                               false}),
      new NotificationSection({"League",
                               "League announcements",
                               "Broadcasts from an organization your team plays in.",
                               p.orgAnnouncementsEnabled,
                               saver.toggle(&N::orgAnnouncementsEnabled),
                               {},
                               {},
                               false}),
  };
}

QWidget* column(std::vector<QWidget*> children, int gap) {
  auto* widget = new QWidget;
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(gap);
  for (QWidget* child : children) layout->addWidget(child);
  // Takes up the spare height, so the children stay at the top and are not spread apart.
  layout->addStretch();
  return widget;
}

// Leaves the push part out while the permission is not known, so the header does not claim a
// blocked push too early. Any known permission other than granted reads as blocked.
std::vector<core::ui::EyebrowSegment> hubEyebrow(std::optional<core::PushPermission> permission, int teamCount) {
  std::vector<core::ui::EyebrowSegment> segments;
  if (permission) {
    const bool granted = *permission == core::PushPermission::granted;
    segments.push_back({granted ? QStringLiteral("PUSH ALLOWED · ") : QStringLiteral("PUSH BLOCKED · "),
                        [granted](const core::AppTheme& theme) {
                          // The colour is given as a function of the theme and captures only a
                          // bool by value, so it can be asked again without this call's locals.
                          return granted ? theme.pav.attendanceIn : theme.pav.attendanceNoReply;
                        }});
  }
  segments.push_back({QStringLiteral("THIS MAC") + QStringLiteral(" · ")});
  segments.push_back({teamCount == 1
                          ? QStringLiteral("APPLIES TO YOUR TEAM")
                          : QStringLiteral("APPLIES TO ALL ") + QString::number(teamCount) + QStringLiteral(" TEAMS")});
  return segments;
}

}  // namespace

// Sets up only the empty layout; the content, and with it the sections and the permission row,
// appears with the first render().
NotificationSettingsView::NotificationSettingsView(bool inHub, QWidget* parent)
    : ConsumerWidget(parent), m_inHub(inHub) {
  setObjectName(QStringLiteral("notification_settings"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// Null until the first render(). The result belongs to the current content and is replaced with
// it, so it should not be kept across a change of the user.
NotificationSection* NotificationSettingsView::section(const QString& eyebrow) const {
  return findChild<NotificationSection*>(QStringLiteral("notification_section_") + eyebrow.toLower());
}

PushPermissionRow* NotificationSettingsView::permissionRow() const { return findChild<PushPermissionRow*>(); }

QString NotificationSettingsView::eyebrowText() const {
  // By name: PavEyebrow has no meta-object of its own for findChild to tell it by.
  const auto* eyebrow =
      static_cast<core::ui::PavEyebrow*>(findChild<QWidget*>(QStringLiteral("notification_hub_eyebrow")));
  // Empty outside the hub, where no eyebrow is made. The cast above holds because render() gives
  // that name to nothing but a PavEyebrow.
  return eyebrow ? eyebrow->shownText() : QString();
}

void NotificationSettingsView::render() {
  // render() runs again for each change of a watched value, while one listener for save errors is
  // enough for the life of the view.
  if (!m_errors) {
    m_errors = container().listen(notificationPreferencesProvider, [this](const auto*, const auto& next) {
      core::showErrorToUser(next, this, container());
    });
  }
  const platform::state::AsyncValue<std::optional<accounts::FirestoreUser>> user =
      watch(accounts::currentUserStreamProvider);
  const platform::state::AsyncValue<std::optional<core::PushPermission>> permissionValue =
      watch(core::pushPermissionProvider);
  const core::DeviceInfo device = watch(core::deviceInfoProvider);

  std::optional<accounts::FirestoreUser> loaded;
  // Two things can be missing: the stream may have no value yet, or its value may be an empty
  // optional. Both leave loaded empty.
  if (const auto* value = user.value()) loaded = *value;
  // The defaults are shown while the user is loading, when there is none and when the document has
  // no preferences.
  const NotificationPreferences shown =
      loaded ? loaded->notificationPreferences.value_or(NotificationPreferences()) : NotificationPreferences();
  std::optional<core::PushPermission> permission;
  if (const auto* value = permissionValue.value()) permission = *value;

  // Made again alike from each change of the user (a toggle's own save
  // included): the new sections take over the scroll and the focus.
  const std::optional<core::ui::KeptViewState> kept =
      m_content ? std::optional(core::ui::KeptViewState::of(m_content)) : std::nullopt;
  // Comes after the old state has been taken, because the scroll position and the focus are read
  // from the widgets that go away here.
  core::ui::discardWidget(m_content);
  const Sections sections = buildSections(Saver(QPointer<NotificationSettingsView>(this), shown));
  if (!m_inHub) {
    std::vector<QWidget*> children;
    // While the permission is unknown there is no row at all, and the sections move up.
    if (permission) children.push_back(new PushPermissionRow(*permission, device));
    for (NotificationSection* each : {sections.chat, sections.schedule, sections.polls, sections.dues, sections.league})
      children.push_back(each);
    m_content = new core::ui::SpacedColumn(children, 26);
  } else {
    const int teamCount = loaded ? int(loaded->teamIds.size()) : 0;
    auto* eyebrow = new core::ui::PavEyebrow(hubEyebrow(permission, teamCount));
    // eyebrowText() finds the eyebrow by this name, so the two must change together.
    eyebrow->setObjectName(QStringLiteral("notification_hub_eyebrow"));
    auto* header = new core::ui::SettingsPageHeader(QStringLiteral("Notifications"), eyebrow);
    auto* columns = new QWidget;
    auto* row = new QHBoxLayout(columns);
    row->setContentsMargins(32, 24, 32, 40);
    row->setSpacing(40);
    // Both columns have a stretch of 1 and so share the width equally. Aligned to the top, the
    // shorter one starts level with the longer.
    row->addWidget(column({sections.chat, sections.polls}, 34), 1, Qt::AlignTop);
    row->addWidget(column({sections.schedule, sections.dues, sections.league}, 34), 1, Qt::AlignTop);
    QScrollArea* scroll = core::ui::makeVerticalScrollArea(columns);
    m_content = column({header, scroll}, 0);
    // column() ends in a stretch item with factor 0, so the scroll area with factor 1 gets the
    // spare height and the header keeps its own. The cast relies on column() making a QVBoxLayout.
    static_cast<QVBoxLayout*>(m_content->layout())->setStretchFactor(scroll, 1);
  }
  layout()->addWidget(m_content);
  // Done last, when the new content is already a child of this view and has widgets to give the
  // scroll and the focus to.
  if (kept) kept->restoreInto(m_content);
}

QWidget* createNotificationSettingsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("notification_settings_page"));
  auto* back = new core::ui::PavIconButton(QStringLiteral("arrow_back"),
                                           [page] {
                                             // The router is looked up at the tap, since the page
                                             // is still without a parent while it is being built.
                                             // With nothing to go back to, the button does
                                             // nothing.
                                             platform::router::Router* router = platform::router::routerOf(page);
                                             if (router && router->canPop()) router->pop();
                                           },
                                           {.size = 40, .tooltip = "Back"});
  back->setObjectName(QStringLiteral("notification_settings_back"));
  auto* bar = new QWidget;
  bar->setFixedHeight(56);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(8, 0, 16, 0);
  barLayout->setSpacing(8);
  barLayout->addWidget(back);
  barLayout->addWidget(new core::ui::ThemedText(QStringLiteral("Notifications"),
                                                [](const core::AppTheme& theme) { return theme.text.titleMedium; }),
                       1);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  // Passing false gives the single column with the permission row and no hub header; the title is
  // in the bar above. The stretch gives the view all the height below the bar.
  layout->addWidget(new NotificationSettingsView(false), 1);
  return page;
}

}  // namespace qv::app
