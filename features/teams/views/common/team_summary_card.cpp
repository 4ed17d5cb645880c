#include "features/teams/views/common/team_summary_card.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include "core/formatting/color_parse.h"
#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/layout/themed_text.h"

namespace qv::teams {

namespace {

constexpr double kDormantOpacity = 0.55;
constexpr int kStatusWidth = 190;

QString weekdayUpper(const core::DateTime& time) {
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(time.toLocal(), QStringLiteral("ddd")).toUpper();
}

// The next event's going and maybe shares of everyone asked; the rest,
// out answers included, is the faint remainder.
class NextEventBar : public QWidget {
 public:
  explicit NextEventBar(const RsvpCounts& counts) : m_counts(counts) { setFixedHeight(4); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const core::PavTheme& theme = core::pavThemeOf(this);
    const int total = std::max(1, m_counts.going + m_counts.maybe + m_counts.notGoing + m_counts.noReply);
    QPainter painter(this);
    const double w = width();
    painter.fillRect(rect(), core::ui::withOpacity(theme.faint, 0.35));
    const double going = std::round(1000.0 * m_counts.going / total) / 1000.0 * w;
    const double maybe = std::round(1000.0 * m_counts.maybe / total) / 1000.0 * w;
    painter.fillRect(QRectF(0, 0, going, height()), theme.attendanceIn);
    painter.fillRect(QRectF(going, 0, maybe, height()), theme.attendanceMaybe);
  }

 private:
  RsvpCounts m_counts;
};

QWidget* statusColumn(const TeamSummary& summary, core::ui::ThemedText*& status) {
  auto* holder = new QWidget;
  holder->setFixedWidth(kStatusWidth);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  const bool muted = !summary.nextEvent;
  status = new core::ui::ThemedText(teamSeasonStatus(summary), [muted](const core::AppTheme& theme) {
    return core::eyebrowTextStyle(theme.pav, 10.5,
                                  {.color = muted ? theme.pav.muted : theme.scheme.onSurface, .spacingFactor = 0.14});
  });
  column->addWidget(status);
  if (summary.nextEvent) column->addWidget(new NextEventBar(summary.rsvpCounts));
  return holder;
}

}  // namespace

bool isManagerSummary(const TeamSummary& summary) {
  return summary.role == TeamRole::admin || summary.role == TeamRole::coach;
}

QString teamSummaryLine(const TeamSummary& summary, bool wide) {
  QStringList parts{isManagerSummary(summary) ? QStringLiteral("MANAGER") : QStringLiteral("PLAYER")};
  parts << (summary.currentSeason ? summary.currentSeason->name.toUpper() : QStringLiteral("NO ACTIVE SEASON"));
  if (wide && summary.memberCount > 0) {
    parts << QString::number(summary.memberCount) + QLatin1Char(' ') +
                 (summary.memberCount == 1 ? QStringLiteral("PLAYER") : QStringLiteral("PLAYERS"));
  }
  return parts.join(QStringLiteral(" · "));
}

QString teamSeasonStatus(const TeamSummary& summary) {
  if (!summary.currentSeason) {
    if (summary.lastSeason && summary.lastSeason->endDate) {
      return QStringLiteral("LAST: ") + core::formatMonthDayUpper(*summary.lastSeason->endDate);
    }
    return QStringLiteral("DORMANT");
  }
  if (!summary.nextEvent) return QStringLiteral("NOTHING SCHEDULED");
  const core::DateTime start = summary.nextEvent->startTime;
  return QStringLiteral("NEXT: ") + weekdayUpper(start) + QLatin1Char(' ') + core::formatTimeOfDay(start).toUpper();
}

TeamSummaryCard::TeamSummaryCard(TeamSummary summary, bool wide, std::function<void()> onTap, QWidget* parent)
    : Pressable(parent), m_summary(std::move(summary)) {
  const Team& team = m_summary.team;
  setObjectName(QStringLiteral("team_summary_") + team.id.value_or(QString()));
  setAccessibleName(team.name);
  setAction(std::move(onTap));
  const QColor accent = core::parseHexColor(team.jersey.accentHex);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 16, 4, 16);
  row->setSpacing(14);
  row->addWidget(new core::ui::InitialsAvatar(
      team.name, {.background = accent, .size = 44, .photoUrl = team.photoUrl.value_or(QString())}));

  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* name = new core::ui::ThemedText(team.name, [](const core::AppTheme& theme) {
    return theme.text.titleMedium.withWeight(700).withColor(theme.scheme.onSurface);
  });
  const bool highlighted = isManagerSummary(m_summary) && m_summary.currentSeason;
  m_line = new core::ui::ThemedText(teamSummaryLine(m_summary, wide), [highlighted](const core::AppTheme& theme) {
    return core::eyebrowTextStyle(theme.pav, 10.5, {.color = highlighted ? theme.pav.accent : theme.pav.muted});
  });
  texts->addWidget(name);
  texts->addWidget(m_line);
  row->addLayout(texts, 1);
  if (wide) row->addWidget(statusColumn(m_summary, m_status), 0, Qt::AlignVCenter);
  row->addWidget(new core::ui::ThemedIcon(QStringLiteral("chevron_right"), 20,
                                          [](const core::AppTheme& theme) { return theme.pav.muted; }),
                 0, Qt::AlignVCenter);
  if (!m_summary.currentSeason) {
    auto* dimmed = new QGraphicsOpacityEffect(this);
    dimmed->setOpacity(kDormantOpacity);
    setGraphicsEffect(dimmed);
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

double TeamSummaryCard::opacity() const {
  const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(graphicsEffect());
  return effect ? effect->opacity() : 1.0;
}

void TeamSummaryCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (isHovered()) painter.fillRect(rect(), core::ui::withOpacity(core::onSurfaceColor(this), 0.04));
  painter.fillRect(QRectF(0, 0, width(), 1), core::pavThemeOf(this).rule);
}

}  // namespace qv::teams
