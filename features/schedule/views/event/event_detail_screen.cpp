/*
 * Shows one event under a bar with a back button: a header, and below it either the RSVP panel or
 * the lineup. render() watches the event and hands its async value to m_view, which builds the
 * page through content(). selectTab() sets the same value again so that content() runs for the new
 * tab. content() remembers the header, title and lineup box of the page it builds, and
 * followWidth() adjusts them there and whenever the layout turns wide or narrow.
 */
#include "features/schedule/views/event/event_detail_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "features/schedule/state/event_providers.h"
#include "features/schedule/views/common/schedule_text.h"
#include "features/schedule/views/common/schedule_texts.h"
#include "features/schedule/views/event/rsvp_panel.h"
#include "features/schedule/views/lineups/event_lineup_view.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

QString titleOf(const std::optional<TeamEvent>& event) {
  return event ? eventTypeLabel(event->type).toUpper() : QStringLiteral("EVENT");
}

}  // namespace

EventDetailTab initialEventTab(const std::optional<QString>& tabParameter) {
  // A missing parameter compares unequal and gives the details tab, as does any other text; the
  // comparison is case-sensitive, so "Lines" gives details too.
  return tabParameter == QLatin1String("lines") ? EventDetailTab::lines : EventDetailTab::details;
}

bool hasEventTabs(const TeamEvent& event) { return event.type != EventType::practice; }

EventDetailScreen::EventDetailScreen(QString teamId, QString seasonId, QString eventId, std::optional<QString> tab,
                                     QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_seasonId(std::move(seasonId)),
      m_eventId(std::move(eventId)),
      m_tab(initialEventTab(tab)),
      m_title(scheduleText(QStringLiteral("EVENT"), "event_detail_title",
                           [](const core::AppTheme& theme) {
                             return core::eyebrowTextStyle(theme.pav, 13, {.color = theme.scheme.onSurface});
                           })),
      m_view(new ui::AsyncValueView<std::optional<TeamEvent>>(
          platform::state::AsyncValue<std::optional<TeamEvent>>::loading(),
          [this](const std::optional<TeamEvent>& event) { return content(event); })) {
  setObjectName(QStringLiteral("event_detail_screen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget;
  bar->setFixedHeight(56);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 0, 16, 0);
  barRow->setSpacing(8);
  QPointer<EventDetailScreen> self(this);
  auto* back = new ui::PavIconButton(QStringLiteral("arrow_back"),
                                     [self] {
                                       platform::router::Router* router = self ? teams::pageRouter(self) : nullptr;
                                       // When this is the first page on the stack there is nothing
                                       // to pop, and the tap does nothing.
                                       if (router && router->canPop()) router->pop();
                                     },
                                     {.size = 40, .tier = ui::PavPillTier::tinted, .tooltip = QStringLiteral("Back")});
  back->setObjectName(QStringLiteral("event_detail_back"));
  barRow->addWidget(back);
  barRow->addWidget(m_title, 1);
  column->addWidget(bar);
  column->addWidget(m_view, 1);
}

void EventDetailScreen::render() {
  const auto event = watch(teamEventByIdProvider(m_teamId, m_seasonId, m_eventId));
  // There are two levels of absence: the pointer is null while there is no value, and the optional
  // is empty when the lookup found no event. The bar reads "EVENT" in both cases.
  const std::optional<TeamEvent>* shown = event.value();
  m_title->setText(titleOf(shown ? *shown : std::nullopt));
  m_view->setValue(event);
}

void EventDetailScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // m_wide is empty until content() has called followWidth(), so earlier resizes have nothing to
  // adjust. After that only crossing the breakpoint matters, not every pixel of a drag.
  if (m_wide && *m_wide != core::isWideLayout(this)) followWidth();
}

void EventDetailScreen::followWidth() {
  const bool wide = core::isWideLayout(this);
  m_wide = wide;
  const int side = wide ? 32 : 20;
  // The header and lineup box share the same side margin, 32 when wide and 20 when narrow, so
  // their edges line up. On the details tab m_lines is null and only the header is set.
  if (m_header) m_header->layout()->setContentsMargins(side, 12, side, 12);
  if (m_lines) m_lines->layout()->setContentsMargins(side, 0, side, 16);
  if (m_eventTitle) {
    // The style function holds the width it was made for, so a change of layout needs a new one.
    m_eventTitle->setStyle([wide](const core::AppTheme& theme) {
      return (wide ? theme.text.headlineMedium : theme.text.headlineSmall).withColor(theme.scheme.onSurface);
    });
  }
}

void EventDetailScreen::selectTab(EventDetailTab tab) {
  // A tap on the tab already shown must not rebuild the page, which would replace its panel for
  // nothing.
  if (tab == m_tab) return;
  m_tab = tab;
  // After the tap that chose it: the pills are rebuilt.
  QPointer<EventDetailScreen> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        // The value is read when the queued call runs, not at the tap, so an event that arrived in
        // between is not overwritten by the older one.
        if (self) self->m_view->setValue(self->m_view->value());
      },
      Qt::QueuedConnection);
}

QWidget* EventDetailScreen::content(const std::optional<TeamEvent>& event) {
  if (!event) {
    auto* gone =
        new ui::EmptyStateCard(QStringLiteral("This event is gone."), QStringLiteral("It may have been deleted."));
    gone->setObjectName(QStringLiteral("event_gone"));
    return gone;
  }
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* header = new QWidget;
  m_header = header;
  // The box of an earlier page must not be adjusted any more; only the lines tab below sets a new
  // one.
  m_lines = nullptr;
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setSpacing(6);
  // mutedBody is only a starting style; followWidth() replaces it with the headline style before
  // the page is returned.
  m_eventTitle = scheduleText(event->title, "event_title", mutedBody, 2);
  headerColumn->addWidget(m_eventTitle);
  headerColumn->addWidget(
      scheduleText(formatEventDateLine(event->startTime, event->location), "event_when", mutedBody, 2));
  if (const QString result = gameResultText(*event); !result.isEmpty()) {
    headerColumn->addWidget(scheduleText(QStringLiteral("FINAL · ") + result, "event_result", accentEyebrow, 1));
  }
  const bool tabs = hasEventTabs(*event);
  if (tabs) {
    auto* pills = new QHBoxLayout;
    pills->setContentsMargins(0, 10, 0, 0);
    pills->setSpacing(8);
    const auto pill = [this](const QString& label, EventDetailTab tab, const char* key) {
      // The selection is fixed when the pill is built, which is why a change of tab needs new
      // pills.
      auto* choice = new ui::PavChoicePill(label, m_tab == tab, [this, tab] { selectTab(tab); },
                                           {.selectedTier = ui::PavPillTier::inverse});
      choice->setObjectName(QString::fromLatin1(key));
      return choice;
    };
    pills->addWidget(pill(QStringLiteral("Details"), EventDetailTab::details, "tab_details"));
    pills->addWidget(pill(QStringLiteral("Lines"), EventDetailTab::lines, "tab_lines"));
    pills->addStretch(1);
    headerColumn->addLayout(pills);
  }
  column->addWidget(header);
  // Both conditions are needed: opened with tab=lines, m_tab says lines even for a practice, which
  // has no pills to leave that tab and has to show the RSVP panel.
  if (tabs && m_tab == EventDetailTab::lines) {
    // The lineup keeps the header's side margins: its actions stay inside
    // the window and its field does not touch the window's edge.
    auto* lines = new QWidget;
    m_lines = lines;
    auto* linesLayout = new QVBoxLayout(lines);
    linesLayout->addWidget(new EventLineupView(m_teamId, m_seasonId, *event));
    column->addWidget(lines, 1);
  } else {
    column->addWidget(new RsvpPanel(m_teamId, m_seasonId, *event), 1);
  }
  // Has to follow the building of the page, as it needs the new header, title and lineup box. It
  // gives them their side margins and headline style, and sets m_wide, from which resizeEvent()
  // works.
  followWidth();
  return page;
}

platform::router::PageBuilder eventDetailPage() {
  return [](const platform::router::RouteState& state) {
    // The three ids come from the path, while the tab is an optional query parameter: tab=lines
    // opens on the lineup. It counts only at construction; selectTab() does not write the choice
    // back to the route.
    return platform::router::Page{
        .widget = std::make_unique<EventDetailScreen>(
            state.pathParameter(QStringLiteral("teamId")), state.pathParameter(QStringLiteral("seasonId")),
            state.pathParameter(QStringLiteral("eventId")), state.queryParameter(QStringLiteral("tab")))};
  };
}

}  // namespace qv::schedule
