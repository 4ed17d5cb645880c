/*
 * Shows a team the latest announcements from its league as tinted cards. The view watches the
 * team's delivered announcements, keeps the first few and compares them with m_shown, so the cards
 * are rebuilt only when they differ. Its visibility follows from two things, whether it holds any
 * cards and whether it is standing aside, and both render() and setStandingAside() apply them. The
 * strip is the same view with fixed margins.
 */
#include "features/leagues/views/announcements/team_league_announcements_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/models/announcement_rules.h"
#include "features/leagues/state/org_announcement_controller.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

QColor secondaryColor(const core::AppTheme& theme) { return theme.scheme.secondary; }

}  // namespace

TeamLeagueAnnouncementCard::TeamLeagueAnnouncementCard(const TeamLeagueAnnouncement& announcement, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("team_league_announcement_card"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(6);
  auto* label = new QHBoxLayout;
  label->setSpacing(6);
  label->addWidget(new ui::ThemedIcon(QStringLiteral("campaign"), 16, secondaryColor));
  label->addWidget(
      leagueText(QStringLiteral("LEAGUE ANNOUNCEMENT"), {.size = 10.5, .color = secondaryColor, .mono = true}), 1);
  layout->addLayout(label);
  ui::ThemedText* title = leagueText(announcement.title, {.size = 15, .weight = 700, .maxLines = 2});
  title->setObjectName(QStringLiteral("team_league_announcement_title"));
  layout->addWidget(title);
  ui::ThemedText* body = leagueText(announcement.body, {.size = 13.5, .maxLines = 4});
  body->setObjectName(QStringLiteral("team_league_announcement_body"));
  layout->addWidget(body);
}

void TeamLeagueAnnouncementCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = secondaryColor(core::themeOf(this));
  QColor line = fill;
  // Fill and outline are one colour at two strengths, so the card's tint follows the theme.
  fill.setAlphaF(0.12);
  line.setAlphaF(0.35);
  painter.setBrush(fill);
  painter.setPen(QPen(line, 1));
  // The half pixel inset puts the middle of the 1 wide outline on pixel centres, which keeps it
  // sharp and inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

TeamLeagueAnnouncementsView::TeamLeagueAnnouncementsView(QString teamId, QMargins padding, QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)) {
  setObjectName(QStringLiteral("team_league_announcements"));
  m_cards = new QVBoxLayout(this);
  // The small gap after the cards.
  m_cards->setContentsMargins(padding.left(), padding.top(), padding.right(), padding.bottom() + 6);
  m_cards->setSpacing(10);
}

void TeamLeagueAnnouncementsView::setTeamId(const QString& teamId) {
  // Setting the same team again costs no rebuild.
  if (teamId == m_teamId) return;
  m_teamId = teamId;
  rebuildNow();
}

void TeamLeagueAnnouncementsView::render() {
  const auto delivered = watch(teamLeagueAnnouncementsProvider(m_teamId));
  std::vector<TeamLeagueAnnouncement> newest;
  if (const std::vector<TeamLeagueAnnouncement>* all = delivered.value(); all && !delivered.hasError()) {
    for (const TeamLeagueAnnouncement& announcement : *all) {
      // Takes from the front, so it relies on the provider giving the newest first.
      if (newest.size() == size_t(kTeamAnnouncementsShown)) break;
      newest.push_back(announcement);
    }
  }
  // Set before the early return below, so that visibility is right even when the cards stay as
  // they are.
  setVisible(!m_standingAside && !newest.empty());
  // m_shown is unset until the first render, which differs from an empty list: a first render with
  // no announcements still records that there are none.
  if (m_shown == newest) return;
  m_shown = newest;
  core::ui::clearLayout(m_cards);
  for (const TeamLeagueAnnouncement& announcement : newest)
    m_cards->addWidget(new TeamLeagueAnnouncementCard(announcement));
}

void TeamLeagueAnnouncementsView::setStandingAside(bool aside) {
  m_standingAside = aside;
  // Before its first render a view shows, so that showing renders it.
  setVisible(!aside && (!m_shown || !m_shown->empty()));
}

TeamAnnouncementStrip::TeamAnnouncementStrip(QString teamId, QWidget* parent)
    : TeamLeagueAnnouncementsView(std::move(teamId), QMargins(20, 12, 20, 0), parent) {
  setObjectName(QStringLiteral("team_announcement_strip"));
}

}  // namespace qv::leagues
