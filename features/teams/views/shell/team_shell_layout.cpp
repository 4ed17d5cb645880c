/*
 * Frames one long-lived content widget with navigation bars that are thrown away and built again.
 * A new chrome, or a width that crosses between wide and narrow, leads to rebuild(), which drops
 * the old layout and bars and has buildWide() or buildNarrow() make new ones from the stored
 * chrome. Each builder lists its bars in m_frame, which is how the next rebuild finds what to
 * remove. Pointers to bars and rows are therefore good only until the next rebuild, while the
 * content pointer stays the same.
 */
#include "features/teams/views/shell/team_shell_layout.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/layout/page_background.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/navigation/pav_side_nav.h"
#include "core/ui/navigation/pav_tab_bar.h"
#include "features/teams/views/shell/side_nav_row.h"
#include "features/teams/views/shell/team_tabs.h"

namespace qv::teams {
namespace {

// The one-pixel rule between the rail and the content.
class VerticalRule : public core::ui::PavHairline {
 public:
  // Lifts any height limits left by the base constructor, then fixes only the width, so the row
  // can stretch the rule over its full height.
  VerticalRule() : PavHairline(true) {
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setFixedWidth(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }
  QSize sizeHint() const override { return QSize(1, 0); }
};

}  // namespace

TeamShellLayout::TeamShellLayout(QWidget* content, QWidget* parent) : QWidget(parent), m_content(content) {
  // The hairline between rail and content is translucent: it needs the
  // theme's surface beneath it, not the window's grey.
  core::ui::paintThemeBackground(*this);
  // The content must not be null. It becomes a child of this widget before any layout exists and
  // is never listed in m_frame, so rebuilds leave it alone.
  m_content->setParent(this);
  rebuild();
}

void TeamShellLayout::setChrome(TeamShellChrome chrome) {
  m_chrome = std::move(chrome);
  rebuild();
}

void TeamShellLayout::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // m_wide still describes the frame on screen, so only crossing the threshold rebuilds: 600 to
  // 700 keeps the bars, 600 to 1200 replaces them.
  if (core::isWideLayout(double(width())) != m_wide) rebuild();
}

void TeamShellLayout::rebuild() {
  m_wide = core::isWideLayout(double(width()));
  // A widget holds one layout at a time, so the old one must go before a builder installs its own.
  // Deleting a layout does not delete the widgets it arranged.
  delete layout();
  // Later: a rebuild can come from a tap inside the bar being replaced.
  for (QWidget* widget : m_frame) {
    // Deferred deletion leaves the old bars alive for a while; hidden, they don't show beside the
    // new ones.
    widget->hide();
    widget->deleteLater();
  }
  m_frame.clear();
  // Each builder sets only the pointers of its own frame, so all are cleared first and the
  // accessors of the other frame return null.
  m_topBar = nullptr;
  m_sideNav = nullptr;
  m_tabBar = nullptr;
  m_back = nullptr;
  m_switchRow = nullptr;
  m_settingsRow = nullptr;
  m_chrome.topBar.onBack = m_chrome.onBack;
  if (m_wide) {
    buildWide();
  } else {
    buildNarrow();
  }
}

void TeamShellLayout::buildWide() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_topBar = new core::ui::PavTopBar(m_chrome.topBar);
  column->addWidget(m_topBar);

  std::vector<core::ui::TeamTab> tabs;
  // The constructor rebuilds with an empty chrome. Indexing by branch is done only when every tab
  // is there; otherwise the rail stays empty.
  if (m_chrome.tabs.size() == size_t(kTeamTabCount)) {
    for (int branch : kWideTabOrder) tabs.push_back(m_chrome.tabs[size_t(branch)]);
  }
  // The callback is copied because a tap may lead to setChrome(), which replaces m_chrome while
  // the callback is still running.
  const std::function<void(int)> onTap = m_chrome.onTap;
  m_switchRow = new SideNavRow(QStringLiteral("swap_horiz"), QStringLiteral("Switch team"), m_chrome.onSwitch, false);
  m_switchRow->setObjectName(QStringLiteral("team_shell_switch_team"));
  const std::function<void()> onSettings = m_chrome.onSettings;
  m_settingsRow = new SideNavRow(
      QStringLiteral("settings"), QStringLiteral("Settings"),
      [onSettings] {
        if (onSettings) onSettings();
      },
      m_chrome.settingsSelected);
  m_settingsRow->setObjectName(QStringLiteral("team_shell_settings"));
  auto* footer = new QWidget;
  auto* actions = new QVBoxLayout(footer);
  actions->setContentsMargins(0, 0, 0, 0);
  actions->setSpacing(2);
  actions->addWidget(m_switchRow);
  actions->addWidget(m_settingsRow);
  // The rail speaks in positions, the chrome in branches, so both directions are converted. With
  // Team HQ first, schedule (branch 1) is highlighted at position 2, and a tap at position 0
  // reports branch 5.
  m_sideNav = new core::ui::PavSideNav(std::move(tabs), wideTabPosition(m_chrome.currentBranch),
                                       [onTap](int position) {
                                         if (onTap) onTap(kWideTabOrder[size_t(position)]);
                                       },
                                       {footer});

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* rule = new VerticalRule;
  row->addWidget(m_sideNav);
  row->addWidget(rule);
  row->addWidget(m_content, 1);
  column->addLayout(row, 1);
  m_frame = {m_topBar, m_sideNav, rule};
}

void TeamShellLayout::buildNarrow() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QWidget* backBar = nullptr;
  if (m_chrome.onBack) {
    backBar = new QWidget;
    auto* bar = new QHBoxLayout(backBar);
    bar->setContentsMargins(12, 8, 12, 0);
    auto* back = new core::ui::PavIconButton(QStringLiteral("arrow_back"), m_chrome.onBack,
                                             {.size = 36, .tooltip = QStringLiteral("Back")});
    back->setObjectName(QStringLiteral("team_shell_back_button"));
    bar->addWidget(back);
    bar->addStretch(1);
    column->addWidget(backBar);
    m_back = back;
  }
  column->addWidget(m_content, 1);
  std::vector<core::ui::TeamTab> tabs;
  // Here position and branch are the same number, so taps pass through unconverted. Team HQ,
  // branch 5, falls outside the five items, and narrowTabPosition() decides what is highlighted
  // for it.
  for (size_t i = 0; i < m_chrome.tabs.size() && i < size_t(kNarrowTabCount); ++i) tabs.push_back(m_chrome.tabs[i]);
  const std::function<void(int)> onTap = m_chrome.onTap;
  m_tabBar = new core::ui::PavTabBar(std::move(tabs), narrowTabPosition(m_chrome.currentBranch), [onTap](int position) {
    if (onTap) onTap(position);
  });
  column->addWidget(m_tabBar);
  m_frame = {m_tabBar};
  // The back button lives inside backBar, so removing the bar removes the button too.
  if (backBar) m_frame.push_back(backBar);
}

}  // namespace qv::teams
