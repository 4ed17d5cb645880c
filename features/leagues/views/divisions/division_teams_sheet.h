#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <utility>
#include <vector>

namespace qv::leagues {

class LeagueTickBox;

// The division's teams to tick: one row per team offered; ids of the
// selection that are not offered stay in it. Save closes the sheet with the
// selection, in the order ticked.
class DivisionTeamsSheet : public QWidget {
  Q_OBJECT

 public:
  DivisionTeamsSheet(const QString& title, std::vector<std::pair<QString, QString>> offered, QStringList selection,
                     QWidget* parent = nullptr);

  const QStringList& selection() const { return m_selection; }
  void toggle(const QString& teamId);

 private:
  void refresh();

  std::vector<std::pair<QString, QString>> m_offered;
  QStringList m_selection;
  std::vector<LeagueTickBox*> m_marks;
};

}  // namespace qv::leagues
