/*
 * Installs the example board feature on the backend: one callable that pins a note and the access
 * rules for notes and members. Creating and reading notes goes through the rules, which judge each
 * request by its uid, path parameters and incoming data. Pinning goes through the callable
 * instead, which checks ownership itself before it updates the note. Both sides rest on the member
 * document stored for a uid under the board.
 */
#include "backend/example/example_server.h"

#include "backend/core/backend.h"
#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "core/records/record_converter.h"
#include "features/example/models/board_records.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::example {

namespace {

namespace docdb = platform::docdb;
using qv::example::BoardMember;
using qv::example::BoardNote;
using qv::example::BoardRole;

// The request is taken by value so that the coroutine frame keeps it alive across the awaits.
platform::async::Task<QVariantMap> pinBoardNote(docdb::Database& trusted, CallableRequest request) {
  const CallerIdentity& caller = requireSignedIn(request);
  const QString boardId = requireDocumentId(request.data, QStringLiteral("boardId"));
  const QString noteId = requireDocumentId(request.data, QStringLiteral("noteId"));

  const auto memberRef = trusted.doc(qv::example::boardMemberPath(boardId, caller.uid))
                             .withConverter(core::records::converter<BoardMember>());
  const std::optional<BoardMember> member = (co_await memberRef.get()).data();
  // A caller with no member document gets the same refusal as a member who is not the owner.
  if (!member || member->role != BoardRole::owner) {
    throw platform::functions::FunctionsException(QStringLiteral("permission-denied"),
                                                  QStringLiteral("Only the board's owner can pin notes."));
  }
  // The note is looked up after the ownership check, so a caller who may not pin does not learn
  // whether the note exists.
  const auto noteRef = trusted.collection(qv::example::boardNotesPath(boardId)).doc(noteId);
  if (!(co_await noteRef.get()).exists()) {
    throw platform::functions::FunctionsException(QStringLiteral("not-found"), QStringLiteral("That note is gone."));
  }
  docdb::FieldUpdates pin{{QStringLiteral("pinned"), true}};
  co_await noteRef.update(std::move(pin));
  co_return QVariantMap{};
}

// Membership is the existence of the caller's member document. The uid is tested first because the
// path is built by dereferencing it.
bool isBoardMember(const docdb::AccessRequest& request) {
  return request.uid && request.document(qv::example::boardMemberPath(request.params.value("boardId"), *request.uid));
}

// A member writes notes as themselves and never pins one directly.
// A malformed note is refused like any other write the rule does not allow.
bool isOwnUnpinnedNote(const docdb::AccessRequest& request) {
  // isBoardMember has already established that uid is set, which the dereference below relies on.
  if (!isBoardMember(request) || !request.incoming) return false;
  try {
    const BoardNote note = core::fromData<BoardNote>(*request.incoming);
    return note.authorUid == *request.uid && !note.pinned;
  } catch (const std::logic_error&) {
    return false;
  }
}

}  // namespace

void installExampleServer(ServerInstall& install) {
  docdb::Database& trusted = install.database;
  // The lambda holds a reference, so the database must outlive the registered callable.
  install.callables.registerCallable(QStringLiteral("pinBoardNote"), [&trusted](CallableRequest request) {
    return pinBoardNote(trusted, std::move(request));
  });

  install.rules.allow(QStringLiteral("boards/{boardId}/notes/{noteId}"), {docdb::Access::Get, docdb::Access::List},
                      isBoardMember);
  install.rules.allow(QStringLiteral("boards/{boardId}/notes/{noteId}"), {docdb::Access::Create}, isOwnUnpinnedNote);
  // An unset uid equals no path parameter, so a signed-out caller reads no member document.
  install.rules.allow(QStringLiteral("boards/{boardId}/members/{uid}"), {docdb::Access::Get},
                      [](const docdb::AccessRequest& request) { return request.uid == request.params.value("uid"); });
}

}  // namespace qv::backend::example
