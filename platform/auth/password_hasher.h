#pragma once

#include <QString>

namespace qv::platform::auth {

// Argon2id hashes in libsodium's self-describing string form (salt and limits
// inside). The app uses moderate. Tests use minimal, libsodium's least limits
// (8 KiB, one pass): interactive's 64 MiB a hash made password hashing most
// of the tests' run time.
//
// A process that gives many accounts one password of its own choosing (the
// demo seed) names it `sharedPassword`: it is hashed once, at the same
// strength, and that one hash (its salt with it) is what each of those
// accounts stores; verifying that hash against that password answers without
// hashing again. Every other password and hash costs what it always did, and
// an account created elsewhere with the same password gets a salt of its own.
class PasswordHasher {
 public:
  enum class Strength { minimal, interactive, moderate };
  // In UTF-8. A longer password never matches (verify spends nothing on it);
  // new passwords are refused past it before they reach hash.
  static constexpr qsizetype kMaxPasswordBytes = 1024;

  explicit PasswordHasher(Strength strength, const QString& sharedPassword = {});

  QString hash(const QString& password) const;
  bool verify(const QString& storedHash, const QString& password) const;
  // Spends what a verify costs, against a hash nobody's password matches:
  // a sign-in with an unknown address then takes as long as a wrong password.
  void verifyNothing(const QString& password) const;

 private:
  unsigned long long m_opsLimit;
  size_t m_memLimit;
  QString m_dummyHash;
  QString m_sharedPassword;
  QString m_sharedHash;  // empty without a shared password
};

}  // namespace qv::platform::auth
