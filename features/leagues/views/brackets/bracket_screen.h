#pragma once

#include <QString>

#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class ThemedText;
}

namespace qv::leagues {

class BracketView;

// A bracket of the league's current season on its own page. The league's
// admins open a match's result from it while the league is active.
class BracketScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  BracketScreen(QString orgId, QString bracketId, QWidget* parent = nullptr);

  BracketView* view() const { return m_view; }  // null without a current season
  bool mayRecord() const { return m_mayRecord; }

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showStatus(QWidget* status);

  QString m_orgId;
  QString m_bracketId;
  core::ui::ThemedText* m_title;
  QVBoxLayout* m_body;
  BracketView* m_view = nullptr;
  QString m_viewSeasonId;
  bool m_mayRecord = false;
  bool m_wide = false;
};

}  // namespace qv::leagues
