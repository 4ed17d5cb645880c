/*
 * Shows a team's dues for its current season and keeps the view state that must outlive a rebuild.
 * PaymentsScreen holds the chosen tab, the picked and explained request ids and the width class;
 * PaymentsSeasonBody reads them back while it turns the ledger into the page for that tab, role
 * and width. A tap goes to the screen, which stores the choice and tells the body to rebuild.
 * Crossing the width limit replaces the season scope and the body with it, but not these choices.
 * Results of payment actions and reminders come back through listeners set up when the screen is
 * first shown.
 */
#include "features/dues/views/screen/payments_screen.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <QShowEvent>

#include "core/errors/error_path.h"
#include "core/errors/snackbar_service.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/layout/pav_hairline.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/dues/models/ledger_queries.h"
#include "features/dues/state/dues_controllers.h"
#include "features/dues/state/dues_providers.h"
#include "features/dues/state/dues_texts.h"
#include "features/dues/views/balances_page.h"
#include "features/dues/views/balances_tab.h"
#include "features/dues/views/dues_screen_actions.h"
#include "features/dues/views/dues_tab_bar.h"
#include "features/dues/views/history_page.h"
#include "features/dues/views/history_tab.h"
#include "features/dues/views/my_balance_tab.h"
#include "features/dues/views/player_dues_sheet.h"
#include "features/dues/views/request_page.h"
#include "features/dues/views/requests_tab.h"
#include "features/dues/views/team_collection_panel.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/state/team_repository_providers.h"
#include "features/teams/views/common/team_title_bar.h"
#include "features/teams/views/seasons/current_season_scope.h"
#include "platform/async/task.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::dues {

namespace ui = core::ui;
namespace state = platform::state;

namespace {

constexpr int kAddMargin = 20;
constexpr int kWidePageSide = 32;
const QString kUnnamedTeam = QStringLiteral("the team");

}  // namespace

PaymentsTab shownPaymentsTab(std::optional<PaymentsTab> chosen, bool manager) {
  // Without a choice Balances is shown. A user who is not a manager is moved off Requests here
  // without changing the stored choice, which takes effect again if they become one.
  const PaymentsTab tab = chosen.value_or(PaymentsTab::balances);
  return tab == PaymentsTab::requests && !manager ? PaymentsTab::balances : tab;
}

// An id that is no longer among the open requests, such as one just closed, falls back to the
// first row. The result is empty only when nothing is open.
std::optional<RequestRow> pickedOpenRow(const std::vector<RequestRow>& open, const std::optional<QString>& pickedId) {
  for (const RequestRow& row : open) {
    if (pickedId && row.request.id == pickedId) return row;
  }
  if (open.empty()) return std::nullopt;
  return open.front();
}

// The running season's dues: the ledger as the tab and the role show it.
class PaymentsSeasonBody : public state::ConsumerWidget {
 public:
  PaymentsSeasonBody(PaymentsScreen* screen, QString teamId, QString seasonId)
      : m_screen(screen), m_teamId(std::move(teamId)), m_seasonId(std::move(seasonId)) {
    setObjectName(QStringLiteral("payments_body"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
  }

  // Null until the first render has made the ledger view.
  QWidget* shown() const { return m_ledger ? m_ledger->current() : nullptr; }

 protected:
  // The fields are filled before the ledger reaches the view, because content() and its helpers
  // read them when they build the page.
  void render() override {
    m_manager = watch(teams::amManagerProvider(m_teamId));
    m_uid = watch(accounts::currentUidProvider);
    // While a reminder runs, the pages are built without their remind and nudge actions. Since the
    // provider is watched, its end brings another render that puts them back.
    m_reminding = watch(paymentReminderProvider).isLoading();
    const auto team = watch(teams::teamProvider(m_teamId));
    m_teamName = team.value() ? std::optional(team.value()->name) : std::nullopt;
    const auto season = watch(teams::currentSeasonProvider(m_teamId));
    // Two separate checks: the season may not have loaded, or it may have loaded with no current
    // season.
    m_seasonName = season.value() && *season.value() ? std::optional((*season.value())->name) : std::nullopt;
    const state::AsyncValue<TeamLedger> ledger = watch(teamLedgerProvider(m_teamId));
    // While the ledger has no value the screen keeps its last answer, so the add button does not
    // flicker off during loading.
    if (const TeamLedger* value = ledger.value()) m_screen->setHasRequests(!value->requests.isEmpty());
    // The view is made once and later renders only hand it a new value. Its builder holds `this`
    // and so sees the current fields at each build.
    if (!m_ledger) {
      m_ledger =
          new ui::AsyncValueView<TeamLedger>(ledger, [this](const TeamLedger& data) { return content(data); },
                                             {.errorTitle = QStringLiteral("This didn't load."),
                                              .errorBody = QStringLiteral("Check your connection and try again.")});
      layout()->addWidget(m_ledger);
    } else {
      m_ledger->setValue(ledger);
    }
  }

 private:
  // Made anew for each action, so the callbacks need to hold no more than this body and what they
  // act on.
  DuesScreenActions actions() { return DuesScreenActions(this, m_teamId, m_seasonId); }

  QWidget* content(const TeamLedger& ledger) {
    // Without requests there is no tab bar either, whatever tab was chosen.
    if (ledger.requests.isEmpty()) return emptyState();
    const PaymentsTab tab = m_screen->tab();
    const bool wide = m_screen->isWide();
    auto* bar = new DuesTabBar(
        tab, [this](PaymentsTab chosen) { m_screen->chooseTab(chosen); }, m_manager);
    // `own` points into the ledger, while `row` is a copy that the callbacks can capture by value.
    // Both are empty when nobody is signed in or the user has no balance in this ledger.
    const MemberBalance* own = m_uid ? memberBalanceFor(ledger, *m_uid) : nullptr;
    const std::optional<MemberBalance> row = own ? std::optional(*own) : std::nullopt;
    // History is tested before the role because both roles have it. After that a non-manager gets
    // their own balance whatever the tab says.
    if (tab == PaymentsTab::history) return history(bar, ledger, row, wide);
    if (!m_manager) {
      auto* mine = new MyBalanceTab(bar, row, wide, myBalanceActions(row));
      if (!wide) return mine;
      return new ui::PavExpandedRow(mine, new TeamCollectionPanel(ledger, own));
    }
    if (tab == PaymentsTab::balances) return balances(bar, ledger, wide);
    return requests(bar, ledger, wide);
  }

  MyBalanceActions myBalanceActions(const std::optional<MemberBalance>& row) {
    // Without a balance of their own the user has nothing to record, so both actions stay unset.
    if (!row) return {};
    return {.paid = [this, member = *row] { actions().openRecordPayment(member, true); },
            .payShare =
                [this, member = *row](const RequestShare& share) {
                  actions().openRecordSharePayment(member.uid, member.name, share, true);
                }};
  }

  QWidget* history(QWidget* bar, const TeamLedger& ledger, const std::optional<MemberBalance>& row, bool wide) {
    std::function<void(const SharePair&)> open;
    // Only managers get a tap that opens a member from the history; for others the callback stays
    // empty.
    if (m_manager) open = [this](const SharePair& pair) { openMember(pair.second.uid); };
    if (!wide) return new HistoryTab(bar, m_manager, ledger, row, std::move(open));
    const std::optional<RequestRow> explained =
        explainedHistoryRow(historyRequestRows(ledger), m_screen->explainedHistoryId());
    // The id comes from the row that was settled on, not from the one stored in the screen, so the
    // page marks the same request that the side panel explains.
    const std::optional<QString> explainedId = explained ? explained->request.id : std::nullopt;
    auto* page = new HistoryPage(bar, m_manager, ledger, row, explainedId,
                                 [this](const QString& id) { m_screen->explainHistoryRequest(id); });
    return new ui::PavExpandedRow(page, new HistorySidePanel(m_manager, ledger, explained, row, std::move(open)));
  }

  QWidget* balances(QWidget* bar, const TeamLedger& ledger, bool wide) {
    // The callbacks copy the ledger they were built with, so a copied text or a reminder matches
    // what the page showed at that time.
    BalancesActions balanceActions{.openMember = [this](const MemberBalance& member) { openMember(member.uid); },
                                   .copy = [this, ledger] { actions().copyBalances(ledger, m_teamName); }};
    if (!m_reminding) balanceActions.remind = [this, ledger] { actions().confirmBalanceReminders(ledger); };
    if (!wide) return new BalancesTab(bar, ledger, std::move(balanceActions));
    auto* page = new BalancesPage(bar, ledger, m_seasonName, std::move(balanceActions),
                                  [this] { m_screen->createRequest(m_seasonId); });
    return new ui::PavExpandedRow(page, new BalancesSidePanel(ledger));
  }

  // Shared by both widths: the actions are put together once, then passed whole to the narrow tab
  // or one by one to the wide page and its chips.
  QWidget* requests(QWidget* bar, const TeamLedger& ledger, bool wide) {
    const std::vector<RequestRow> open = openRequestRows(ledger);
    const std::optional<RequestRow> picked = pickedOpenRow(open, m_screen->pickedRequestId());
    RequestsTabActions requestActions{
        .pick = [this](const QString& id) { m_screen->pickRequest(id); },
        .openMember =
            [this, picked, ledger](const MemberBalance& member, const std::optional<RequestShare>& share) {
              // The member is looked up again by uid in the captured ledger, and one who is not
              // there is ignored. From there a missing share means adding the member to the picked
              // request; with a share their sheet opens.
              const MemberBalance* found = memberBalanceFor(ledger, member.uid);
              if (!found) return;
              if (!share && picked) {
                actions().addMemberToRequest(*found, picked->request);
              } else {
                openMember(member.uid);
              }
            },
        .close =
            [this, picked] {
              // The callback captures the screen and not this body, because a change of width can
              // replace the body while the screen stays. Clearing the pick lets the first open
              // request take its place.
              if (picked) actions().confirmCloseRequest(*picked, [screen = m_screen] { screen->clearPickedRequest(); });
            },
        .newRequest = [this] { m_screen->createRequest(m_seasonId); }};
    // A nudge needs an id to send and no reminder under way. Left unset, it takes the button off
    // the page.
    if (!m_reminding && picked && picked->request.id) {
      requestActions.nudge = [this, id = *picked->request.id] {
        auto reminder = container().read(paymentReminderProvider.notifier());
        // The result is not handled here: the screen listens to the same provider and announces
        // success or failure.
        platform::async::spawn(reminder->remindRequest(id, m_seasonId, m_teamId), QStringLiteral("nudge a request"));
      };
    }
    // requestActions is moved from on this return alone, so the wide path below can still read it.
    if (!wide) return new RequestsTab(bar, open, picked, ledger.members, std::move(requestActions));
    if (!picked) return allCaughtUp(bar, requestActions.newRequest);
    QWidget* chips = openRequestChips(open, picked->request.id, requestActions.pick);
    auto* page = new RequestPage(
        bar, chips, *picked, requestTableEntries(*picked, [this](const QString& uid) { openMember(uid); }),
        {.close = requestActions.close, .nudge = requestActions.nudge, .newRequest = requestActions.newRequest});
    return new ui::PavExpandedRow(page, new RequestSidePanel(*picked));
  }

  // Wide, with no open request: the tab bar over "All caught up.".
  QWidget* allCaughtUp(QWidget* bar, std::function<void()> newRequest) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("requests_caught_up"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kWidePageSide, 20, kWidePageSide, 0);
    column->setSpacing(0);
    column->addWidget(bar, 0, Qt::AlignLeft);
    column->addSpacing(40);
    column->addWidget(allCaughtUpCard(std::move(newRequest)));
    column->addStretch(1);
    return page;
  }

  // The button is for managers, who can send a request. The screen's own add button is hidden in
  // this state, as it needs at least one request.
  QWidget* emptyState() {
    std::vector<QWidget*> buttons;
    if (m_manager) {
      buttons.push_back(new ui::PavButton(QStringLiteral("New request"),
                                          [this] { m_screen->createRequest(m_seasonId); },
                                          {.key = QStringLiteral("empty_new_request"), .icon = QStringLiteral("add")}));
    }
    return new ui::EmptyStateCard(
        QStringLiteral("Nothing to collect right now."),
        m_manager ? QStringLiteral("Send a request - one payment or a season split into installments - and everyone "
                                   "sees exactly what they owe.")
                  : QStringLiteral("Your manager has not asked for anything this season."),
        {.actions = std::move(buttons)});
  }

  void openMember(const QString& uid) {
    // Opening the sheet is asynchronous, so it is started as a task of its own and this call
    // returns at once.
    platform::async::spawn(openPlayerDuesSheet(this, m_teamId, m_seasonId, uid, m_manager),
                           QStringLiteral("open a player's dues"));
  }

  // Not owned. The screen contains this body through the season scope and so outlives it.
  PaymentsScreen* m_screen;
  QString m_teamId;
  QString m_seasonId;
  // From here to m_seasonName the fields hold what the last render watched; the builders and some
  // callbacks read them later.
  bool m_manager = false;
  bool m_reminding = false;
  std::optional<QString> m_uid;
  std::optional<QString> m_teamName;
  std::optional<QString> m_seasonName;
  ui::AsyncValueView<TeamLedger>* m_ledger = nullptr;
};

// The add button is a direct child outside the column layout, so it floats over the content and
// has to be placed by hand. The title slot has no parent yet and gets one when the column takes
// it.
PaymentsScreen::PaymentsScreen(QString teamId, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_titleSlot(new QWidget),
      m_add(new ui::PavAddButton(
          QStringLiteral("Request"), [this] { createRequest(m_seasonId); }, this)) {
  setObjectName(QStringLiteral("payments_screen"));
  new QVBoxLayout(m_titleSlot);
  m_titleSlot->layout()->setContentsMargins(0, 0, 0, 0);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_titleSlot);
  // The column must exist by now, since buildScope adds the scope to layout(). The scope takes all
  // the height left under the title.
  buildScope();
  // Hidden until setHasRequests has checked width, role and requests together.
  m_add->hide();
}

// The season's scope knows its width when made: a new width makes it anew.
// The old one goes once control returns, as a resize may come from inside it.
void PaymentsScreen::buildScope() {
  if (m_scope) {
    m_scope->hide();
    layout()->removeWidget(m_scope);
    m_scope->deleteLater();
  }
  // The old body goes with the old scope. Clearing the pointer first keeps chooseTab and the other
  // setters from rebuilding it before the new scope has made its own.
  m_body = nullptr;
  m_scope = new teams::CurrentSeasonScope(m_teamId, m_wide, [this](const QString& seasonId) {
    // The season is also kept on the screen, because the add button lies outside the body and
    // needs it for createRequest.
    m_seasonId = seasonId;
    m_body = new PaymentsSeasonBody(this, m_teamId, seasonId);
    return m_body;
  });
  static_cast<QVBoxLayout*>(layout())->addWidget(m_scope, 1);
}

QWidget* PaymentsScreen::body() const { return m_body ? m_body->shown() : nullptr; }

void PaymentsScreen::render() {
  const bool manager = watch(teams::amManagerProvider(m_teamId));
  const auto team = watch(teams::teamProvider(m_teamId));
  const std::optional<QString> uid = watch(accounts::currentUidProvider);
  const QString title = team.value() ? team.value()->name : QStringLiteral("Payments");
  // The title bar is remade only when its title or role changes. The count covers the first
  // render, where both may equal their starting values although the slot is still empty.
  const bool changed = manager != m_manager || title != m_title || m_titleSlot->layout()->count() == 0;
  m_manager = manager;
  m_title = title;
  if (changed) {
    core::ui::clearLayout(m_titleSlot->layout());
    m_titleSlot->layout()->addWidget(new teams::TeamTitleBar(title, m_manager));
  }
  m_titleSlot->setVisible(!m_wide);
  // Passes the same value again so that the add button follows a change of role.
  setHasRequests(m_hasRequests);
  if (uid) markRead(*uid);
}

void PaymentsScreen::showEvent(QShowEvent* event) {
  ConsumerWidget::showEvent(event);
  // A widget can be shown many times. Without this check each showing would subscribe again.
  if (m_actions.active()) return;
  state::Container& shared = container();
  m_actions = shared.listen(paymentActionsProvider, [this](const auto*, const auto& next) {
    core::showErrorToUser(next, this, container());
    // A state can be loading and still hold an earlier value; skipping it avoids announcing an old
    // result as a new success. The inner check skips a finished state with no text.
    if (const auto* text = next.value(); text && *text && !next.isLoading())
      core::showSnackbar(container(), this, {**text, core::SnackBarType::success});
  });
  m_reminder = shared.listen(paymentReminderProvider, [this](const auto*, const auto& next) {
    // Errors are tested first, so a failed reminder that still holds an earlier count is not
    // reported as sent.
    if (next.hasError() && next.error()) {
      core::reportError(container(), this, next.error()->exception, next.error()->stackTrace, kRemindFailedText);
    } else if (const auto* count = next.value(); count && *count && !next.isLoading()) {
      core::showSnackbar(container(), this, {remindedAnnouncement(**count), core::SnackBarType::success});
    }
  });
}

void PaymentsScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  const bool wide = core::isWideLayout(double(event->size().width()));
  if (wide != m_wide) {
    // Set before buildScope, which passes the width class on to the new scope. Resizes that stay
    // on one side of the limit keep the existing widgets and merely move the button.
    m_wide = wide;
    m_titleSlot->setVisible(!m_wide);
    buildScope();
    setHasRequests(m_hasRequests);
  }
  placeAddButton();
}

void PaymentsScreen::chooseTab(PaymentsTab tab) {
  // Stored before the rebuild, which reads it back. If there is no body yet, the choice waits for
  // the first one.
  m_chosenTab = tab;
  if (m_body) m_body->rebuildNow();
}

void PaymentsScreen::pickRequest(const QString& requestId) {
  m_picked = requestId;
  if (m_body) m_body->rebuildNow();
}

void PaymentsScreen::explainHistoryRequest(const QString& requestId) {
  m_explained = requestId;
  if (m_body) m_body->rebuildNow();
}

void PaymentsScreen::createRequest(const QString& seasonId) {
  // The season is empty until the scope has reported one, and a request cannot be started without
  // it. A screen outside a router does nothing either.
  if (seasonId.isEmpty()) return;
  if (platform::router::Router* router = platform::router::routerOf(this))
    router->pushNamed(QStringLiteral("create-payment-request"), {{QStringLiteral("teamId"), m_teamId}}, {}, seasonId);
}

void PaymentsScreen::setHasRequests(bool hasRequests) {
  m_hasRequests = hasRequests;
  // Wide pages have their own way to start a request and the empty state has its own button, so
  // this one is limited to narrow windows, managers and ledgers with requests.
  m_add->setVisible(!m_wide && m_manager && m_hasRequests);
  placeAddButton();
}

// Keeps the button 20 pixels from the right and bottom edges: in a window 360 wide, a button 120
// wide starts at 360 - 120 - 20 = 220.
void PaymentsScreen::placeAddButton() {
  const QSize size = m_add->sizeHint();
  m_add->setGeometry(width() - size.width() - kAddMargin, height() - size.height() - kAddMargin, size.width(),
                     size.height());
  // A scope built later is stacked above its older siblings and would cover the button.
  m_add->raise();
}

void PaymentsScreen::markRead(const QString& uid) {
  // render runs often, but the area is marked once per user. The uid is stored before the task
  // starts, so a render while it is still running does not send it again; a different user is
  // marked anew.
  if (m_markedFor == uid) return;
  m_markedFor = uid;
  const teams::TeamRepository teams = read(teams::teamRepositoryProvider);
  platform::async::spawn(teams.markAreaRead(m_teamId, uid, QStringLiteral("payments")),
                         QStringLiteral("mark the payments read"));
}

// Each call of the returned builder makes a new screen for the team named in the route's path,
// owned by the page it returns.
platform::router::PageBuilder paymentsPage() {
  return [](const platform::router::RouteState& state) {
    return platform::router::Page{.widget =
                                      std::make_unique<PaymentsScreen>(state.pathParameter(QStringLiteral("teamId")))};
  };
}

}  // namespace qv::dues
