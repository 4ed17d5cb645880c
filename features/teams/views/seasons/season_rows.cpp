/*
 * Builds the rows that the season pages list, and the column that sets the list's width. Each row
 * copies what it needs from its model into themed texts at construction, so a changed model needs
 * a new row. The two text styles at the top are shared by the rows.
 */
#include "features/teams/views/seasons/season_rows.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_tag.h"
#include "core/ui/display/availability_views.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/themed_text.h"

namespace qv::teams {

namespace ui = core::ui;

namespace {

// Gives back a function of the theme and not a finished style, so the colour comes from whichever
// theme the text is drawn with.
ui::ThemeTextStyle smallMuted() {
  return [](const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); };
}

ui::ThemeTextStyle bodyText() {
  return [](const core::AppTheme& theme) { return theme.text.bodyLarge.withColor(theme.scheme.onSurface); };
}

}  // namespace

SeasonRow::SeasonRow(const Season& season, bool isCurrent, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      m_onTap(std::move(onTap)),
      m_name(new ui::ThemedText(season.name, bodyText())),
      m_started(new ui::ThemedText(QStringLiteral("Started ") + core::formatWeekdayMonthDay(season.createdAt),
                                   smallMuted())) {
  setObjectName(QStringLiteral("season_row"));
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(4, 12, 4, 12);
  row->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  texts->addWidget(m_name);
  texts->addWidget(m_started);
  // The stretch of 1 gives the texts all spare width and pushes the tag and the chevron to the
  // right edge. Attaching the inner layout is also what gives its two texts their parent.
  row->addLayout(texts, 1);
  if (isCurrent) {
    m_current = new ui::PavTag(QStringLiteral("Current"));
    row->addWidget(m_current, 0, Qt::AlignVCenter);
  }
  row->addWidget(new ui::ThemedIcon(QStringLiteral("chevron_right"), 20,
                                    [](const core::AppTheme& theme) { return theme.pav.muted; }),
                 0, Qt::AlignVCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ui::PavHoverRow(content, [this] { tap(); }));
}

void SeasonRow::tap() {
  // Calling an empty std::function throws, so a row made without a callback ignores the tap.
  if (m_onTap) m_onTap();
}

SeasonRosterRow::SeasonRosterRow(const RosterEntry& entry, QWidget* parent)
    : QWidget(parent),
      m_name(new ui::ThemedText(
          entry.displayName && !entry.displayName->isEmpty() ? *entry.displayName : QStringLiteral("Unnamed player"),
          bodyText())) {
  setObjectName(QStringLiteral("season_roster_row"));
  // Jersey number 9 becomes the text "9"; without a number the badge gets nullopt, not "0".
  const std::optional<QString> number =
      entry.jerseyNumber ? std::optional(QString::number(*entry.jerseyNumber)) : std::nullopt;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 10, 0, 10);
  row->setSpacing(12);
  // The availability is the same for each entry, since a roster entry's reply isn't looked at
  // here.
  row->addWidget(new ui::RosterNumberBadge(number, ui::Availability::noReply, 15, 30, entry.managerOnly));
  row->addWidget(m_name, 1);
  if (entry.position && !entry.position->isEmpty()) row->addWidget(new ui::ThemedText(*entry.position, smallMuted()));
}

SeasonEventRow::SeasonEventRow(const schedule::TeamEvent& event, QWidget* parent)
    : QWidget(parent), m_title(new ui::ThemedText(event.title, bodyText())) {
  setObjectName(QStringLiteral("season_event_row"));
  auto* day = new ui::ThemedText(core::formatWeekdayMonthDay(event.startTime), smallMuted());
  // A fixed day column makes the titles of successive rows start at the same x, however long the
  // date is.
  day->setFixedWidth(96);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 10, 0, 10);
  row->setSpacing(12);
  row->addWidget(day);
  row->addWidget(m_title, 1);
  if (event.location && !event.location->isEmpty()) {
    auto* location =
        new ui::ThemedText(*event.location, smallMuted(), {.alignment = Qt::AlignRight | Qt::AlignVCenter});
    // The same stretch as the title, so the two share the width left of the day column; without a
    // location the title takes it all.
    row->addWidget(location, 1);
  }
}

// Wraps the list in a new holder, which becomes its parent. On a narrow page 400 wide, side
// margins of 20 leave the list 360. On a wide page 1000 wide, the list is fixed at 520 and the
// equal stretches leave 240 on each side. AlignTop keeps a short list at its own height.
QWidget* seasonPageColumn(QWidget* list, bool wide) {
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(wide ? 0 : 20, 8, wide ? 0 : 20, 24);
  if (!wide) {
    row->addWidget(list, 1, Qt::AlignTop);
    return holder;
  }
  list->setFixedWidth(520);
  row->addStretch(1);
  row->addWidget(list, 0, Qt::AlignTop);
  row->addStretch(1);
  return holder;
}

}  // namespace qv::teams
