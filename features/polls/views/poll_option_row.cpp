/*
 * Draws one poll option as a row that can be changed in place. The constructor builds the child
 * widgets once, and setOption fills them from the result and the display options, both at first
 * and on later updates. The helpers stateIcon and highlightedBy turn the option flags into an icon
 * and a highlight. setOption passes the highlight on as the target of m_highlight, and paintEvent
 * draws the box at whatever level that has reached.
 */
#include "features/polls/views/poll_option_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/text_style.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/eased_level.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/themed_text.h"
#include "features/polls/models/poll_texts.h"

namespace qv::polls {

namespace {

namespace ui = core::ui;

constexpr double kBoxRadius = 12;
constexpr double kIconSize = 20;

struct StateIcon {
  QString name;  // empty: none
  ui::ThemeColor color;
};

// The first matching case wins. In a multiple choice only `selected` counts and `mine` is ignored.
// In a single choice the member's own option gets the check, the others an empty circle while they
// can be picked, and no icon once they cannot.
StateIcon stateIcon(const PollOptionRowOptions& options) {
  const ui::ThemeColor faint = [](const core::AppTheme& theme) { return theme.pav.faint; };
  if (options.multiSelect) {
    if (options.selected)
      return {QStringLiteral("check_circle"), [](const core::AppTheme& theme) { return theme.scheme.primary; }};
    return {QStringLiteral("radio_button_unchecked"), faint};
  }
  if (options.mine)
    return {QStringLiteral("check_circle"), [](const core::AppTheme& theme) { return theme.pav.accent; }};
  if (options.selectable) return {QStringLiteral("radio_button_unchecked"), faint};
  return {QString(), faint};
}

bool highlightedBy(const PollOptionRowOptions& options) {
  return options.multiSelect ? options.selected : options.mine;
}

}  // namespace

// m_highlight starts at its final level, so a row created highlighted does not ease in. The
// initialisers read `options` before the body moves it away.
PollOptionRow::PollOptionRow(const PollOptionResult& option, PollOptionRowOptions options, QWidget* parent)
    : ThemeAware<ui::Pressable>(parent),
      m_icon(new ui::ThemedIcon(QString(), kIconSize, {})),
      m_text(new ui::ThemedText(QString(), {}, {.maxLines = 4})),
      m_count(new ui::ThemedText(QString(), {})),
      m_leading(new ui::ThemedText(
          QStringLiteral("LEADING"),
          [](const core::AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.accent); })),
      m_bar(new ui::PavProgressBar(0, {.height = 4})),
      m_highlight(new ui::EasedLevel(this, highlightedBy(options) ? 1 : 0)) {
  setObjectName(QStringLiteral("poll_option_%1").arg(option.index));
  auto* column = new QVBoxLayout(this);
  column->setSpacing(8);
  auto* line = new QHBoxLayout;
  line->setSpacing(10);
  line->addWidget(m_icon, 0, Qt::AlignTop);
  m_text->setObjectName(QStringLiteral("option_text"));
  // Ignoring the text's preferred width keeps a long option from widening the row; it takes the
  // room left by the icon, count and mark.
  m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  line->addWidget(m_text, 1);
  m_count->setObjectName(QStringLiteral("option_count"));
  line->addWidget(m_count, 0, Qt::AlignTop);
  m_leading->setObjectName(QStringLiteral("option_leading"));
  line->addWidget(m_leading, 0, Qt::AlignTop);
  column->addLayout(line);
  column->addWidget(m_bar);
  // Must come last, since setOption uses the layout and the children made above.
  setOption(option, std::move(options));
}

void PollOptionRow::setOption(const PollOptionResult& option, PollOptionRowOptions options) {
  m_option = option;
  m_options = std::move(options);
  const bool leader = option.leader;
  // While ticking, bold text follows the ticks; otherwise it follows the leader. The count and the
  // bar keep following the leader in both cases.
  const bool emphasised = m_options.multiSelect ? m_options.selected : leader;

  // A selectable row is drawn as a box and needs room inside its border; a plain row has no side
  // margins.
  layout()->setContentsMargins(m_options.selectable ? QMargins(14, 12, 14, 12) : QMargins(0, 6, 0, 6));
  const StateIcon icon = stateIcon(m_options);
  m_icon->setName(icon.name);
  m_icon->setColor(icon.color);
  m_icon->setVisible(!icon.name.isEmpty());

  const double textSize = m_options.textSize;
  m_text->setText(option.text);
  m_text->setStyle([emphasised, textSize](const core::AppTheme& theme) {
    const core::TextStyle base = theme.text.bodyLarge.withSize(textSize);
    return emphasised ? base.withWeight(QFont::DemiBold) : base.withColor(theme.scheme.onSurfaceVariant);
  });

  // Three votes at 60 percent give "3 · 60%", or just "3" without showPercent. The accessible name
  // below reuses this text.
  QString count = QString::number(option.count);
  if (m_options.showPercent) count += QStringLiteral(" · %1%").arg(optionPercent(option));
  m_count->setText(count);
  m_count->setStyle([leader](const core::AppTheme& theme) {
    return theme.pav.mono.withColor(leader ? theme.pav.accent : theme.pav.muted);
  });
  m_leading->setVisible(m_options.showLeading && leader);

  m_bar->setFraction(option.fraction);
  m_bar->setFillColor(leader ? ui::ThemeColor([](const core::AppTheme& theme) { return theme.scheme.primary; })
                             : ui::ThemeColor([](const core::AppTheme& theme) { return theme.pav.faint; }));

  setAction(m_options.onTap);
  setCheckable(m_options.multiSelect);
  setChecked(m_options.multiSelect && m_options.selected);
  setAccessibleName(option.text + QStringLiteral(", ") + count);
  m_highlight->setTarget(highlighted() ? 1 : 0);
  // Asks for a repaint even if the highlight stays the same, because `selectable` decides whether
  // a box is drawn at all.
  update();
}

// isVisibleTo asks whether the icon would show if the row did, so the answer is also right before
// the window is on screen.
QString PollOptionRow::iconName() const { return m_icon->isVisibleTo(this) ? m_icon->name() : QString(); }

QString PollOptionRow::countText() const { return m_count->text(); }

bool PollOptionRow::highlighted() const { return highlightedBy(m_options); }

bool PollOptionRow::showsLeading() const { return m_leading->isVisibleTo(this); }

void PollOptionRow::paintEvent(QPaintEvent*) {
  if (!m_options.selectable) return;
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Between the thin faint border without fill and the stronger primary
  // border over a light primary fill.
  const double level = m_highlight->level();
  // Fill and border grow together with the level: at 0.5 the fill has an alpha of 0.04 and the
  // border is 1.25 wide; at 1 they reach 0.08 and 1.5.
  QColor fill = theme.scheme.primary;
  fill.setAlphaF(0.08 * level);
  painter.setPen(QPen(core::lerpColor(theme.pav.rule, theme.scheme.primary, level), 1 + 0.5 * level));
  painter.setBrush(level > 0 ? QBrush(fill) : Qt::NoBrush);
  // The inset of 0.75 is half of the widest border, 1.5, so the stroke is not cut off at the
  // widget's edge.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kBoxRadius, kBoxRadius);
}

}  // namespace qv::polls
