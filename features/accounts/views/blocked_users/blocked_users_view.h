#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "platform/state/consumer_widget.h"

namespace qv::accounts {

class BlockedUserRow;

// Why blocking matters, under the list and in the empty state.
QString blockingExplanation();

// The signed-in user's blocked people, in their stored order, each with
// "Unblock" (asked first); "No one blocked" when there are none. The
// embedded form is the wide settings screen's section.
class BlockedUsersView : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit BlockedUsersView(bool embedded, QWidget* parent = nullptr);

  QList<BlockedUserRow*> rows() const;
  QWidget* content() const { return m_content; }
  bool showsEmptyState() const { return m_empty; }

 protected:
  void render() override;

 private:
  void show(const QList<QString>& blocked, const QList<QString>& myTeams);
  void confirmUnblock(const QString& uid, const QString& name);

  bool m_embedded;
  QWidget* m_content = nullptr;
  bool m_empty = false;
  std::optional<std::pair<QList<QString>, QList<QString>>> m_shown;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;
};

// The "blocked-users" route's page.
QWidget* makeBlockedUsersScreen();

}  // namespace qv::accounts
