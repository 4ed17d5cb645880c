#pragma once

#include <QString>
#include <memory>

namespace qv::platform::auth {
class Auth;
}
namespace qv::platform::docdb {
class Database;
}
namespace qv::platform::remote {
class WebSocketChannel;
}

namespace qv::platform::testing {

class FeatureHarness;

// Another device of a user the remote harness signed up: its own connection
// to the harness's server, its own accounts client and database session, on
// the harness's clock. Signs in as `name` when made.
class OtherDevice {
 public:
  OtherDevice(FeatureHarness& harness, const QString& name);
  ~OtherDevice();
  OtherDevice(const OtherDevice&) = delete;
  OtherDevice& operator=(const OtherDevice&) = delete;

  docdb::Database& database() const { return *m_database; }

 private:
  std::unique_ptr<remote::WebSocketChannel> m_channel;
  std::unique_ptr<auth::Auth> m_auth;
  std::shared_ptr<docdb::Database> m_database;
};

}  // namespace qv::platform::testing
