/*
 * Keeps a lookup from invite code to invite, so that a typed code leads to its league without a
 * search. New invites are written together with their index entry in the caller's batch, and
 * removals are added to a batch in the same way. Looking up runs in the other direction: the text
 * is normalised, the index entry read, the invite it points to read, and the two compared before
 * anything is returned.
 */
#include "backend/leagues/invite_code_index.h"

#include <exception>

#include "backend/core/invite_codes.h"
#include "backend/leagues/league_errors.h"
#include "core/records/record.h"
#include "features/leagues/models/league_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

const QString kOrgIdKey = QString::fromLatin1(qv::leagues::kOrgInviteCodeOrgIdKey);
const QString kInviteIdKey = QString::fromLatin1(qv::leagues::kOrgInviteCodeInviteIdKey);

docdb::DocumentReference indexEntry(docdb::Database& trusted, const QString& code) {
  return trusted.collection(QString::fromLatin1(kOrgInviteCodesCollection)).doc(code);
}

docdb::CollectionReference invitesOf(docdb::Database& trusted, const QString& orgId) {
  return trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection))
      .doc(orgId)
      .collection(QString::fromLatin1(qv::leagues::kOrgPendingInvitesCollection));
}

// A missing key and a value that is not a string both give an empty text, so damaged index data
// does not throw here.
QString textAt(const docdb::Map& data, const QString& key) {
  const auto found = data.find(key);
  return found != data.end() && found->second.type() == docdb::ValueType::String ? found->second.toString() : QString();
}

}  // namespace

// Also used by findOrgInvite, which treats a document that does not read just like one that is
// gone.
std::optional<qv::leagues::OrgPendingInvite> readPendingInvite(const docdb::DocumentSnapshot& snapshot) {
  if (!snapshot.exists()) return std::nullopt;
  try {
    return core::fromData<qv::leagues::OrgPendingInvite>(snapshot.data(), snapshot.id());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void failUnknownInviteCode() {
  failLeague(QStringLiteral("not-found"), QStringLiteral("That code doesn't match an invite."));
}

std::optional<QString> normalisedOrgInviteCode(const QString& text) {
  const QString code = text.trimmed().toUpper();
  // Measured after trimming and capitals, because toUpper can change the length (ß becomes SS).
  if (code.size() != kInviteCodeLength) return std::nullopt;
  for (const QChar c : code) {
    // Characters beyond ASCII are refused before the lookup, since toLatin1 answers 0 for those
    // Latin-1 does not have.
    if (c.unicode() > 0x7f || !QByteArray(kInviteCodeAlphabet).contains(c.toLatin1())) return std::nullopt;
  }
  return code;
}

// Draws codes until one has no index entry. This only looks: the code becomes taken when a batch
// holding its entry commits.
async::Task<QString> freshOrgInviteCode(docdb::Database& trusted) {
  while (true) {
    const QString code = generateInviteCode();
    const docdb::DocumentReference entry = indexEntry(trusted, code);
    const docdb::DocumentSnapshot taken = co_await entry.get();
    if (!taken.exists()) co_return code;
  }
}

// Nothing is stored until the caller commits. Both writes belong in the same batch, or a code
// could point to no invite, or an invite have no way to be found.
docdb::DocumentReference addIndexedInvite(docdb::Database& trusted, docdb::WriteBatch& batch, const QString& orgId,
                                          const qv::leagues::OrgPendingInvite& invite) {
  // The new document's id is known before anything is written, which lets the index entry name it.
  const docdb::DocumentReference document = invitesOf(trusted, orgId).doc();
  batch.set(document, core::toData(invite));
  batch.set(indexEntry(trusted, invite.code), docdb::Map{{kOrgIdKey, orgId}, {kInviteIdKey, document.id()}});
  return document;
}

void dropInviteCode(docdb::Database& trusted, docdb::WriteBatch& batch, const QString& code) {
  batch.deleteDocument(indexEntry(trusted, code));
}

docdb::DocumentReference inviteCodeEntry(docdb::Database& trusted, const QString& code) {
  return indexEntry(trusted, code);
}

async::Task<std::optional<FoundOrgInvite>> findOrgInvite(docdb::Database& trusted, QString typedCode) {
  const std::optional<QString> code = normalisedOrgInviteCode(typedCode);
  if (!code) co_return std::nullopt;
  const docdb::DocumentReference entry = indexEntry(trusted, *code);
  const docdb::DocumentSnapshot indexed = co_await entry.get();
  if (!indexed.exists()) co_return std::nullopt;
  const QString orgId = textAt(indexed.data(), kOrgIdKey);
  const QString inviteId = textAt(indexed.data(), kInviteIdKey);
  std::optional<docdb::DocumentReference> invite;
  try {
    // Ids from a damaged entry may not form a document path; the exception that raises is answered
    // as no invite. The optional lets the reference be built inside the try and used after it.
    invite.emplace(invitesOf(trusted, orgId).doc(inviteId));
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
  const std::optional<qv::leagues::OrgPendingInvite> record = readPendingInvite(co_await invite->get());
  if (!record) co_return std::nullopt;
  // The invite has the last word over the index: an entry left behind for an invite that now
  // carries another code finds nothing.
  if (record->claimed || record->code != *code) co_return std::nullopt;
  co_return FoundOrgInvite{orgId, *invite, *record};
}

}  // namespace qv::backend::leagues
