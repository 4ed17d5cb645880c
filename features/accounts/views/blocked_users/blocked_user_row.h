#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::accounts {

// The ids of `theirTeams` that are also `myTeams`, in their order.
QList<QString> sharedTeamIds(const QList<QString>& theirTeams, const QList<QString>& myTeams);

// One blocked person: their name ("Unknown user" while none is known), the
// first team shared with them or "No longer on a team with you", and
// "Unblock", which hands the uid and the shown name on.
class BlockedUserRow : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  using OnUnblock = std::function<void(const QString& uid, const QString& name)>;
  BlockedUserRow(QString uid, QList<QString> myTeamIds, bool embedded, OnUnblock onUnblock, QWidget* parent = nullptr);

  const QString& uid() const { return m_uid; }
  QString name() const;
  // Empty when the line is left out.
  QString secondLine() const;
  core::ui::PavButton* unblockButton() const { return m_button; }

 protected:
  void render() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showPerson(const QString& name, const QString& secondLine);

  QString m_uid;
  QList<QString> m_myTeamIds;
  bool m_embedded;
  OnUnblock m_onUnblock;
  QWidget* m_avatarSlot;
  core::ui::ThemedText* m_name;
  core::ui::ThemedText* m_secondLine;
  core::ui::PavButton* m_button;
  QString m_shownName;
};

}  // namespace qv::accounts
