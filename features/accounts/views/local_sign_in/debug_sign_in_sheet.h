#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <exception>
#include <map>
#include <optional>
#include <vector>

#include "features/accounts/data/account_functions_repository.h"
#include "platform/async/task.h"
#include "platform/state/consumer_widget.h"

namespace qv::core {
class AppLogger;
}

namespace qv::core::ui {
class PavChoicePill;
class PavListRow;
}  // namespace qv::core::ui

namespace qv::accounts {

// The snackbar text for a failed sign-in as a seeded account.
QString debugSignInErrorMessage(std::exception_ptr error, const QString& email);

// "Debug: sign in as teammate": the seeded accounts of the local backend,
// sixteen numbered teammates of the team with history and one row per
// account under its scenario; one tap signs in. It closes after a sign-in
// and stays open with a snackbar after a failure. The invite rows show the
// codes the seed made once the local backend answers them; until then, and
// when it cannot, their plain subtitles.
class DebugSignInSheet : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit DebugSignInSheet(QWidget* parent = nullptr);

  // Pill n signs in as debug n.
  const std::vector<core::ui::PavChoicePill*>& pills() const { return m_pills; }
  // One per seeded account, in the list's order.
  const std::vector<core::ui::PavListRow*>& rows() const { return m_rows; }
  const std::optional<QString>& pendingEmail() const { return m_pendingEmail; }

 protected:
  void render() override;

 private:
  QWidget* list();
  void signInAs(const QString& email);
  void showPending(bool loading);
  static platform::async::Task<> showSeededCodes(QPointer<DebugSignInSheet> sheet, AccountFunctionsRepository functions,
                                                 core::AppLogger* logger);
  void showInviteCodes(const std::map<QString, QStringList>& codes);

  std::vector<core::ui::PavChoicePill*> m_pills;
  std::vector<core::ui::PavListRow*> m_rows;
  std::vector<QString> m_pillEmails;
  std::vector<QString> m_rowEmails;
  std::vector<QString> m_rowSubtitles;
  std::optional<QString> m_pendingEmail;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_states;
};

}  // namespace qv::accounts
