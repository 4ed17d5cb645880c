/*
 * Takes answers from the front of the queue; the provider is recorded first, so even a call that
 * finds no answer shows up in askedProviders().
 */
#include "platform/auth/testing/scripted_account_chooser.h"

#include <stdexcept>

namespace qv::platform::auth {

async::Task<std::optional<ChosenAccount>> ScriptedAccountChooser::choose(QString providerId, QList<ChosenAccount>) {
  m_asked.append(providerId);
  if (m_answers.isEmpty()) throw std::logic_error("ScriptedAccountChooser has no answer queued");
  co_return m_answers.takeFirst();
}

}  // namespace qv::platform::auth
