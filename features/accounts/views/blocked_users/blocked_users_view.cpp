/*
 * Shows the signed-in user's blocked uids as rows and takes a row's button through a confirm sheet
 * to the unblock controller. render reads the user stream and hands the two id lists to show,
 * which rebuilds the whole content when they differ from the last ones. An unblock does not touch
 * the rows itself: they go when the stream brings a user with a shorter blockedUids. Errors come
 * back separately, through a listener on the unblock provider.
 */
#include "features/accounts/views/blocked_users/blocked_users_view.h"

#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/settings/settings_page_views.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/unblock_user_controller.h"
#include "features/accounts/views/blocked_users/blocked_user_row.h"
#include "features/accounts/views/settings_frame/titled_page.h"
#include "platform/state/flow_anchor.h"

namespace qv::accounts {

namespace ui = core::ui;
using core::AppTheme;
using platform::async::Task;

namespace {

ui::ThemedText* sentence(const QString& text, bool faint) {
  // The style function is kept by the widget and runs after this call has returned, so faint is
  // captured by value.
  return new ui::ThemedText(text,
                            [faint](const AppTheme& t) {
                              core::TextStyle style = t.text.bodyMedium.withSize(13);
                              style.height = 1.6;
                              return style.withColor(faint ? t.pav.faint : t.pav.muted);
                            },
                            {.maxLines = 0, .elide = false});
}

// Holds the page: the view rebuilds its rows on every change of the user.
Task<> askThenUnblock(platform::state::FlowAnchor anchor, QString uid, QString name) {
  // uid and name are parameters by value because this coroutine suspends at the sheet, and a
  // rebuild in the meantime destroys the row they came from. The controller is fetched before that
  // wait and held by its shared_ptr.
  std::shared_ptr<UnblockUserController> controller = anchor.container().read(unblockUserProvider.notifier());
  anchor.keepListened(unblockUserProvider);
  ui::ConfirmSheetOptions options;
  options.title = QStringLiteral("Unblock ") + name + QStringLiteral("?");
  options.body = QStringLiteral(
      "They'll be able to message you again and see your phone number on shared teams. You can block them again at "
      "any time.");
  options.confirmLabel = QStringLiteral("Unblock");
  Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(options));
  const bool confirmed = co_await asking;
  // Ends without a change when the person declines, or when the anchor no longer holds after the
  // wait.
  if (!confirmed || !anchor) co_return;
  // A failure is not handled here: the listener set up in render watches the same provider and
  // shows it.
  Task<> unblocking = controller->unblock(uid);
  co_await unblocking;
}

}  // namespace

QString blockingExplanation() {
  return QStringLiteral(
      "They can't message you or see your phone number. You still both appear on the roster, and managers still see "
      "everyone’s RSVPs.");
}

// Only an empty layout is made here; m_content stays null until the first render.
BlockedUsersView::BlockedUsersView(bool embedded, QWidget* parent) : ConsumerWidget(parent), m_embedded(embedded) {
  setObjectName(QStringLiteral("blocked_users_view"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// Searches the current content alone, and gives an empty list before the first render. The
// pointers are good only until the next rebuild, so ask again after each change of the user.
QList<BlockedUserRow*> BlockedUsersView::rows() const {
  return m_content ? m_content->findChildren<BlockedUserRow*>() : QList<BlockedUserRow*>();
}

void BlockedUsersView::render() {
  // render runs again on every change of the watched user; the check keeps it to one listener, so
  // one error is shown once.
  if (!m_errors) {
    m_errors = container().listen(
        unblockUserProvider, [this](const auto*, const auto& next) { core::showErrorToUser(next, this, container()); });
  }
  const platform::state::AsyncValue<std::optional<FirestoreUser>> user = watch(currentUserStreamProvider);
  // Two layers can be empty: the stream has no value yet, or its value holds no user. Both give
  // null and so two empty lists. me points into the local user, which must outlive it.
  const FirestoreUser* me = user.value() && *user.value() ? &**user.value() : nullptr;
  show(me ? me->blockedUids : QList<QString>(), me ? me->teamIds : QList<QString>());
}

void BlockedUsersView::show(const QList<QString>& blocked, const QList<QString>& myTeams) {
  const std::pair<QList<QString>, QList<QString>> key{blocked, myTeams};
  // m_shown starts without a value, so the first call builds even for two empty lists. Later, a
  // user change that leaves both lists alone, such as a new name, returns here and keeps the rows.
  // Order counts: {a, b} turning into {b, a} rebuilds.
  if (m_shown == key) return;
  m_shown = key;
  core::ui::discardWidget(m_content);
  m_empty = blocked.isEmpty();

  const auto onUnblock = [this](const QString& uid, const QString& name) { confirmUnblock(uid, name); };
  std::vector<QWidget*> rows;
  // The rows have no parent yet; the branches below place them in a layout or column that takes
  // them over. With nobody blocked the vector is empty, so the branches that ignore it leave no
  // widget behind.
  for (const QString& uid : blocked) rows.push_back(new BlockedUserRow(uid, myTeams, m_embedded, onUnblock));

  m_content = new QWidget();
  auto* layout = new QVBoxLayout(m_content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const auto emptyCard = [] { return new ui::EmptyStateCard(QStringLiteral("No one blocked"), blockingExplanation()); };
  if (!m_embedded) {
    if (m_empty) {
      layout->addWidget(emptyCard(), 1);
    } else {
      // The gap and the explanation join the same vector, to stand in the column after the last
      // person. rows() searches by type, so they are not counted there.
      rows.push_back(new QWidget());
      rows.back()->setFixedHeight(22);
      rows.push_back(sentence(blockingExplanation(), true));
      layout->addWidget(new ui::SpacedColumn(std::move(rows), 0), 1);
    }
  } else if (m_empty) {
    layout->addWidget(new ui::SettingsPageHeader(QStringLiteral("Blocked users")));
    layout->addWidget(emptyCard(), 1);
  } else {
    // With three people blocked this reads "3 blocked · applies across all your teams".
    auto* eyebrow = new ui::PavEyebrow({{QString::number(blocked.size()) + QStringLiteral(" blocked · "), std::nullopt},
                                        {QStringLiteral("applies across all your teams"), std::nullopt}});
    layout->addWidget(new ui::SettingsPageHeader(QStringLiteral("Blocked users"), eyebrow));
    auto* main = new QWidget();
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(new ui::SortableHeaderRow({QStringLiteral("Person"), QStringLiteral("Action")},
                                                    {std::nullopt, 110.0}, {.rightAligned = {1}}));
    for (QWidget* row : rows) mainLayout->addWidget(row);
    // The stretch takes the spare height, so the rows stay together at the top when the side
    // column is taller.
    mainLayout->addStretch(1);
    auto* side = new QWidget();
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(0);
    sideLayout->addWidget(new ui::PavSectionHeader(QStringLiteral("What blocking does")));
    sideLayout->addSpacing(12);
    sideLayout->addWidget(sentence(blockingExplanation(), false));
    sideLayout->addSpacing(14);
    sideLayout->addWidget(sentence(QStringLiteral("Block someone from their name in chat or on the roster."), true));
    sideLayout->addStretch(1);
    layout->addWidget(new ui::SettingsColumns(main, side), 1);
  }
  this->layout()->addWidget(m_content);
}

void BlockedUsersView::confirmUnblock(const QString& uid, const QString& name) {
  // The anchor is made from the view and not from the row, since the row can be replaced while the
  // sheet is open.
  platform::async::spawn(askThenUnblock(platform::state::FlowAnchor(this), uid, name), QStringLiteral("unblock"));
}

QWidget* makeBlockedUsersScreen() {
  auto* page = new TitledPage(QStringLiteral("Blocked users"), new BlockedUsersView(false));
  page->setObjectName(QStringLiteral("blocked_users_screen"));
  return page;
}

}  // namespace qv::accounts
