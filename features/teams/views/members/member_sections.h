#pragma once

#include <QString>
#include <functional>

#include "features/schedule/state/roster_rows.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavTextButton;
}

namespace qv::teams {

// The staff's actions on a member's page: "Remove manager role" for an
// admin or coach (made a player, no question asked), then "Remove from
// team" after a confirmation; onRemoved runs once the member is gone.
// The page shows it only to a viewer who may manage the member.
class MemberActionsSection : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  MemberActionsSection(QString teamId, schedule::RosterRow row, std::function<void()> onRemoved,
                       QWidget* parent = nullptr);

  // Null for a member who is not a manager (and before the first render).
  core::ui::PavTextButton* removeManagerButton() const { return m_removeManager; }
  core::ui::PavTextButton* removeButton() const { return m_remove; }

 protected:
  void render() override;
  bool event(QEvent* event) override;

 private:
  friend class MemberSectionFlows;
  void makeButtons();

  QString m_teamId;
  schedule::RosterRow m_row;
  std::function<void()> m_onRemoved;
  core::ui::PavTextButton* m_removeManager = nullptr;
  core::ui::PavTextButton* m_remove = nullptr;
};

// Anyone's actions on another member's page, each after a confirmation:
// "Report" (stored for review through reportMember) and "Block".
class ReportBlockSection : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  ReportBlockSection(QString teamId, QString displayName, QString uid, QWidget* parent = nullptr);

  core::ui::PavTextButton* reportButton() const { return m_report; }
  core::ui::PavTextButton* blockButton() const { return m_block; }

 protected:
  void render() override;
  bool event(QEvent* event) override;

 private:
  friend class MemberSectionFlows;
  void makeButtons();

  QString m_teamId;
  QString m_displayName;
  QString m_uid;
  core::ui::PavTextButton* m_report = nullptr;
  core::ui::PavTextButton* m_block = nullptr;
  bool m_blocked = false;  // the signed-in user has blocked this member
};

}  // namespace qv::teams
