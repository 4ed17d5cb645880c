#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/ui/layout/theme_aware.h"
#include "core/ui/layout/themed_text.h"

// The small pieces the league screens are built from.
namespace qv::leagues {

struct LeagueTextOptions {
  double size = 14;
  int weight = 400;
  core::ui::ThemeColor color;  // default: the surface's text colour
  int maxLines = 1;
  bool mono = false;  // the small monospace label style, in capitals
};
core::ui::ThemeTextStyle leagueTextStyle(LeagueTextOptions options = {});
core::ui::ThemedText* leagueText(const QString& text, LeagueTextOptions options = {});

// The theme's colours the league screens name.
QColor mutedColor(const core::AppTheme& theme);
QColor accentColor(const core::AppTheme& theme);
QColor dangerColor(const core::AppTheme& theme);
QColor paidColor(const core::AppTheme& theme);

// An invite code the user can select with the mouse or keyboard, in the
// monospace style and the accent colour, following the theme.
class SelectableLeagueCode : public core::ui::ThemeAware<QLabel> {
 public:
  SelectableLeagueCode(const QString& code, double size, double letterSpacing = 0, QWidget* parent = nullptr);

 protected:
  void themeChanged() override;
  void showEvent(QShowEvent* event) override;

 private:
  void applyTheme();
  double m_size;
  double m_letterSpacing;
};

// `content` in a rounded box tinted with the surface's text colour at 5%.
QWidget* leagueTintedBox(QWidget* content, double radius = 14, int padding = 12);

// A narrow list's row over a rule: the avatar, the title over its line, the
// trailing view; tappable when `open` is given.
QWidget* leagueCardRow(QWidget* avatar, QWidget* title, QWidget* line, QWidget* trailing,
                       std::function<void()> open = {});

// A page's top bar: the back arrow when `back` is set, the title, then the
// actions at its end.
QWidget* leagueAppBar(QWidget* title, std::vector<QWidget*> actions = {}, std::function<void()> back = {});
// Goes back when a page lies below; does nothing otherwise.
void popLeaguePage(QWidget* page);
// Pushes a named route with the league id (and further parameters).
void pushLeagueRoute(QWidget* from, const QString& name, const QString& orgId, const QMap<QString, QString>& more = {});

// The side margin that centres a column of at most `maxWidth` in a page
// `width` wide: at least 32 on wide layouts, 20 on narrow ones. A page
// sets it again on every resize, since its width changes once laid out.
int centredColumnSide(int width, bool wide, int maxWidth);

// A section page's frame: embedded, the body alone with the floating
// button laid over it 16 from the right and bottom; on its own route, the
// app bar over the body.
QWidget* leagueSectionFrame(bool embedded, QWidget* appBar, QWidget* body, QWidget* floating = nullptr);

}  // namespace qv::leagues
