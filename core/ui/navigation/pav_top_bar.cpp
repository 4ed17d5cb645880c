/*
 * Assembles the bar across the top of a window from its options: an optional back button and the
 * logo at the left, then an optional context label and the team and user switcher at the right.
 * Parts whose option is empty are not created, so their member pointers must be checked before
 * use. The logo and the switcher are both a PressableRow, which lays out child views and paints
 * the feedback behind them.
 */
#include "core/ui/navigation/pav_top_bar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/navigation/nav_pressable.h"
#include "core/ui/navigation/pav_logo.h"

namespace qv::core::ui {
namespace {

// A pressable around a row of views, with feedback clipped to a radius.
class PressableRow : public NavPressable {
 public:
  // Creating the layout with this widget as its parent also installs it, so callers only add views
  // through row().
  PressableRow(QMargins padding, double radius, std::function<void()> action)
      : m_row(new QHBoxLayout(this)), m_radius(radius) {
    m_row->setContentsMargins(padding);
    m_row->setSpacing(0);
    setAction(std::move(action));
    // The fixed policy keeps the row at the size of its content, so the pressable area does not
    // grow into the empty part of the bar.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  QHBoxLayout* row() const { return m_row; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rect(), m_radius, m_radius);
    paintFeedback(painter, shape);
  }

 private:
  QHBoxLayout* m_row;
  double m_radius;
};

}  // namespace

PavTopBar::PavTopBar(PavTopBarOptions options, QWidget* parent) : ThemeAware<QWidget>(parent) {
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  // The bottom margin of 1 keeps the child views off the line that paintEvent draws there.
  row->setContentsMargins(20, 0, 20, 1);
  row->setSpacing(0);

  if (options.onBack) {
    auto* back = new PavIconButton(QStringLiteral("arrow_back"), options.onBack, {.size = 36, .tooltip = "Back"});
    back->setObjectName(QStringLiteral("top_bar_back_button"));
    m_back = back;
    row->addWidget(back);
    row->addSpacing(12);
  }
  auto* logo = new PressableRow(QMargins(2, 6, 2, 6), 8, options.onLogo);
  logo->row()->addWidget(new PavLogo(22, 16));
  logo->setAccessibleName(PavLogo::kWordMark);
  m_logo = logo;
  row->addWidget(logo);
  // The stretch takes the spare width and pushes all that follows to the right edge.
  row->addStretch(1);

  if (!options.contextLabel.isEmpty()) {
    // The style is a function of the theme, so the label's font and colour come from whichever
    // theme is passed in.
    auto* label = new ThemedText(options.contextLabel,
                                 [](const AppTheme& theme) {
                                   TextStyle style = theme.pav.monoLabel.withColor(theme.pav.faint);
                                   style.letterSpacing = 1.26;
                                   return style;
                                 },
                                 {.alignment = Qt::AlignRight | Qt::AlignVCenter});
    label->setUppercase(true);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(label, 0);
  }

  // The switcher depends on the user name: without one, a team name is not shown either, and
  // m_avatar and m_switcher are not assigned.
  if (options.userName.isEmpty()) return;
  row->addSpacing(14);
  auto* switcher = new PressableRow(QMargins(6, 4, 4, 4), 9, options.onSwitch);
  // The team is the spoken name when there is one, otherwise the user: "Rovers" with both given,
  // "Ada Lovelace" with only the user.
  switcher->setAccessibleName(options.teamName.isEmpty() ? options.userName : options.teamName);
  if (!options.teamName.isEmpty()) {
    m_showsTeam = true;
    auto* team = new ThemedText(options.teamName, [](const AppTheme& theme) { return theme.text.labelLarge; });
    // The cap keeps a long team name from crowding out the rest of the bar.
    team->setMaximumWidth(160);
    switcher->row()->addWidget(team);
    switcher->row()->addSpacing(4);
    switcher->row()->addWidget(
        new ThemedIcon(QStringLiteral("unfold_more"), 18, [](const AppTheme& theme) { return theme.pav.faint; }));
    switcher->row()->addSpacing(10);
  }
  m_avatar = new InitialsAvatar(
      options.userName,
      {.background = themeOf(this).scheme.primary, .size = 30, .radius = 9, .photoUrl = options.photoUrl});
  switcher->row()->addWidget(m_avatar);
  m_switcher = switcher;
  row->addWidget(switcher);
}

void PavTopBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), surfaceColor(this));
  // Drawn after the background, which covers the full height and would otherwise hide the line.
  painter.fillRect(QRect(0, height() - 1, width(), 1), pavThemeOf(this).rule);
}

}  // namespace qv::core::ui
