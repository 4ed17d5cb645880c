#pragma once

#include <QString>
#include <exception>

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavTextButton;
}

namespace qv::teams {

class LeaveTeamFlow;

// "Leave this team", after a confirmation; once left, the app goes to My
// teams. A refusal the backend explains (the last admin) is shown in its
// words.
class LeaveTeamButton : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeaveTeamButton(QString teamId, QString teamName, QWidget* parent = nullptr);

  core::ui::PavTextButton* button() const { return m_button; }  // made on the first render
  void confirmLeave();

 protected:
  void render() override;
  bool event(QEvent* event) override;

 private:
  friend class LeaveTeamFlow;
  void makeButton();

  QString m_teamId;
  QString m_teamName;
  core::ui::PavTextButton* m_button = nullptr;
};

// What a failed leave says: the backend's own words for "failed-precondition"
// (or the advice when it sent none), else "Couldn't leave the team. Try again.".
QString leaveFailureMessage(const std::exception_ptr& error);

}  // namespace qv::teams
