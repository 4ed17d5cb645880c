/*
 * Runs team role checks against a database holding one member, with ids that can and cannot name a
 * document. One helper turns a returned role, a service error or a stray exception into a single
 * string, so the expectations compare all three alike.
 */
#include "backend/core/membership_checks.h"

#include <gmock/gmock.h>

#include "platform/async/task.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend {
namespace {

using platform::async::waitFor;

QString outcome(platform::async::Task<QString> check) {
  try {
    return waitFor(std::move(check));
  } catch (const platform::functions::FunctionsException& error) {
    return error.code();
  } catch (const std::exception& error) {
    // The prefix keeps a stray exception from matching a role or an error code, and its text then
    // shows in the failed expectation.
    return QStringLiteral("escaped: ") + QString::fromUtf8(error.what());
  }
}

// Whatever id a caller sends, a role check answers "permission-denied" (or
// the role), never an internal failure from the database refusing the path.
TEST(MembershipChecksTest, ReservedOrMalformedIdsAreDeniedNotInternal) {
  auto trusted = platform::docdb::Database::open({})->trusted();
  waitFor(trusted->doc("teams/t1/members/u1").set({{"role", "coach"}}));
  // The stored member gets its role first, so the denials below come from the ids and not from a
  // check that refuses everyone.
  EXPECT_EQ(outcome(requireTeamRole(*trusted, "t1", "u1", kTeamStaffRoles)), "coach");
  const QString ids[] = {
      "__reserved__", "__name__", "", ".", "..", "a/b", QString(QChar(0xD800)), QString(1600, QLatin1Char('x'))};
  for (const QString& id : ids) {
    EXPECT_EQ(outcome(requireTeamRole(*trusted, id, "u1")), "permission-denied") << id.toStdString();
    EXPECT_EQ(outcome(requireTeamRole(*trusted, "t1", id)), "permission-denied") << id.toStdString();
  }
}

}  // namespace
}  // namespace qv::backend
