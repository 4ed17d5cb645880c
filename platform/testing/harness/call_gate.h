#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <coroutine>
#include <vector>

#include "platform/functions/callable_transport.h"

namespace qv::platform::testing {

// The harness's way to the callables: passes every call on, except calls to
// a held callable, which wait unanswered until released (a call in flight).
class CallGate final : public functions::CallableTransport {
 public:
  explicit CallGate(functions::CallableTransport& inner) : m_inner(inner) {}
  ~CallGate() override;

  void hold(const QString& callable) { m_held.insert(callable); }
  // Resumes the waiting calls; later ones pass.
  void release(const QString& callable);
  void releaseAll();
  int waiting(const QString& callable) const { return int(m_waiting.value(callable).size()); }

  async::Task<QVariantMap> dispatch(QString name, QVariantMap data, std::optional<QString> idToken,
                                    functions::CallOrigin origin) override;

 private:
  struct Wait {
    CallGate& gate;
    QString name;
    bool await_ready() const noexcept { return !gate.m_held.contains(name); }
    void await_suspend(std::coroutine_handle<> handle) { gate.m_waiting[name].push_back(handle); }
    void await_resume() const noexcept {}
  };

  functions::CallableTransport& m_inner;
  QSet<QString> m_held;
  QHash<QString, std::vector<std::coroutine_handle<>>> m_waiting;
};

}  // namespace qv::platform::testing
