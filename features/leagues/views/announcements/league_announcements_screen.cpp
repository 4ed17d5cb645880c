/*
 * Shows a league's announcements as a column of cards with a search field above them, and opens
 * the editor from its buttons and cards. The constructor builds the lasting parts once: the
 * buttons, the search field and an empty row layout. render() then watches the user, their admin
 * record, the league and the announcements, and refills only the rows, so the field keeps its
 * text. Typing and crossing the wide breakpoint both lead back to render() through rebuildNow().
 */
#include "features/leagues/views/announcements/league_announcements_screen.h"

#include <QResizeEvent>
#include <QVBoxLayout>
#include <any>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/models/announcement_rules.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/announcements/announcement_card.h"
#include "features/leagues/views/league_view_parts.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

constexpr int kListMaxWidth = 640;

// Opens the editor, over this page, for a new announcement or the draft.
void openEditor(QWidget* from, const QString& orgId, std::optional<OrgAnnouncement> draft) {
  platform::router::Router* router = platform::router::routerOf(from);
  if (!router) return;
  // The any must hold a plain OrgAnnouncement, not the optional, because the editor's page casts
  // to exactly that type and would otherwise open empty.
  router->pushNamed(QStringLiteral("org-announce"), {{QStringLiteral("orgId"), orgId}}, {},
                    draft ? std::any(*draft) : std::any());
}

}  // namespace

LeagueAnnouncementsScreen::LeagueAnnouncementsScreen(QString orgId, bool embedded, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_embedded(embedded) {
  setObjectName(QStringLiteral("league_announcements_screen"));
  const auto announce = [this] { openEditor(this, m_orgId, std::nullopt); };
  m_floatingAnnounce = new ui::PavButton(QStringLiteral("Announce"), announce,
                                         {.key = QStringLiteral("announce_floating"),
                                          .icon = QStringLiteral("add"),
                                          .tier = ui::PavPillTier::inverse,
                                          .height = 48});
  m_floatingAnnounce->hide();
  std::vector<QWidget*> actions;
  // Only the page of its own has an app bar to put this button in. Embedded, m_headerAnnounce
  // stays null, so it is checked before each use.
  if (!m_embedded) {
    m_headerAnnounce = new ui::PavButton(
        QStringLiteral("Announce"), announce,
        {.key = QStringLiteral("announce_header"), .icon = QStringLiteral("add"), .height = 40, .fontSize = 13});
    m_headerAnnounce->hide();
    actions.push_back(m_headerAnnounce);
  }
  m_column = new QWidget;
  auto* column = new QVBoxLayout(m_column);
  column->setSpacing(0);
  m_search = new ui::PavTextField(QString(), {.key = QStringLiteral("announcements_search"),
                                              .hint = QStringLiteral("Search announcements"),
                                              .onChanged = [this](const QString& text) {
                                                // The text is copied to m_searchText, which render()
                                                // filters by.
                                                m_searchText = text;
                                                rebuildNow();
                                              }});
  m_search->hide();
  column->addWidget(m_search);
  // The rows have a layout of their own beside the search field, so clearing them leaves the field
  // alone.
  m_rows = new QVBoxLayout;
  m_rows->setSpacing(12);
  column->addLayout(m_rows);
  column->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(leagueSectionFrame(
      m_embedded,
      leagueAppBar(leagueText(QStringLiteral("ANNOUNCEMENTS"), {.size = 13, .weight = 700, .mono = true}),
                   std::move(actions), [this] { popLeaguePage(this); }),
      ui::makeVerticalScrollArea(m_column), m_floatingAnnounce));
}

// Asks for visibility relative to this screen, so the answer holds even while the screen itself is
// not on display.
QWidget* LeagueAnnouncementsScreen::announceButton() const {
  if (m_headerAnnounce && m_headerAnnounce->isVisibleTo(this)) return m_headerAnnounce;
  if (m_floatingAnnounce->isVisibleTo(this)) return m_floatingAnnounce;
  return nullptr;
}

void LeagueAnnouncementsScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // Rebuilds only when the width crosses the breakpoint, not at each step of a resize; render()
  // then brings m_wide up to date.
  if ((width() >= core::kWideLayoutMinWidth) != m_wide) rebuildNow();
}

void LeagueAnnouncementsScreen::clearRows() { core::ui::clearLayout(m_rows); }

void LeagueAnnouncementsScreen::render() {
  m_wide = width() >= core::kWideLayoutMinWidth;
  // Wide, the side margins centre a column of 640: at 1000 wide they are (1000 - 640) / 2 = 180
  // each. Narrow, they are a fixed 20.
  const int side = m_wide ? std::max(32, (width() - kListMaxWidth) / 2) : 20;
  // The larger bottom margin when narrow lets the last card scroll clear of the floating button,
  // which is 48 high.
  m_column->layout()->setContentsMargins(side, 16, side, m_wide ? 40 : 88);

  bool admin = false;
  const std::optional<QString> uid = watch(accounts::currentUidProvider);
  if (uid) {
    const auto record = watch(myOrgAdminProvider(m_orgId, *uid));
    // Two steps: the outer value is null until the record has loaded, and the inner one is empty
    // when there is none. Either way the user is not treated as an admin.
    admin = record.value() && record.value()->has_value();
  }
  const auto league = watch(organizationProvider(m_orgId));
  const bool archived = league.value() && league.value()->status == OrgStatus::archived;
  const bool announces = admin && !archived;
  if (m_headerAnnounce) m_headerAnnounce->setVisible(announces && m_wide);
  m_floatingAnnounce->setVisible(announces && !m_wide);

  clearRows();
  const auto announcements = watch(orgAnnouncementsProvider(m_orgId));
  const std::vector<OrgAnnouncement>* list = announcements.value();
  // The field needs a loaded list without an error. The count is of the whole list, not of the
  // matches, so a search that finds little does not hide its own field.
  m_search->setVisible(list && !announcements.hasError() && int(list->size()) > kAnnouncementsWithoutSearch);
  if (announcements.hasError()) {
    m_rows->addWidget(new ui::EmptyStateCard(QStringLiteral("Announcements didn't load."),
                                             QStringLiteral("Check your connection and try again.")));
    return;
  }
  if (!list) return m_rows->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
  if (list->empty()) {
    m_rows->addWidget(new ui::EmptyStateCard(QStringLiteral("No announcements yet"),
                                             QStringLiteral("Nothing's been sent to the league.")));
    return;
  }
  if (m_search->isVisibleTo(this)) m_rows->addSpacing(4);
  int shown = 0;
  for (const OrgAnnouncement& announcement : *list) {
    if (!announcementMatchesSearch(announcement, m_searchText)) continue;
    ++shown;
    // A draft is edited by the admin who wrote it alone.
    std::function<void()> edit;
    // The announcement is captured by value, since the list it comes from belongs to this render
    // and the card may be tapped much later.
    if (announcement.createdBy == uid) edit = [this, announcement] { openEditor(this, m_orgId, announcement); };
    m_rows->addWidget(new AnnouncementCard(m_orgId, announcement, admin, std::move(edit)));
  }
  // Reached only with a list that is not empty, so no card here means that the search left
  // everything out.
  if (shown == 0) {
    ui::ThemedText* none =
        leagueText(QStringLiteral("Nothing matches that search."), {.size = 14, .color = mutedColor});
    none->setObjectName(QStringLiteral("announcements_no_match"));
    m_rows->addWidget(none);
  }
}

}  // namespace qv::leagues
