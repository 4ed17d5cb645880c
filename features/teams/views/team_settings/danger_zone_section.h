#pragma once

#include <QString>

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavTextButton;
}

namespace qv::teams {

class DangerZoneFlow;

// "Danger zone", for admins: deleting the team once its name is typed to
// confirm; after a delete the app goes to My teams.
class DangerZoneSection : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  DangerZoneSection(QString teamId, QString teamName, QWidget* parent = nullptr);

  core::ui::PavTextButton* deleteButton() const { return m_delete; }  // made on the first render

 protected:
  void render() override;
  bool event(QEvent* event) override;

 private:
  friend class DangerZoneFlow;
  void makeButton();
  void confirmDelete();

  QString m_teamId;
  QString m_teamName;
  QWidget* m_buttonSlot;
  core::ui::PavTextButton* m_delete = nullptr;
};

}  // namespace qv::teams
