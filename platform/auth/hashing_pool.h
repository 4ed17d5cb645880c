#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/async/task.h"

class QThreadPool;

namespace qv::platform::auth {

class PasswordHasher;

// Password hashing on threads of its own: a hash takes a large part of a
// second and hundreds of megabytes, so a server works out at most two at a
// time, away from its event loop. The hasher must outlive the pool; the
// pool's destructor waits for the hashes under way.
class HashingPool {
 public:
  // Hashes run at once.
  static constexpr int kThreads = 2;

  explicit HashingPool(const PasswordHasher& hasher);
  ~HashingPool();
  HashingPool(const HashingPool&) = delete;
  HashingPool& operator=(const HashingPool&) = delete;

  async::Task<QString> hash(QString password);
  // No stored hash: spends what a verify costs and answers false.
  async::Task<bool> verify(std::optional<QString> storedHash, QString password);

 private:
  const PasswordHasher& m_hasher;
  std::unique_ptr<QThreadPool> m_pool;
};

}  // namespace qv::platform::auth
