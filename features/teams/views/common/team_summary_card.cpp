/*
 * Derives the texts of a team card from a TeamSummary and paints the card as one row of a list.
 * rowHeight and paintRow share the same constants and text styles, so a change to a size reaches
 * both the measured and the painted row. paintRow hands out the width from the outside in: the
 * avatar from the left, then the chevron and, when wide, the status column from the right, and the
 * name and line get the rest. The text functions depend on the summary alone and work without a
 * painter.
 */
#include "features/teams/views/common/team_summary_card.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/formatting/color_parse.h"
#include "core/formatting/date_format.h"
#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/avatar_photo_cache.h"
#include "core/ui/avatars/initials.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/lists/record_list_model.h"

namespace qv::teams {

namespace {

constexpr double kDormantOpacity = 0.55;
constexpr double kAvatar = 44;
constexpr double kVerticalPadding = 16;
constexpr double kInset = 4;
constexpr double kGap = 14;
constexpr double kLineGap = 4;
constexpr double kChevron = 20;
constexpr double kBarHeight = 4;
constexpr double kBarGap = 6;

// Converted to local time first, so an event near midnight gets the viewer's weekday. The fixed US
// English locale gives "SAT" whatever the system language is.
QString weekdayUpper(const core::DateTime& time) {
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(time.toLocal(), QStringLiteral("ddd")).toUpper();
}

core::TextStyle nameStyle(const core::AppTheme& theme) {
  return theme.text.titleMedium.withWeight(700).withColor(theme.scheme.onSurface);
}

// The highlight changes the colour and nothing else, so rowHeight can measure the line with either
// value.
core::TextStyle lineStyle(const core::AppTheme& theme, bool highlighted) {
  return core::eyebrowTextStyle(theme.pav, 10.5, {.color = highlighted ? theme.pav.accent : theme.pav.muted});
}

// The team's photo once it has loaded, else its initials on the accent colour.
void paintAvatar(QPainter& painter, const QRectF& square, const core::AppTheme& theme, const Team& team) {
  // The rounding grows with the square: 0.29 of 44 is a radius of about 12.8.
  const double radius = 0.29 * square.width();
  QPainterPath shape;
  shape.addRoundedRect(square, radius, radius);
  const QString photo = team.photoUrl.value_or(QString());
  if (!photo.isEmpty()) {
    core::ui::AvatarPhotoCache& cache = core::ui::AvatarPhotoCache::instance();
    if (const std::optional<QImage> image = cache.cached(photo)) {
      painter.save();
      // The clip cuts the photo to the rounded shape; save and restore keep it from cutting what
      // is painted afterwards.
      painter.setClipPath(shape);
      painter.drawImage(square, *image, core::ui::coverSourceRect(image->size(), square.size()));
      painter.restore();
      return;
    }
    // The photo is not in the cache yet, so this paint goes on to the initials.
    cache.request(photo);
  }
  const QColor accent = core::parseHexColor(team.jersey.accentHex);
  // An accent that does not parse to a valid colour is replaced by one taken from the team's name.
  painter.fillPath(shape, accent.isValid() ? accent : core::ui::accentFor(team.name));
  core::TextStyle initials = theme.text.labelLarge;
  initials.letterSpacing = 0;
  // Scaled to the square like the radius: 0.4 of 44 is a text size of 17.6.
  initials.size = 0.4 * square.width();
  initials.weight = 800;
  initials.height = 1.0;
  initials.color = Qt::white;
  core::ui::paintText(painter, square, initials, core::ui::initialsOf(team.name),
                      {.alignment = Qt::AlignCenter, .elide = false});
}

// The next event's going and maybe shares of everyone asked; the rest, out
// answers included, is the faint remainder.
void paintAnswers(QPainter& painter, const QRectF& bar, const core::PavTheme& theme, const RsvpCounts& counts) {
  // At least 1, so that an event without any counts does not divide by zero and shows just the
  // faint bar.
  const int total = std::max(1, counts.going + counts.maybe + counts.notGoing + counts.noReply);
  painter.fillRect(bar, core::ui::withOpacity(theme.faint, 0.35));
  // Each share is rounded to a thousandth of the width: 5 going of 12 gives 0.417, which is 79.23
  // on a bar 190 wide. The factor 1000.0 comes first so that the division is not done in integers.
  const double going = std::round(1000.0 * counts.going / total) / 1000.0 * bar.width();
  const double maybe = std::round(1000.0 * counts.maybe / total) / 1000.0 * bar.width();
  painter.fillRect(QRectF(bar.left(), bar.top(), going, bar.height()), theme.attendanceIn);
  painter.fillRect(QRectF(bar.left() + going, bar.top(), maybe, bar.height()), theme.attendanceMaybe);
}

// Centres the text and, when there is a next event, the answers bar below it as one block. Without
// an event the text is muted and centred on its own.
void paintStatus(QPainter& painter, const QRectF& column, const core::AppTheme& theme, const TeamSummary& summary) {
  const bool muted = !summary.nextEvent;
  const core::TextStyle style = core::eyebrowTextStyle(
      theme.pav, 10.5, {.color = muted ? theme.pav.muted : theme.scheme.onSurface, .spacingFactor = 0.14});
  const double block = style.lineHeight() + (summary.nextEvent ? kBarGap + kBarHeight : 0);
  const double top = column.center().y() - block / 2;
  core::ui::paintText(painter, QRectF(column.left(), top, column.width(), style.lineHeight()), style,
                      teamSeasonStatus(summary));
  if (summary.nextEvent) {
    const QRectF bar(column.left(), top + style.lineHeight() + kBarGap, column.width(), kBarHeight);
    paintAnswers(painter, bar, theme.pav, summary.rsvpCounts);
  }
}

}  // namespace

// An empty role compares unequal to both values, so it needs no check of its own. A captain is not
// a manager here.
bool isManagerSummary(const TeamSummary& summary) {
  return summary.role == TeamRole::admin || summary.role == TeamRole::coach;
}

// Each role other than admin and coach reads "PLAYER", as does a missing one. A count of 0 drops
// the last part and a count of 1 gives "1 PLAYER".
QString teamSummaryLine(const TeamSummary& summary, bool wide) {
  QStringList parts{isManagerSummary(summary) ? QStringLiteral("MANAGER") : QStringLiteral("PLAYER")};
  parts << (summary.currentSeason ? summary.currentSeason->name.toUpper() : QStringLiteral("NO ACTIVE SEASON"));
  if (wide && summary.memberCount > 0) {
    parts << QString::number(summary.memberCount) + QLatin1Char(' ') +
                 (summary.memberCount == 1 ? QStringLiteral("PLAYER") : QStringLiteral("PLAYERS"));
  }
  return parts.join(QStringLiteral(" · "));
}

// The running season decides first. Without one, the last season's end date is shown if it is
// known, and a next event is not looked at; with one, the last season is ignored.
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

double teamSummaryOpacity(const TeamSummary& summary) { return summary.currentSeason ? 1.0 : kDormantOpacity; }

// The base's bottom rule and side padding are turned off because paintRow draws a rule at the top
// and applies its own inset.
TeamSummaryCardDelegate::TeamSummaryCardDelegate(bool wide, QObject* parent)
    : PavListDelegate({.bottomRule = false, .sidePadding = 0}, parent), m_wide(wide) {}

// The taller of the avatar and the two text lines, plus the padding above and below, rounded up so
// that fractional line heights are not cut. With texts 40 high the avatar decides: 44 + 32 = 76.
// The width plays no part.
int TeamSummaryCardDelegate::rowHeight(const core::AppTheme& theme, const QModelIndex&, int) const {
  const double texts = nameStyle(theme).lineHeight() + kLineGap + lineStyle(theme, false).lineHeight();
  return int(std::ceil(std::max(kAvatar, texts) + 2 * kVerticalPadding));
}

void TeamSummaryCardDelegate::paintRow(QPainter& painter, const Row& row) const {
  // The view's model must hold TeamSummary records, since the type is fixed here.
  const TeamSummary& summary = core::ui::recordAt<TeamSummary>(row.index);
  const core::AppTheme& theme = row.theme;
  // Drawn before the opacity is lowered, so the rule keeps its full strength on a dormant team.
  painter.fillRect(QRectF(row.rect.left(), row.rect.top(), row.rect.width(), 1), theme.pav.rule);
  painter.save();
  // Multiplied with the painter's present opacity, so a fade set by the caller still applies. The
  // restore at the end undoes it for the next row.
  painter.setOpacity(painter.opacity() * teamSummaryOpacity(summary));
  painter.setRenderHint(QPainter::Antialiasing);
  // The space still to be handed out; each part below takes its share off one side.
  QRectF free = row.rect.adjusted(kInset, 0, -kInset, 0);

  paintAvatar(painter, QRectF(free.left(), free.center().y() - kAvatar / 2, kAvatar, kAvatar), theme, summary.team);
  free.setLeft(free.left() + kAvatar + kGap);
  const QRectF chevron(free.right() - kChevron, free.center().y() - kChevron / 2, kChevron, kChevron);
  core::paintIcon(painter, chevron, QStringLiteral("chevron_right"), theme.pav.muted, kChevron);
  free.setRight(chevron.left() - kGap);
  // In a row from 0 to 600 the free space is now 62 to 562. The status takes 372 to 562, and after
  // the gap the texts end at 358; on a narrow card they run on to 562.
  if (m_wide) {
    paintStatus(painter, QRectF(free.right() - kStatusWidth, free.top(), kStatusWidth, free.height()), theme, summary);
    free.setRight(free.right() - kStatusWidth - kGap);
  }

  const core::TextStyle name = nameStyle(theme);
  // The accent needs both a managing role and a running season; a dormant team's line stays muted
  // even for its coach.
  const core::TextStyle line = lineStyle(theme, isManagerSummary(summary) && summary.currentSeason);
  const double top = free.center().y() - (name.lineHeight() + kLineGap + line.lineHeight()) / 2;
  core::ui::paintText(painter, QRectF(free.left(), top, free.width(), name.lineHeight()), name, summary.team.name);
  core::ui::paintText(painter, QRectF(free.left(), top + name.lineHeight() + kLineGap, free.width(), line.lineHeight()),
                      line, teamSummaryLine(summary, m_wide));
  painter.restore();
}

}  // namespace qv::teams
