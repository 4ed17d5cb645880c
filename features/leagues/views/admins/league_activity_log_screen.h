#pragma once

#include <QString>

#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class PavTextField;
}

namespace qv::leagues {

// What the league's admins have done, newest first, searchable by admin,
// team or action; a table from 840 wide, a list otherwise. The search field
// stays while new entries arrive.
class LeagueActivityLogScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueActivityLogScreen(QString orgId, bool embedded, QWidget* parent = nullptr);

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString m_orgId;
  bool m_wide = false;
  QString m_search;
  QWidget* m_head;
  core::ui::PavTextField* m_field;
  QVBoxLayout* m_top;
  QVBoxLayout* m_rows;
};

}  // namespace qv::leagues
