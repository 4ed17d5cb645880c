#pragma once

#include <QString>

#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::leagues {

struct OrgSeason;

// "won by Otters", "-" or "complete" for a past season, "in progress" for
// the current one; `wide` gives the table's wording.
QString seasonChampionText(bool current, const QString& championName, bool wide);

// The league's seasons, newest first; a row opens that season's standings
// (a past one by its id). Embedded in the league home, or on its own route.
class SeasonHistoryScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  SeasonHistoryScreen(QString orgId, bool embedded, QWidget* parent = nullptr);

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showCard(const QString& title, const QString& body);
  void openSeason(const OrgSeason& season, bool current);

  QString m_orgId;
  bool m_embedded;
  bool m_wide = false;
  QVBoxLayout* m_list;
};

}  // namespace qv::leagues
