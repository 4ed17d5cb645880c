#pragma once

#include <QWidget>

#include "features/leagues/models/organization.h"

namespace qv::core::ui {
class PavListRow;
}

namespace qv::leagues {

// "Details": the name, the logo and colour, the sport and the time zone,
// each opening its sheet or picker, then the public link's rows. Rows show
// but do nothing while `running` or, for the first four, for an archived
// league, which has no public link rows at all.
class LeagueDetailsSection : public QWidget {
  Q_OBJECT

 public:
  LeagueDetailsSection(const Organization& league, bool embedded, bool running, QWidget* parent = nullptr);

  core::ui::PavListRow* row(const QString& label) const;

 private:
  core::ui::PavListRow* addRow(const QString& label, const QString& icon, QString value, QWidget* trailing,
                               std::function<void()> action, bool chevron, bool rule);

  std::vector<QWidget*> m_rows;
  bool m_archived;
};

}  // namespace qv::leagues
