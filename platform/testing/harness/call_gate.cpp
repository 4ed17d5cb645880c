/*
 * Parks calls to held callables as suspended coroutines; release resumes them, and each dispatch
 * then passes its arguments to the inner transport.
 */
#include "platform/testing/harness/call_gate.h"

namespace qv::platform::testing {

CallGate::~CallGate() { releaseAll(); }

void CallGate::release(const QString& callable) {
  m_held.remove(callable);
  // Taken out of the map before resuming, so a resumed call that waits again cannot change the
  // list being walked.
  const std::vector<std::coroutine_handle<>> waiting = m_waiting.take(callable);
  for (std::coroutine_handle<> call : waiting) call.resume();
}

void CallGate::releaseAll() {
  const QList<QString> names = m_waiting.keys();
  m_held.clear();
  for (const QString& name : names) release(name);
}

async::Task<QVariantMap> CallGate::dispatch(QString name, QVariantMap data, std::optional<QString> idToken,
                                            functions::CallOrigin origin) {
  Wait wait{*this, name};
  co_await wait;
  async::Task<QVariantMap> answer =
      m_inner.dispatch(std::move(name), std::move(data), std::move(idToken), std::move(origin));
  co_return co_await std::move(answer);
}

}  // namespace qv::platform::testing
