#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "platform/auth/identity_stand_in.h"

namespace qv::platform::auth {

// The sign-in sheet, scripted: answers with the queued accounts in order
// (none = the person cancels) and records which providers asked.
class ScriptedAccountChooser final : public AccountChooser {
 public:
  void queue(std::optional<ChosenAccount> answer) { m_answers.append(std::move(answer)); }
  const QStringList& askedProviders() const { return m_asked; }

  async::Task<std::optional<ChosenAccount>> choose(QString providerId, QList<ChosenAccount> knownAccounts) override;

 private:
  QList<std::optional<ChosenAccount>> m_answers;
  QStringList m_asked;
};

}  // namespace qv::platform::auth
