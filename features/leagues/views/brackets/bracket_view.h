#pragma once

#include <QString>

#include "platform/state/consumer_widget.h"

class QScrollArea;
class QVBoxLayout;

namespace qv::core::ui {
class ThemedText;
}

namespace qv::leagues {

// A season's bracket drawn from its seeds and the games of its matches. A
// match with a game opens its result when `mayRecord` is set. The drawing's
// horizontal scroll stays where it was when a result comes in.
class BracketView : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  BracketView(QString orgId, QString seasonId, QString bracketId, bool mayRecord, bool wide, QWidget* parent = nullptr);

  void setMayRecord(bool mayRecord);
  void setWide(bool wide);
  QScrollArea* roundsScroll() const { return m_scroll; }

 protected:
  void render() override;

 private:
  void showCard(const QString& title, const QString& body);
  void showSpinner();

  QString m_orgId;
  QString m_seasonId;
  QString m_bracketId;
  bool m_mayRecord;
  bool m_wide;
  QVBoxLayout* m_status;
  QWidget* m_statusBox;
  QWidget* m_content;
  core::ui::ThemedText* m_name;
  QScrollArea* m_scroll;
  QVBoxLayout* m_rounds;  // holds the one drawing, inside the scroll
};

}  // namespace qv::leagues
