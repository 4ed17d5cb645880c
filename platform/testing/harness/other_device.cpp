/*
 * Connects a second client to a remote harness's server, with accounts and a database that share
 * one channel. The channel in turn asks the accounts for an id token, so the constructor ties them
 * together before it signs in, and the destructor cuts that tie before the accounts go.
 */
#include "platform/testing/harness/other_device.h"

#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_identity_source.h"
#include "platform/auth/remote_accounts.h"
#include "platform/docdb/database.h"
#include "platform/docdb/remote_documents.h"
#include "platform/remote/websocket_channel.h"
#include "platform/testing/harness/feature_harness.h"

namespace qv::platform::testing {

namespace {

// Takes the pointer as a parameter, which the coroutine frame keeps, and answers nullopt while
// nobody is signed in.
async::Task<std::optional<QString>> idTokenOf(auth::Auth* auth) {
  if (!auth->currentUser()) co_return std::nullopt;
  const QString token = co_await auth->getIdToken();
  co_return token;
}

}  // namespace

OtherDevice::OtherDevice(FeatureHarness& harness, const QString& name)
    : m_channel(std::make_unique<remote::WebSocketChannel>(remote::ChannelOptions{.url = harness.serverUrl()})) {
  async::Clock& clock = harness.clock();
  auth::AuthOptions authOptions;
  authOptions.clock = &clock;
  authOptions.remote = std::make_shared<auth::RemoteAccounts>(*m_channel);
  m_auth = std::make_unique<auth::Auth>(authOptions);
  m_channel->setTokenSource([signedIn = m_auth.get()] { return idTokenOf(signedIn); });
  docdb::DatabaseOptions options;
  options.identity = std::make_shared<auth::AuthIdentitySource>(*m_auth);
  options.clock = &clock;
  options.remote = std::make_shared<docdb::RemoteDocuments>(*m_channel, clock);
  m_database = docdb::Database::open(options);
  async::waitFor(m_auth->signInWithEmailAndPassword(FeatureHarness::emailOf(name), FeatureHarness::password()));
}

OtherDevice::~OtherDevice() {
  // The source holds a raw pointer to m_auth, which is destroyed before m_channel.
  m_channel->setTokenSource({});
  m_database.reset();
}

}  // namespace qv::platform::testing
