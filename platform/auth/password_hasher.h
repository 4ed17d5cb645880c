#pragma once

#include <QString>

namespace qv::platform::auth {

// Argon2id hashes in libsodium's self-describing string form (salt and limits
// inside). The interactive strength is for tests; the app uses moderate.
class PasswordHasher {
 public:
  enum class Strength { interactive, moderate };

  explicit PasswordHasher(Strength strength);

  QString hash(const QString& password) const;
  bool verify(const QString& storedHash, const QString& password) const;

 private:
  unsigned long long m_opsLimit;
  size_t m_memLimit;
};

}  // namespace qv::platform::auth
