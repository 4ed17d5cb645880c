#pragma once

// The chat's tests stand on this: the accounts, teams and chat servers,
// two teams and five people with their user documents and push inboxes,
// the in-app log's warnings kept.

#include <gtest/gtest.h>

#include <QStringList>
#include <map>

#include "backend/accounts/accounts_server.h"
#include "backend/chat/chat_server.h"
#include "backend/teams/teams_server.h"
#include "core/log/app_logger.h"
#include "core/records/record.h"
#include "core/services/logger_provider.h"
#include "features/chat/models/message.h"
#include "features/chat/models/message_thread.h"
#include "features/teams/data/teams_fixture.h"
#include "platform/messaging/push_gateway.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/support/error_code.h"
#include "platform/testing/support/stream_recorder.h"

namespace qv::chat::testing {

namespace docdb = platform::docdb;

struct Inbox : platform::messaging::PushReceiver {
  QList<platform::messaging::PushMessage> received;
  void receive(const platform::messaging::PushMessage& message) override { received.append(message); }
};

class ChatFixture : public ::testing::Test {
 protected:
  // Otters (t1): ada (admin), bob (player), cy (captain). Herons (t2): ada
  // (admin), dee (player). eve is on no team. Everyone but ada is signed
  // out at the end; ada is signed in.
  // `more`: features a test needs beside the chat's (the polls of a team chat's strip).
  explicit ChatFixture(bool remote = false, std::vector<platform::state::Override> overrides = {},
                       std::vector<backend::ServerFeature> more = {})
      : harness({.serverFeatures = withChat(std::move(more)),
                 .overrides = withLogger(std::move(overrides)),
                 .remote = remote}) {
    for (const char* name : {"eve", "dee", "cy", "bob", "ada"}) uids[name] = harness.signIn(name);
    seed.team("t1", {{"name", "Otters"}});
    seed.team("t2", {{"name", "Herons"}});
    seed.member("t1", uids["ada"], "admin", {{"displayName", "Ada"}});
    seed.member("t1", uids["bob"], "player", {{"displayName", "Bob"}});
    seed.member("t1", uids["cy"], "captain", {{"displayName", "Cy"}});
    seed.member("t2", uids["ada"], "admin", {{"displayName", "Ada"}});
    seed.member("t2", uids["dee"], "player", {{"displayName", "Dee"}});
    user("ada", {"t1", "t2"});
    user("bob", {"t1"});
    user("cy", {"t1"});
    user("dee", {"t2"});
    user("eve", {});
  }
  ~ChatFixture() override {
    for (const auto& [name, inbox] : inboxes) platform::messaging::PushGateway::instance().detach(token(name));
  }

  static std::vector<backend::ServerFeature> withChat(std::vector<backend::ServerFeature> more) {
    more.insert(more.begin(), {&backend::accounts::installAccountsServer, &backend::teams::installTeamsServer,
                               &backend::chat::installChatServer});
    return more;
  }
  static std::vector<platform::state::Override> withLogger(std::vector<platform::state::Override> overrides) {
    overrides.push_back(core::inAppLoggerProvider.overrideWithValue(&core::AppLogger::instance()));
    return overrides;
  }
  void user(const QString& name, docdb::Array teamIds, docdb::Map extra = {}) {
    docdb::Map data{{"displayName", name.left(1).toUpper() + name.mid(1)},
                    {"teamIds", std::move(teamIds)},
                    {"fcmTokens", docdb::Array{token(name)}}};
    for (auto& [key, value] : extra) data.insert_or_assign(key, value);
    seed.user(uids[name], std::move(data));
    platform::messaging::PushGateway::instance().attach(token(name), &inboxes[name]);
  }
  static QString token(const QString& name) { return QStringLiteral("chat-token-") + name; }
  QString uid(const char* name) { return uids[QString::fromLatin1(name)]; }

  // A message by that person, sent `seconds` after the harness's start.
  Message messageBy(const char* name, const QString& text, int seconds = 0) {
    const QString sender = QString::fromLatin1(name);
    return Message{.senderUid = uids[sender],
                   .senderName = sender.left(1).toUpper() + sender.mid(1),
                   .text = text,
                   .createdAt = seed.now().addSeconds(seconds)};
  }
  // Posted through the client's session, as the signed-in user.
  QString post(const MessageThread& thread, const Message& message) {
    const auto added = harness.await(harness.database().collection(thread.messagesPath()).add(core::toData(message)));
    return added.id();
  }
  // Written past the rules, many at once (the keeper sees them as new).
  void seedMessages(const MessageThread& thread, const std::vector<Message>& messages) {
    docdb::WriteBatch batch = harness.trusted().batch();
    for (const Message& message : messages)
      batch.set(harness.trusted().collection(thread.messagesPath()).doc(), core::toData(message));
    harness.await(batch.commit());
  }
  QString writeCode(const QString& path, docdb::Map data) {
    return platform::testing::codeOf([&] { harness.await(harness.database().doc(path).set(std::move(data))); });
  }
  QString updateCode(const QString& path, docdb::FieldUpdates updates) {
    return platform::testing::codeOf([&] { harness.await(harness.database().doc(path).update(std::move(updates))); });
  }
  QStringList warnings() const {
    QStringList messages;
    for (const core::LogEntry& entry : log.values) {
      if (entry.level == core::LogLevel::warning) messages << entry.message;
    }
    return messages;
  }

  platform::testing::FeatureHarness harness;
  teams::testing::TeamSeeds seed{harness};
  std::map<QString, QString> uids;
  std::map<QString, Inbox> inboxes;
  platform::testing::Recorder<core::LogEntry> log{core::AppLogger::instance().entries()};
};

}  // namespace qv::chat::testing
