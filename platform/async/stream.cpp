/*
 * Holds the parts of streams that do not depend on the value type: one listener's state and the
 * list of listeners of a broadcast source. Events reach a callback only while its sink is neither
 * cancelled nor closed. Cancelling stops the producer at once, but callbacks are freed only when
 * none of them is running.
 */
#include "platform/async/stream.h"

#include <QtDebug>
#include <algorithm>

namespace qv::platform::async::detail {

namespace {

void logUnhandled(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    qWarning().noquote() << "Unhandled stream error:" << e.what();
  } catch (...) {
    qWarning().noquote() << "Unhandled stream error: unknown error";
  }
}

}  // namespace

SinkCore::SinkCore(std::function<void(std::exception_ptr)> onError, std::function<void()> onDone)
    : m_onError(std::move(onError)), m_onDone(std::move(onDone)) {}

SinkCore::~SinkCore() = default;

SinkCore::Delivery::~Delivery() {
  --m_sink.m_delivering;
  m_sink.releaseCallbacksIfIdle();
}

void SinkCore::addError(std::exception_ptr error) {
  if (!accepting()) return;
  if (!m_onError) {
    logUnhandled(error);
    return;
  }
  // Keeps m_onError alive if the callback cancels this very sink; the release then waits for the
  // guard's destructor.
  Delivery delivery(*this);
  m_onError(std::move(error));
}

void SinkCore::close() {
  if (!accepting()) return;
  // Set before the callback runs, so an add or close made from inside m_onDone is ignored.
  m_closed = true;
  if (!m_onDone) return;
  Delivery delivery(*this);
  m_onDone();
}

void SinkCore::cancel() {
  if (m_cancelled) return;
  m_cancelled = true;
  // Moved out first: the producer's stop action may drop the last owner of
  // this sink.
  auto upstream = std::move(m_upstream);
  upstream.cancel();
  releaseCallbacksIfIdle();
}

void SinkCore::holdUpstream(Subscription upstream) {
  // Nothing would stop a subscription stored after cancellation, because a second cancel returns
  // early.
  if (m_cancelled) {
    upstream.cancel();
    return;
  }
  m_upstream = std::move(upstream);
}

void SinkCore::releaseCallbacksIfIdle() {
  // A count rather than a flag, since deliveries can nest: with two running, only the end of the
  // outer one releases.
  if (!m_cancelled || m_delivering > 0) return;
  m_onError = nullptr;
  m_onDone = nullptr;
  releaseData();
}

void BroadcastCore::attach(std::shared_ptr<SinkCore> sink) { m_sinks.push_back(std::move(sink)); }

void BroadcastCore::detach(const SinkCore* sink) {
  std::erase_if(m_sinks, [sink](const auto& listener) { return listener.get() == sink; });
}

bool BroadcastCore::hasListener() const {
  return std::any_of(m_sinks.begin(), m_sinks.end(), [](const auto& sink) { return !sink->isCancelled(); });
}

void BroadcastCore::addError(std::exception_ptr error) {
  if (m_closed) return;
  for (const auto& listener : listeners()) listener->addError(error);
}

void BroadcastCore::close() {
  if (m_closed) return;
  // Set first, so a listener that closes or adds again from its done callback starts no second
  // round.
  m_closed = true;
  for (const auto& listener : listeners()) listener->close();
}

}  // namespace qv::platform::async::detail
