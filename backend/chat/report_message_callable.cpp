/*
 * Takes one request to report a chat message and turns it into a stored report. The caller and the
 * request's fields are checked first, then whether the caller belongs to the thread, then whether
 * the message exists, and last the limit on reports. A step that fails throws, so the write at the
 * end is reached only when all of them passed.
 */
#include "backend/chat/report_message_callable.h"

#include "backend/chat/chat_documents.h"
#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/core/send_limits.h"
#include "core/records/record.h"
#include "features/chat/models/message.h"
#include "features/teams/models/report.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::chat {

namespace async = platform::async;
namespace docdb = platform::docdb;
using platform::functions::FunctionsException;

async::Task<QVariantMap> reportMessage(BackendServices& services, CallableRequest request) {
  const QString caller = requireSignedIn(request).uid;
  const qv::chat::MessageThread thread = requestThread(request.data);
  const QString messageId = requireDocumentId(request.data, QStringLiteral("messageId"));
  docdb::Database& trusted = services.database;
  async::Task<bool> checking = belongsToThread(trusted, thread, caller);
  if (!co_await checking)
    throw FunctionsException(QStringLiteral("permission-denied"), QStringLiteral("You are not part of this chat."));
  // Looked up under the thread the caller was just checked against, so belonging to one thread
  // does not open the messages of another.
  const docdb::DocumentReference message = trusted.collection(thread.messagesPath()).doc(messageId);
  async::Task<docdb::DocumentSnapshot> reading = message.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  if (!snapshot.exists())
    throw FunctionsException(QStringLiteral("not-found"), QStringLiteral("That message is gone."));
  const qv::chat::Message reported = core::fromData<qv::chat::Message>(snapshot.data(), snapshot.id());
  // Comes after the existence check, so a request for a message that is gone ends before it
  // reaches the limiter.
  send_limits::requireReport(services.limits, caller);

  // The reported person is the stored message's sender and the time comes from the backend's
  // clock; neither is taken from the request.
  const qv::teams::Report report{.reporterUid = caller,
                                 .kind = qv::teams::ReportKind::message,
                                 .teamId = thread.teamId(),
                                 .conversationId = thread.conversationId(),
                                 .messageId = messageId,
                                 .reportedUid = reported.senderUid,
                                 .createdAt = nowOf(services.clock)};
  const docdb::DocumentReference stored = trusted.collection(QString::fromLatin1(qv::teams::kReportsCollection)).doc();
  docdb::Map data = core::toData(report);
  const docdb::SetOptions whole;
  co_await stored.set(std::move(data), whole);
  co_return QVariantMap{};
}

}  // namespace qv::backend::chat
