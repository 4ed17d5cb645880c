#pragma once

#include <QString>
#include <vector>

#include "features/leagues/models/directory_member.h"
#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class PavTextField;
}

namespace qv::leagues {

// Every member of every team of the league with role, team and e-mail:
// searchable, filtered by All / Managers / Players, and the league roster
// export behind "Export CSV". A table from 840 wide, a list otherwise.
// The search text and the filter live as long as the screen and stay while
// the directory is computed again.
class LeagueMemberDirectoryScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueMemberDirectoryScreen(QString orgId, bool embedded, QWidget* parent = nullptr);

  core::ui::PavTextField* searchField() const { return m_search; }
  bool isWide() const { return m_wide; }

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildToolbar(int memberCount);
  void showPills();
  void openExport();

  QString m_orgId;
  bool m_wide = false;
  QString m_searchText;
  OrgMemberFilter m_filter = OrgMemberFilter::all;
  QWidget* m_column;
  QWidget* m_toolbar = nullptr;
  core::ui::PavTextField* m_search = nullptr;
  QWidget* m_pillsSlot = nullptr;
  QWidget* m_pills = nullptr;
  OrgMemberFilter m_shownFilter = OrgMemberFilter::all;
  QVBoxLayout* m_top;
  QVBoxLayout* m_rows;
};

}  // namespace qv::leagues
