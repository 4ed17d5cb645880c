/*
 * Shows a team's open poll on its home page and leads from there to the polls tab. PollsCard
 * watches the team's polls in render and passes each value to its async view, whose builder picks
 * a poll with homePagePoll and makes either an OpenPollCard or a placeholder. OpenPollCard
 * computes its figures once, in its constructor, so a changed poll needs a new card.
 */
#include "features/polls/views/polls_card.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/figures.h"
#include "features/polls/state/poll_providers.h"
#include "features/polls/views/poll_text.h"
#include "features/teams/views/common/hq_card_placeholder.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::polls {

namespace {

namespace ui = core::ui;

constexpr double kHomeCardRadius = 14;
// QColor ignores the alpha byte of a plain RGB number, so these are opaque. openPollOptionColor
// wraps at 4, which must match the number of entries.
const QColor kOptionColors[] = {QColor(0x10B981), QColor(0x2F6FED), QColor(0xC08A1E), QColor(0xE0233D)};

QWidget* openPollOptionRow(const QString& text, qint64 count, double fraction, QColor color) {
  // Made without a parent; the layout it is added to takes ownership.
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("open_poll_option"));
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* line = new QHBoxLayout;
  line->addWidget(
      pollText(
          text, "option_text",
          [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.scheme.onSurface); }, 2),
      1);
  ui::ThemedText* counted = pollText(QString::number(count), "option_count", [](const core::AppTheme& theme) {
    return theme.text.bodyMedium.withColor(theme.scheme.onSurface).withWeight(QFont::Bold);
  });
  // pollText gives labels an Ignored width; Fixed keeps the count whole while the stretched option
  // text takes the rest of the line.
  counted->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  line->addWidget(counted);
  column->addLayout(line);
  // The colour belongs to the option, not the theme, so the theme callback ignores its argument
  // and returns the captured value.
  column->addWidget(new ui::PavProgressBar(
      fraction, {.fillColor = ui::ThemeColor([color](const core::AppTheme&) { return color; }), .height = 8}));
  return row;
}

}  // namespace

// The index must not be negative. Option 4 starts over with the colour of option 0.
QColor openPollOptionColor(qsizetype index) { return kOptionColors[index % 4]; }

std::optional<Poll> homePagePoll(const std::vector<Poll>& polls) {
  for (const Poll& poll : polls) {
    // The first match wins, so the result is the newest open poll only when the list comes newest
    // first.
    if (poll.status == PollStatus::open) return poll;
  }
  return std::nullopt;
}

OpenPollCard::OpenPollCard(const Poll& poll, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("open_poll_card"));
  // Summed before any row is made, as every bar is a share of this total: counts of 3 and 1 give
  // 4, and bars of 0.75 and 0.25.
  qint64 total = 0;
  for (qint64 count : poll.voteCounts) total += count;
  m_total = QStringLiteral("%1 VOTES").arg(total);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* header = new QHBoxLayout;
  header->addWidget(
      pollText(QStringLiteral("OPEN POLL"), "title",
               [](const core::AppTheme& theme) { return theme.text.labelLarge.withColor(theme.scheme.onSurface); }),
      1);
  ui::ThemedText* totalText = pollText(
      m_total, "total", [](const core::AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.muted); });
  totalText->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);  // the question's row never hides it
  header->addWidget(totalText);
  column->addLayout(header);
  column->addWidget(pollText(
      poll.question, "question",
      [](const core::AppTheme& theme) { return theme.text.titleMedium.withColor(theme.scheme.onSurface); }, 4));
  for (qsizetype j = 0; j < poll.options.size(); ++j) {
    // voteCounts may be shorter than options; an option without a count shows 0.
    const qint64 count = j < poll.voteCounts.size() ? poll.voteCounts[j] : 0;
    // Without votes the bars stay empty instead of dividing by zero.
    const double fraction = total == 0 ? 0.0 : double(count) / double(total);
    column->addWidget(openPollOptionRow(poll.options[j], count, fraction, openPollOptionColor(j)));
  }
}

PollsCard::PollsCard(QString teamId, QWidget* parent)
    : ThemeAware<platform::state::ConsumerWidget>(parent),
      m_teamId(std::move(teamId)),
      m_view(new ui::AsyncValueView<std::vector<Poll>>(
          platform::state::AsyncValue<std::vector<Poll>>::loading(), [](const std::vector<Poll>& polls) -> QWidget* {
            const std::optional<Poll> shown = homePagePoll(polls);
            // The cast gives both branches one type, which the conditional needs for two unrelated
            // widget classes.
            return shown ? static_cast<QWidget*>(new OpenPollCard(*shown))
                         : new teams::HqCardPlaceholder(QStringLiteral("OPEN POLL"),
                                                        QStringLiteral("No open poll right now."));
          })) {
  setObjectName(QStringLiteral("polls_home_card"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 16, 18, 16);
  column->addWidget(m_view);
}

void PollsCard::render() {
  // m_view is declared as a plain QWidget, which keeps the view's template out of the header; the
  // cast holds because the constructor creates exactly this type.
  static_cast<ui::AsyncValueView<std::vector<Poll>>*>(m_view)->setValue(watch(pollsProvider(m_teamId)));
}

void PollsCard::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.pav.rule, 1));
  painter.setBrush(theme.scheme.surfaceContainerLow);
  // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole border inside
  // the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kHomeCardRadius, kHomeCardRadius);
}

void PollsCard::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the card cancels the tap. A left release inside is consumed even when no
  // router is found; other releases go to the base class.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    if (platform::router::Router* router = teams::pageRouter(this))
      router->goNamed(QStringLiteral("polls"), {{QStringLiteral("teamId"), m_teamId}});
    return;
  }
  ThemeAware<platform::state::ConsumerWidget>::mouseReleaseEvent(event);
}

}  // namespace qv::polls
