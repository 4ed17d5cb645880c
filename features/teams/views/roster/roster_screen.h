#pragma once

#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

#include "features/dues/models/team_ledger.h"
#include "features/schedule/models/rsvp.h"
#include "features/schedule/models/team_event.h"
#include "features/schedule/state/roster_rows.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/team_member.h"
#include "features/teams/views/roster/roster_list_items.h"
#include "features/teams/views/roster/roster_order.h"
#include "platform/router/route.h"
#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class PavEyebrow;
class PavListView;
template <class R>
class RecordListModel;
template <class A, class B>
class AsyncValuePairView;
class SortableHeaderRow;
}  // namespace qv::core::ui

namespace qv::teams {

class PositionFilterPills;

// Everything the roster shows besides the members and entries, as last read.
struct RosterScreenData {
  TeamSport sport = TeamSport::other;
  std::optional<QString> teamName;
  std::optional<QString> seasonName;
  std::optional<core::DateTime> nextEventStart;
  bool manager = false;
  bool mayInvite = false;
  std::vector<schedule::RosterRow> rows;
};

// The roster tab: narrow, a grouped list under the team's title bar; from
// 840 wide, a sortable table beside a side panel (next event, dues for
// managers, invites for staff). The filter and the sort stay while the
// screen lives.
class RosterScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit RosterScreen(QString teamId, QWidget* parent = nullptr);

  bool isWide() const { return m_wide; }
  const std::optional<QString>& filter() const { return m_filter; }
  const RosterSort& sort() const { return m_sort; }
  void setFilter(std::optional<QString> filter);
  // A tap on the table header's column at position `index` of those shown.
  void tapColumn(int index);
  // The columns the table shows, in order.
  std::vector<RosterSortColumn> shownColumns() const;

  // What is on screen, for tests: the list's items, the eyebrow, the parts.
  const std::vector<RosterListItem>& items() const;
  core::ui::PavEyebrow* eyebrow() const { return m_eyebrow; }
  core::ui::SortableHeaderRow* tableHeader() const { return m_header; }
  core::ui::PavListView* list() const { return m_list; }
  PositionFilterPills* filterPills() const { return m_pills; }
  QWidget* sidePanel() const { return m_sidePanel; }
  QWidget* emptyState() const { return m_empty; }
  void openRow(int row);

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* content(const std::vector<TeamMember>& members, const std::vector<RosterEntry>& entries);
  void refresh(const std::vector<TeamMember>& members, const std::vector<RosterEntry>& entries);
  void build();
  void fill();
  QWidget* emptyRoster();
  QWidget* titleBar();
  QWidget* listHeading();
  QWidget* tableHeading();
  QWidget* makeTableHeader();
  QWidget* makePanel();
  void openInvite();
  void openImport();
  void openMember(const QString& uid);
  std::vector<schedule::RosterRow> shownRows() const;

  QString m_teamId;
  std::optional<QString> m_filter;
  RosterSort m_sort;
  bool m_wide = false;
  RosterScreenData m_data;
  QString m_builtKey;
  core::ui::AsyncValuePairView<std::vector<TeamMember>, std::vector<RosterEntry>>* m_pair;
  QPointer<QWidget> m_body;
  core::ui::PavEyebrow* m_eyebrow = nullptr;
  core::ui::SortableHeaderRow* m_header = nullptr;
  core::ui::PavListView* m_list = nullptr;
  core::ui::RecordListModel<RosterListItem>* m_model = nullptr;
  PositionFilterPills* m_pills = nullptr;
  QWidget* m_sidePanel = nullptr;
  QWidget* m_empty = nullptr;
  QWidget* m_headerSlot = nullptr;
  QWidget* m_pillsSlot = nullptr;
  QWidget* m_listSlot = nullptr;
  QWidget* m_panelSlot = nullptr;
  // The side panel's invites, kept through fills (null unless wide for staff).
  QWidget* m_invites = nullptr;
  // Kept for the rows and the side panel.
  std::optional<schedule::TeamEvent> m_nextEvent;
  std::optional<dues::TeamLedger> m_ledger;
  teams::UidMap<schedule::Rsvp> m_rsvps;
};

// The roster tab's page.
platform::router::PageBuilder rosterPage();

}  // namespace qv::teams
