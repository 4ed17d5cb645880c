#pragma once

#include "platform/auth/auth.h"
#include "platform/docdb/rules.h"

namespace qv::platform::auth {

// The signed-in uid for the document database, following the auth state.
class AuthIdentitySource final : public docdb::IdentitySource {
 public:
  explicit AuthIdentitySource(Auth& auth);

  std::optional<QString> currentUid() const override { return m_uid; }
  void setChangeHandler(std::function<void()> handler) override { m_handler = std::move(handler); }

 private:
  std::optional<QString> m_uid;
  std::function<void()> m_handler;
  async::Subscription m_subscription;
};

}  // namespace qv::platform::auth
