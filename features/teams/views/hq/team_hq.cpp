/*
 * Builds the Team HQ tab, from watched team state down to the animated page. The tab's render
 * watches the team, its members, the roster and the manager flag, folds them into a key and hands
 * values to its view only when that key changes. The view makes its content through contentFor,
 * which picks the no-season view or a new page. The page lays out its blocks at once but starts
 * their entries on its first show. The dues card watches its ledger by itself, so new payment data
 * does not rebuild the page.
 */
#include "features/teams/views/hq/team_hq.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVBoxLayout>
#include <functional>

#include "core/theme/theme_access.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/dues/state/dues_providers.h"
#include "features/dues/views/team_dues_card.h"
#include "features/polls/views/polls_card.h"
#include "features/schedule/state/rsvp_tally.h"
#include "features/schedule/views/hq/next_up_card.h"
#include "features/schedule/views/hq/roster_availability_card.h"
#include "features/schedule/views/hq/schedule_card.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/seasons/no_season_view.h"

namespace qv::teams {

namespace {

namespace ui = core::ui;
namespace state = platform::state;
using core::AppTheme;

constexpr int kMaxWidth = 1024;
constexpr int kBlockGap = 16;
// A block's fade and slide take 250 ms and each block starts 60 ms after the one before, so the
// third is done at 120 + 250 = 370 ms.
constexpr int kEntryMs = 250;
constexpr int kStaggerMs = 60;

// A one-line label; `key` becomes its object name, by which it can be found in the widget tree.
ui::ThemedText* text(const QString& shown, const char* key, ui::ThemeTextStyle style) {
  auto* label = new ui::ThemedText(shown, std::move(style), {.maxLines = 1});
  label->setObjectName(QString::fromLatin1(key));
  return label;
}

// The surface every HQ card of this page stands on.
class CardFrame : public ui::ThemeAware<QWidget> {
 public:
  // A tap runs `onTap` after the event is done with the card: the tap may
  // lead away and take the card with it.
  explicit CardFrame(QWidget* content, std::function<void()> onTap = {}) : m_onTap(std::move(onTap)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 18, 22, 18);
    column->addWidget(content);
    if (m_onTap) setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Letting go outside the card cancels the tap; such a release, like one of another button,
    // goes on to the base class.
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      // The queued call is bound to this card, so Qt drops it if the card is deleted first.
      QMetaObject::invokeMethod(this, m_onTap, Qt::QueuedConnection);
      return;
    }
    ui::ThemeAware<QWidget>::mouseReleaseEvent(event);
  }

  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = core::themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the middle of the 1-wide border on pixel centres, which keeps the
    // line sharp and inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    painter.fillPath(shape, theme.scheme.surfaceContainerLow);
    painter.setPen(QPen(theme.pav.rule, 1));
    painter.drawPath(shape);
  }

 private:
  std::function<void()> m_onTap;
};

QWidget* column(std::vector<QWidget*> widgets) {
  auto* block = new QWidget;
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kBlockGap);
  for (QWidget* widget : widgets) layout->addWidget(widget);
  // The stretch takes the spare height, so the widgets stay at the top when the block is given
  // more than they need.
  layout->addStretch(1);
  return block;
}

// Fades the block in and slides it up from 5% of its height, after `delay`:
// a pause, then the fade and slide together, all made at once so the whole
// entry is one animation (its end is where the block rests).
QAbstractAnimation* enter(QWidget* block, int delay) {
  auto* opacity = new QGraphicsOpacityEffect(block);
  // Invisible from the start: the block would otherwise show in full during the pause and then
  // vanish as the fade begins.
  opacity->setOpacity(0);
  block->setGraphicsEffect(opacity);
  auto* entry = new QSequentialAnimationGroup(block);
  entry->setObjectName(QStringLiteral("hq_entry"));
  entry->addPause(delay);
  // Made without a parent because addAnimation below hands it to `entry`, which then owns it.
  auto* together = new QParallelAnimationGroup;
  auto* fade = new QPropertyAnimation(opacity, "opacity", together);
  fade->setDuration(kEntryMs);
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  fade->setEasingCurve(QEasingCurve::OutCubic);
  auto* slide = new QPropertyAnimation(block, "pos", together);
  slide->setDuration(kEntryMs);
  slide->setEasingCurve(QEasingCurve::OutCubic);
  entry->addAnimation(together);
  QPointer<QWidget> target(block);
  // The slide starts from where the layout has the block once the pause ends.
  QObject::connect(entry, &QSequentialAnimationGroup::currentAnimationChanged, block,
                   [target, together, slide](QAbstractAnimation* current) {
                     if (!target || current != together) return;
                     const QPoint end = target->pos();
                     // The start is a twentieth of the height below the resting place: a block 200
                     // high rises by 10.
                     slide->setStartValue(end + QPoint(0, target->height() / 20));
                     slide->setEndValue(end);
                   });
  QObject::connect(entry, &QAbstractAnimation::finished, block, [target] {
    // Back under the layout, without the effect's offscreen drawing, and
    // where the layout puts it now: what is above may have grown since
    // the slide began (the league's announcements arrive late).
    if (!target) return;
    target->setGraphicsEffect(nullptr);
    if (QWidget* parent = target->parentWidget(); parent && parent->layout()) {
      // The slide moved the block without the layout knowing. activate does nothing on a layout
      // that counts as up to date, so it is invalidated first.
      parent->layout()->invalidate();
      parent->layout()->activate();
    }
  });
  // Started only after both handlers are connected. The entry deletes itself when it stops, which
  // turns the page's QPointer to it null.
  entry->start(QAbstractAnimation::DeleteWhenStopped);
  return entry;
}

}  // namespace

HqDuesCard::HqDuesCard(QString teamId, bool isManager, QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)), m_isManager(isManager) {
  setObjectName(QStringLiteral("hq_dues_card"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Starts out as loading until render passes in the watched ledger; the content for a ledger
  // comes from build. The spinner gets a CardFrame of its own, so the card's surface is there
  // while loading.
  m_view = new ui::AsyncValueView<dues::TeamLedger>(
      state::AsyncValue<dues::TeamLedger>::loading(), [this](const dues::TeamLedger& ledger) { return build(ledger); },
      {.loadingView = [] { return static_cast<QWidget*>(new CardFrame(new ui::PavSpinner)); }});
  layout->addWidget(m_view);
}

void HqDuesCard::render() {
  // Set before the ledger goes to the view, because build reads m_uid to find a player's own
  // balance.
  m_uid = watch(accounts::currentUidProvider);
  m_view->setValue(watch(dues::teamLedgerProvider(m_teamId)));
}

// The season without requests has the placeholder; staff see the team's
// figures, a player their own (the only payments they read).
QWidget* HqDuesCard::build(const dues::TeamLedger& ledger) {
  const QString teamId = m_teamId;
  QPointer<HqDuesCard> self(this);
  // This callback is kept by the card built below and runs on a later tap, so it holds its own
  // copy of the team id and a weak pointer to this widget, and does nothing once the widget is
  // gone.
  const auto review = [self, teamId] {
    if (self) schedule::goToTeamTab(self, QStringLiteral("payments"), teamId);
  };
  if (ledger.requests.isEmpty())
    return new CardFrame(new HqCardPlaceholder(QStringLiteral("DUES"), QStringLiteral("No payment requests yet.")),
                         review);
  if (m_isManager) return new dues::TeamDuesCard(ledger, review);
  // Without a signed-in uid there is no balance to look up, and ownDuesCardTexts is handed null.
  const dues::MemberBalance* own = m_uid ? dues::memberBalanceFor(ledger, *m_uid) : nullptr;
  return new dues::TeamDuesCard(dues::ownDuesCardTexts(own), review);
}

// Puts the title, the subtitle, an optional strip and the blocks into one scrolling column, at
// most 1024 wide and centred when there is more room. Layouts and blocks are made here; the
// animations wait for showEvent, as the slide needs positions the layout has already given.
TeamHqPage::TeamHqPage(QString teamId, QString seasonId, std::vector<TeamMember> playingMembers, bool isManager,
                       const TeamHqCards& cards, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("team_hq_page"));
  auto* content = new QWidget;
  content->setMaximumWidth(kMaxWidth);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(24, 24, 24, 32);
  layout->setSpacing(kBlockGap);
  layout->addWidget(text(QStringLiteral("Team HQ"), "team_hq_title", [](const AppTheme& theme) {
    return theme.text.headlineMedium.withColor(theme.scheme.onSurface);
  }));
  layout->addWidget(text(QStringLiteral("Everything about this season, on one screen."), "team_hq_subtitle",
                         [](const AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); }));
  // An unset function and one that returns null both leave the strip out, without a gap in the
  // column.
  if (cards.announcementStrip) {
    if (QWidget* strip = cards.announcementStrip(teamId)) layout->addWidget(strip);
  }
  // A function that returns null is treated like an unset one: the placeholder fills the second
  // pane of the last row.
  auto* chat = cards.chatCard ? cards.chatCard(teamId) : nullptr;
  if (!chat)
    chat = new CardFrame(new HqCardPlaceholder(QStringLiteral("TEAM CHAT"), QStringLiteral("No messages yet.")));
  auto* polls = new polls::PollsCard(teamId);
  polls->setObjectName(QStringLiteral("hq_poll_card"));
  // The order here is the order on the page and also sets the entry delays, since showEvent
  // multiplies the index by the stagger. The layout makes the blocks children of the content; this
  // list only points to them.
  m_blocks = {
      new TwoPaneRow(new schedule::NextUpCard(teamId, seasonId, playingMembers),
                     column({new HqDuesCard(teamId, isManager), polls})),
      new schedule::ScheduleCard(teamId, seasonId, int(playingMembers.size()), isManager),
      new TwoPaneRow(new schedule::RosterAvailabilityCard(teamId, seasonId, playingMembers), chat),
  };
  // These indices follow the list above and must change with it.
  m_blocks[0]->setObjectName(QStringLiteral("hq_first_block"));
  m_blocks[2]->setObjectName(QStringLiteral("hq_third_block"));
  for (QWidget* block : m_blocks) layout->addWidget(block);
  layout->addStretch(1);
  QScrollArea* scroll = ui::makeVerticalScrollArea(content);
  scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(scroll);
}

void TeamHqPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event again after every hide. Without this flag the blocks would fade in anew
  // each time and m_entries would grow past one entry per block.
  if (m_animated) return;
  m_animated = true;
  for (size_t i = 0; i < m_blocks.size(); ++i) m_entries.emplace_back(enter(m_blocks[i], int(i) * kStaggerMs));
}

// Both halves of the pair view start as loading, and render replaces them with the watched values.
// The view builds its content from a team and its members through contentFor.
TeamHqTab::TeamHqTab(QString teamId, TeamHqCards cards, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_cards(std::move(cards)),
      m_view(new ui::AsyncValuePairView<Team, std::vector<TeamMember>>(
          state::AsyncValue<Team>::loading(), state::AsyncValue<std::vector<TeamMember>>::loading(),
          [this](const Team& team, const std::vector<TeamMember>& members) { return contentFor(team, members); })) {
  setObjectName(QStringLiteral("team_hq_tab"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_view);
}

// Watches all four sources before the early return, so the tab goes on following each of them even
// when the key is unchanged.
void TeamHqTab::render() {
  const auto team = watch(teamProvider(m_teamId));
  const auto members = watch(teamMembersProvider(m_teamId));
  const auto roster = watch(currentRosterProvider(m_teamId));
  const bool manager = watch(amManagerProvider(m_teamId));
  // The page is built again only when what it was given changes.
  QString key = team.isLoading()                ? QStringLiteral("loading")
                : team.error() && !team.value() ? QStringLiteral("error")
                                                : QString();
  // An error that still comes with a value adds no error mark, so a failed reload leaves the page
  // standing.
  key += members.isLoading()                   ? QStringLiteral("|loading")
         : members.error() && !members.value() ? QStringLiteral("|error")
                                               : QString();
  if (const Team* shown = team.value())
    key += QStringLiteral("|%1|%2|%3").arg(shown->currentSeasonId.value_or(QString()), shown->name).arg(manager);
  if (members.value()) {
    // Until the roster has a value an empty list stands in for it; a roster that arrives later
    // changes the key only if it changes who is playing.
    const std::vector<RosterEntry> entries = roster.value() ? *roster.value() : std::vector<RosterEntry>{};
    for (const TeamMember& member : schedule::playingMembers(*members.value(), entries))
      key += QLatin1Char('|') + member.uid;
  }
  // m_shownKey starts without a value, so the first render gets past this check whatever its key.
  // For a loaded team "Otters" in season s1 the key begins with "|s1|Otters|", then come the
  // manager flag and the uids of the playing members.
  if (key == m_shownKey) return;
  m_shownKey = key;
  // The cast must name exactly the type made in the constructor, because m_view is declared as a
  // plain QWidget.
  static_cast<ui::AsyncValuePairView<Team, std::vector<TeamMember>>*>(m_view)->setValues(team, members);
}

QWidget* TeamHqTab::contentFor(const Team& team, const std::vector<TeamMember>& members) {
  // Read, not watched: render watches the same providers, and its key decides when content is
  // built again.
  const bool manager = read(amManagerProvider(m_teamId));
  if (!team.currentSeasonId) return new NoSeasonView(m_teamId, team.name, manager, true);
  const auto roster = read(currentRosterProvider(m_teamId));
  // The same fallback and the same filter as in render, so the page gets the very members the key
  // was made from.
  const std::vector<RosterEntry> entries = roster.value() ? *roster.value() : std::vector<RosterEntry>{};
  return new TeamHqPage(m_teamId, *team.currentSeasonId, schedule::playingMembers(members, entries), manager, m_cards);
}

// The builder keeps its own copy of `cards` and hands a copy to each tab it makes, so it can be
// called again for another visit or team.
platform::router::PageBuilder teamHqPage(TeamHqCards cards) {
  return [cards](const platform::router::RouteState& state) {
    return platform::router::Page{
        .widget = std::make_unique<TeamHqTab>(state.pathParameter(QStringLiteral("teamId")), cards)};
  };
}

}  // namespace qv::teams
