#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "features/dues/models/dues_enums.h"
#include "features/dues/models/team_ledger.h"
#include "platform/router/route.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"

namespace qv::core::ui {
class PavAddButton;
}

namespace qv::teams {
class CurrentSeasonScope;
}

namespace qv::dues {

class PaymentsSeasonBody;

// The tab shown: the one chosen, else balances; someone who is not a
// manager never lands on requests.
PaymentsTab shownPaymentsTab(std::optional<PaymentsTab> chosen, bool manager);
// The open row whose request is the picked one, else the first open row.
std::optional<RequestRow> pickedOpenRow(const std::vector<RequestRow>& open, const std::optional<QString>& pickedId);

// The team's dues tab: the running season's dues by tab, role and width.
// Narrow, under the team's title bar with a floating "Request" button; from
// 840 wide, each tab's page beside its side panel. It keeps the chosen tab,
// the picked open request and the explained finished one, marks the team's
// payments read, and says what the dues controllers did.
class PaymentsScreen : public platform::state::ConsumerWidget {
 public:
  explicit PaymentsScreen(QString teamId, QWidget* parent = nullptr);

  PaymentsTab tab() const { return shownPaymentsTab(m_chosenTab, m_manager); }
  void chooseTab(PaymentsTab tab);
  void pickRequest(const QString& requestId);
  const std::optional<QString>& pickedRequestId() const { return m_picked; }
  void clearPickedRequest() { m_picked.reset(); }
  void explainHistoryRequest(const QString& requestId);
  const std::optional<QString>& explainedHistoryId() const { return m_explained; }
  bool isWide() const { return m_wide; }
  // The floating "Request" button: a manager's, once there are requests.
  core::ui::PavAddButton* addButton() const { return m_add; }
  // What the season's body shows, null without a season.
  QWidget* body() const;

 protected:
  void render() override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class PaymentsSeasonBody;
  void buildScope();
  void createRequest(const QString& seasonId);
  void setHasRequests(bool hasRequests);
  void placeAddButton();
  void markRead(const QString& uid);

  QString m_teamId;
  std::optional<PaymentsTab> m_chosenTab;
  std::optional<QString> m_picked;
  std::optional<QString> m_explained;
  bool m_wide = false;
  bool m_manager = false;
  bool m_hasRequests = false;
  QString m_seasonId;
  std::optional<QString> m_markedFor;
  QWidget* m_titleSlot;
  QString m_title;
  teams::CurrentSeasonScope* m_scope = nullptr;
  PaymentsSeasonBody* m_body = nullptr;
  core::ui::PavAddButton* m_add;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<QString>>> m_actions;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<int>>> m_reminder;
};

// The page of the team's "payments" tab.
platform::router::PageBuilder paymentsPage();

}  // namespace qv::dues
