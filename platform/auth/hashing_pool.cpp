/*
 * Moves password work onto a private thread pool and lets coroutines await it. Both operations
 * wrap a call to the hasher in a job whose outcome, value or exception, travels back through a
 * future.
 */
#include "platform/auth/hashing_pool.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include "platform/auth/password_hasher.h"

namespace qv::platform::auth {

namespace {

// Runs `work` on the pool; the future holds its result or its exception.
template <class R, class F>
QFuture<R> runOn(QThreadPool& pool, F work) {
  auto promise = std::make_shared<QPromise<R>>();
  QFuture<R> future = promise->future();
  promise->start();
  pool.start([promise, work] {
    try {
      promise->addResult(work());
    } catch (...) {
      // An exception must not escape into the pool's thread; stored here, it is rethrown to the
      // coroutine that awaits.
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  return future;
}

}  // namespace

HashingPool::HashingPool(const PasswordHasher& hasher) : m_hasher(hasher), m_pool(std::make_unique<QThreadPool>()) {
  m_pool->setMaxThreadCount(kThreads);
}

// Jobs hold a bare pointer to the hasher, so none may still run once destruction completes.
HashingPool::~HashingPool() { m_pool->waitForDone(); }

async::Task<QString> HashingPool::hash(QString password) {
  const PasswordHasher* hasher = &m_hasher;
  QFuture<QString> future = runOn<QString>(*m_pool, [hasher, password] { return hasher->hash(password); });
  co_await future;
  co_return future.result();
}

async::Task<bool> HashingPool::verify(std::optional<QString> storedHash, QString password) {
  const PasswordHasher* hasher = &m_hasher;
  QFuture<bool> future = runOn<bool>(*m_pool, [hasher, storedHash, password] {
    if (!storedHash) {
      // Keeps an absent hash from answering noticeably faster than a wrong password.
      hasher->verifyNothing(password);
      return false;
    }
    return hasher->verify(*storedHash, password);
  });
  co_await future;
  co_return future.result();
}

}  // namespace qv::platform::auth
