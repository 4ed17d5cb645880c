/*
 * Holds the building blocks shared by the league pages: text styles, tinted boxes, card rows, app
 * bars, page frames, route helpers and a selectable code label. The builders take over the widgets
 * handed to them by placing them in layouts and return a widget that the caller places in turn.
 * Colours are passed as functions of the theme, so they are worked out when a style is applied and
 * not when a view is built.
 */
#include "features/leagues/views/league_view_parts.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/themed_text.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::leagues {

namespace ui = core::ui;

ui::ThemeTextStyle leagueTextStyle(LeagueTextOptions options) {
  // The options are captured by copy, so the style outlives the call that made it.
  return [options](const core::AppTheme& theme) {
    const QColor shown = options.color ? options.color(theme) : theme.scheme.onSurface;
    // Mono text takes the eyebrow style, in which options.weight plays no part.
    if (options.mono) return core::eyebrowTextStyle(theme.pav, options.size, {.color = shown});
    return theme.text.bodyMedium.withSize(options.size).withWeight(options.weight).withColor(shown);
  };
}

ui::ThemedText* leagueText(const QString& text, LeagueTextOptions options) {
  auto* view = new ui::ThemedText(text, leagueTextStyle(options), {.maxLines = options.maxLines});
  if (options.mono) view->setUppercase(true);
  return view;
}

QColor mutedColor(const core::AppTheme& theme) { return theme.pav.muted; }
QColor accentColor(const core::AppTheme& theme) { return theme.pav.accent; }
QColor dangerColor(const core::AppTheme& theme) { return theme.scheme.error; }
QColor paidColor(const core::AppTheme& theme) { return theme.pav.duesPaid; }

namespace {

class TintedBox : public QWidget {
 public:
  explicit TintedBox(double radius) : m_radius(radius) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = core::onSurfaceColor(this);
    // The text colour at 5 percent gives a faint tint that contrasts with the surface in light and
    // dark themes alike.
    fill.setAlphaF(0.05);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect(), m_radius, m_radius);
  }

 private:
  double m_radius;
};

}  // namespace

QWidget* leagueTintedBox(QWidget* content, double radius, int padding) {
  auto* box = new TintedBox(radius);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(padding, padding, padding, padding);
  layout->addWidget(content);
  return box;
}

QWidget* leagueCardRow(QWidget* avatar, QWidget* title, QWidget* line, QWidget* trailing, std::function<void()> open) {
  auto* content = new QWidget;
  auto* layout = new QHBoxLayout(content);
  layout->setContentsMargins(0, 10, 0, 10);
  layout->setSpacing(12);
  layout->addWidget(avatar);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  names->addWidget(title);
  names->addWidget(line);
  layout->addLayout(names, 1);
  layout->addWidget(trailing);
  auto* card = new QWidget;
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Without an open callback the content goes in as it is, with no hover row. The hairline is
  // added to the card and not to the content, so it lies outside the tappable row.
  column->addWidget(open ? new ui::PavHoverRow(content, std::move(open)) : content);
  column->addWidget(new ui::PavHairline);
  return card;
}

QWidget* leagueAppBar(QWidget* title, std::vector<QWidget*> actions, std::function<void()> back) {
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("league_app_bar"));
  bar->setFixedHeight(56);
  auto* layout = new QHBoxLayout(bar);
  // Reads `back` before it is moved into the button below; after the move it could no longer be
  // relied on for this choice.
  layout->setContentsMargins(back ? 8 : 20, 0, 12, 0);
  layout->setSpacing(8);
  if (back) {
    auto* arrow = new ui::PavIconButton(QStringLiteral("arrow_back"), std::move(back), {.size = 40, .tooltip = "Back"});
    arrow->setObjectName(QStringLiteral("league_back_button"));
    layout->addWidget(arrow);
  }
  // The expanding title takes the free width and so pushes the actions to the right end.
  title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  layout->addWidget(title, 1);
  for (QWidget* action : actions) layout->addWidget(action);
  return bar;
}

void popLeaguePage(QWidget* page) {
  platform::router::Router* router = platform::router::routerOf(page);
  // Does nothing when the page has no router or is the first one on it.
  if (router && router->canPop()) router->pop();
}

void pushLeagueRoute(QWidget* from, const QString& name, const QString& orgId, const QMap<QString, QString>& more) {
  platform::router::Router* router = platform::router::routerOf(from);
  if (!router) return;
  QMap<QString, QString> parameters = more;
  // A null id is for routes without a league and adds no parameter; an empty but non-null one is
  // still passed. The id replaces any "orgId" in `more`.
  if (!orgId.isNull()) parameters.insert(QStringLiteral("orgId"), orgId);
  router->pushNamed(name, parameters);
}

// A wide page 1200 across with a column of 800 gets sides of 200; at 820 the half difference is
// 10, so the minimum of 32 applies. A narrow page gets 20.
int centredColumnSide(int width, bool wide, int maxWidth) { return wide ? std::max(32, (width - maxWidth) / 2) : 20; }

// Takes ownership of the app bar in both modes. Embedded, the floating widget lies over the body;
// on a page of its own it gets a row below the body.
QWidget* leagueSectionFrame(bool embedded, QWidget* appBar, QWidget* body, QWidget* floating) {
  auto* frame = new QWidget;
  if (embedded) {
    // An embedded section shows no bar, and with no parent to delete it the bar would leak.
    // Callers must not use their pointer to it afterwards.
    delete appBar;
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(body, 0, 0);
    if (floating) {
      auto* corner = new QWidget;
      auto* cornerLayout = new QHBoxLayout(corner);
      cornerLayout->setContentsMargins(0, 0, 16, 16);
      cornerLayout->addWidget(floating);
      // Same cell as the body: added later, the corner is stacked above it, and the alignment
      // keeps it to its own size so it does not cover the whole body.
      grid->addWidget(corner, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    }
    return frame;
  }
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (appBar) column->addWidget(appBar);
  column->addWidget(body, 1);
  if (floating) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 16, 16);
    row->addStretch(1);
    row->addWidget(floating);
    column->addLayout(row);
  }
  return frame;
}

SelectableLeagueCode::SelectableLeagueCode(const QString& code, double size, double letterSpacing, QWidget* parent)
    : ThemeAware<QLabel>(code, parent), m_size(size), m_letterSpacing(letterSpacing) {
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setCursor(Qt::IBeamCursor);
  applyTheme();
}

void SelectableLeagueCode::themeChanged() {
  applyTheme();
  ThemeAware<QLabel>::themeChanged();
}

// The theme is looked up through the widget, so it is applied again on showing, when the label may
// have a different parent than at construction.
void SelectableLeagueCode::showEvent(QShowEvent* event) {
  applyTheme();
  ThemeAware<QLabel>::showEvent(event);
}

void SelectableLeagueCode::applyTheme() {
  QFont font = core::pavThemeOf(this).mono.withSize(m_size).font();
  // A spacing of 0 or less leaves the font's own spacing; a positive one is added in pixels
  // between letters.
  if (m_letterSpacing > 0) font.setLetterSpacing(QFont::AbsoluteSpacing, m_letterSpacing);
  setFont(font);
  // Changes one role in a copy of the palette, so the other roles, such as the selection colours,
  // stay as they are.
  QPalette shades = palette();
  shades.setColor(QPalette::WindowText, accentColor(core::themeOf(this)));
  setPalette(shades);
}

}  // namespace qv::leagues
