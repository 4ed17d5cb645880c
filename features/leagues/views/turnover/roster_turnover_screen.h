#pragma once

#include <QString>

#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class ThemedText;
}

namespace qv::leagues {

// The three labels of the turnover cards: wide "NEW THIS SEASON · 2", narrow
// "+2 NEW THIS SEASON", "−1 DIDN'T RETURN" (minus sign U+2212), "5 RETURNING".
QStringList turnoverLabels(int joined, int left, int returning, bool wide);
// A collapsing card's body past four names.
QString turnoverBody(const QStringList& names, const QString& emptyText, bool collapses);

// How one team of the league changed between its last two seasons. A team
// that is not the league's shows the not-available card.
class RosterTurnoverScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  RosterTurnoverScreen(QString orgId, QString teamId, QWidget* parent = nullptr);

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showCard(const QString& title, const QString& body);

  QString m_orgId;
  QString m_teamId;
  bool m_wide = false;
  core::ui::ThemedText* m_title;
  QVBoxLayout* m_list;
};

}  // namespace qv::leagues
