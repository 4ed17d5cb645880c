/*
 * Raises a payment request for a season: it checks each field sent, then the caller's role, the
 * season and the number of people billed, and only then writes. One batch stores the request with
 * a payment for each billed member, so neither exists without the other. A second batch sets the
 * unread marks and pushes follow it, so nobody is told of a request that failed to store. The
 * helpers refuse input by throwing, which ends the call before its first write.
 */
#include "backend/dues/create_payment_request_callable.h"

#include <QSet>
#include <limits>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/push_sender.h"
#include "backend/core/request_fields.h"
#include "backend/dues/dues_callers.h"
#include "backend/dues/dues_documents.h"
#include "core/formatting/money_format.h"
#include "core/records/record.h"
#include "features/dues/models/cents.h"
#include "features/dues/models/dues_paths.h"
#include "features/dues/models/payment.h"
#include "features/dues/models/payment_request.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::dues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using namespace qv::dues;
using platform::functions::FunctionsException;

constexpr int kMaxInstallments = 52;
constexpr qsizetype kMaxTitleLength = 80;
// A request and its payments are one batch.
constexpr size_t kMaxBilled = docdb::WriteBatch::kMaxWrites - 1;

// Outer spaces are trimmed before the length check, so they neither count toward the limit nor get
// stored. QString::size() counts UTF-16 units, so most emoji use up two of the 80.
QString requireTitle(const QVariantMap& data) {
  const QString title = requireString(data, QStringLiteral("title")).trimmed();
  if (title.size() > kMaxTitleLength)
    refuseArgument(QStringLiteral("title must be at most %1 characters.").arg(kMaxTitleLength));
  return title;
}

// `least` is inclusive: the request's own amount passes 1, so a request for 0 is refused, while an
// installment passes 0 and may be empty.
qint64 requireCents(const QVariantMap& data, const QString& field, qint64 least) {
  const qint64 cents = requireInt(data, field);
  if (cents < least) refuseArgument(QStringLiteral("%1 must be at least %2.").arg(field).arg(least));
  return cents;
}

// A missing field and an explicit null both mean no time, so a client may send either.
std::optional<core::DateTime> optionalMillis(const QVariantMap& data, const QString& field) {
  if (!data.contains(field) || data.value(field).isNull()) return std::nullopt;
  const qint64 millis = requireInt(data, field);
  // Years 1 to 9999, as stored times allow.
  if (millis < -62135596800000LL || millis > 253402300799999LL) refuseArgument(field + " is out of range.");
  // The range check above has to come first: it keeps the product near 2.5e17 at most, well inside
  // 64 bits. For example 1767603600000 ms becomes 1767603600000000 µs.
  return core::DateTime::fromMicrosecondsSinceEpoch(millis * 1000);
}

// An empty result means the request has no plan. A list that was sent must have at least two
// entries, so an empty list is refused rather than read as no plan.
QList<PaymentInstallment> requireInstallments(const QVariantMap& data, qint64 amountCents) {
  if (!data.contains(QStringLiteral("installments")) || data.value(QStringLiteral("installments")).isNull()) return {};
  const QVariantList sent = requireList(data, QStringLiteral("installments"));
  if (sent.size() < 2 || sent.size() > kMaxInstallments)
    refuseArgument(QStringLiteral("installments must hold 2 to %1 payments.").arg(kMaxInstallments));
  QList<PaymentInstallment> installments;
  qint64 total = 0;
  for (const QVariant& item : sent) {
    // Checked before toMap(), which turns a value of another type into an empty map and would hide
    // what is wrong with it.
    if (item.typeId() != QMetaType::QVariantMap) refuseArgument(QStringLiteral("Each installment must be a map."));
    const QVariantMap fields = item.toMap();
    const qint64 amount = requireCents(fields, QStringLiteral("amountCents"), 0);
    // No amount is negative here, so the sum only grows, and an overflow is caught at the entry
    // that causes it instead of wrapping round to a total that might match.
    const std::optional<qint64> sum = checkedAddCents(total, amount);
    if (!sum) refuseArgument(QStringLiteral("The installments add up to too much."));
    total = *sum;
    installments << PaymentInstallment{.amountCents = amount,
                                       .dueDate = optionalMillis(fields, QStringLiteral("dueDate"))};
  }
  // The plan must split the amount exactly: 1000 and 3000 pass for 4000, while 1000 and 1000 are
  // refused.
  if (total != amountCents) refuseArgument(QStringLiteral("The installments must add up to amountCents."));
  return installments;
}

// The season's roster players who are members, else every member.
async::Task<QStringList> billedUids(docdb::Database& trusted, QString teamId, QString seasonId) {
  async::Task<std::vector<qv::teams::TeamMember>> readingMembers = readMembers(trusted, teamId);
  const std::vector<qv::teams::TeamMember> members = co_await readingMembers;
  QStringList everyone;
  for (const qv::teams::TeamMember& member : members) everyone << member.uid;
  const docdb::CollectionReference roster =
      seasonDocument(trusted, teamId, seasonId).collection(QString::fromLatin1(qv::teams::kRosterEntriesCollection));
  async::Task<docdb::QuerySnapshot> readingRoster = roster.get();
  const docdb::QuerySnapshot entries = co_await readingRoster;
  // Roster entries are matched against current members, so an entry left behind by someone no
  // longer on the team bills nobody.
  const QSet<QString> memberUids(everyone.begin(), everyone.end());
  QStringList players;
  for (const docdb::DocumentSnapshot& doc : entries.docs()) {
    // The try sits inside the loop so that one bad entry drops only itself and the rest of the
    // roster is still billed.
    try {
      const auto entry = core::fromData<qv::teams::RosterEntry>(doc.data());
      // The duplicate test matters because the result's size becomes totalCount and scales
      // billedCents, while payments are keyed by uid: a uid listed twice would count twice but
      // store one payment.
      if (!entry.managerOnly && memberUids.contains(entry.uid) && !players.contains(entry.uid)) players << entry.uid;
    } catch (const std::exception&) {
      // An entry that does not read puts nobody on the request.
    }
  }
  // The fallback covers more than an empty roster: if every entry is manager-only, unreadable or
  // for a non-member, all members are billed, managers included.
  co_return players.isEmpty() ? everyone : players;
}

// The strings and the list are taken by value so that the coroutine keeps its own copies across
// each suspension; `services` is a reference and must outlive the task. Pushes go out one after
// another, and the caller gets none even when billed.
async::Task<> announce(BackendServices& services, QString teamId, QStringList uids, QString callerUid, QString text) {
  for (const QString& uid : uids) {
    if (uid == callerUid) continue;
    platform::messaging::PushMessage message;
    message.notification = platform::messaging::PushNotification{QStringLiteral("New payment request"), text};
    message.data = {{QStringLiteral("type"), QStringLiteral("payment_request")}, {QStringLiteral("teamId"), teamId}};
    async::Task<int> sending = services.push.sendToUser(uid, message);
    co_await sending;
  }
}

}  // namespace

async::Task<QVariantMap> createPaymentRequest(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  const QString seasonId = requireDocumentId(request.data, QStringLiteral("seasonId"));
  const QString title = requireTitle(request.data);
  const qint64 amountCents = requireCents(request.data, QStringLiteral("amountCents"), 1);
  // Needs amountCents already checked, since the plan is compared with it.
  const QList<PaymentInstallment> installments = requireInstallments(request.data, amountCents);
  const std::optional<core::DateTime> dueDate = optionalMillis(request.data, QStringLiteral("dueDate"));
  const QString categoryName = requireString(request.data, QStringLiteral("category"));
  const std::optional<PaymentRequestCategory> category = core::enumFromName<PaymentRequestCategory>(categoryName);
  if (!category) refuseArgument(QStringLiteral("category must be one of: league, team."));
  const bool remindBeforeDue = requireBool(request.data, QStringLiteral("remindBeforeDue"));

  docdb::Database& trusted = services.database;
  // The role is checked before the season is read, so someone who is not a manager gets
  // "permission-denied" whether or not the season exists.
  async::Task<qv::teams::TeamMember> checking = requireManager(trusted, teamId, caller.uid);
  co_await checking;
  const docdb::DocumentReference season = seasonDocument(trusted, teamId, seasonId);
  async::Task<docdb::DocumentSnapshot> readingSeason = season.get();
  const docdb::DocumentSnapshot seasonSnapshot = co_await readingSeason;
  if (!seasonSnapshot.exists())
    throw FunctionsException(QStringLiteral("not-found"), QStringLiteral("That season no longer exists."));
  async::Task<QStringList> billing = billedUids(trusted, teamId, seasonId);
  const QStringList billed = co_await billing;
  // The request takes one write of the batch and each payment another, hence the limit of one less
  // than kMaxWrites. The unread marks, one per billed member, then fit in a batch as well.
  if (static_cast<size_t>(billed.size()) > kMaxBilled)
    throw FunctionsException(QStringLiteral("failed-precondition"),
                             QStringLiteral("This team is too large to bill at once."));
  // With 4000 cents and three billed members this gives 12000. The largest 64-bit value is treated
  // as a total that did not fit, as with 4611686018427387904 cents for three.
  const qint64 billedCents = scaleCents(amountCents, billed.size(), 1);
  if (billedCents == std::numeric_limits<qint64>::max())
    refuseArgument(QStringLiteral("amountCents is too large for this team."));

  const core::DateTime now = nowOf(services.clock);
  // The counters start out matching the payments written in the same batch: totalCount of them,
  // none paid and nothing collected.
  const PaymentRequest record{.title = title,
                              .amountCents = amountCents,
                              .dueDate = dueDate,
                              .createdBy = caller.uid,
                              .createdAt = now,
                              .category = *category,
                              .paidCount = 0,
                              .totalCount = billed.size(),
                              .collectedCents = 0,
                              .billedCents = billedCents,
                              .installments = installments};
  docdb::Map requestData = core::toData(record);
  // Added to the map by hand because the record built above does not carry this setting.
  requestData.insert_or_assign(QStringLiteral("remindBeforeDue"), remindBeforeDue);
  const docdb::DocumentReference requestRef = requestsCollection(trusted, teamId, seasonId).doc();
  docdb::WriteBatch batch = trusted.batch();
  batch.set(requestRef, std::move(requestData));
  for (const QString& uid : billed) {
    // Each member owes the full amount, not a share of it. The amount is stored on the payment
    // itself, so it can differ later from the request's.
    const Payment payment{.uid = uid, .markedBy = caller.uid, .amountDueCents = amountCents, .paidCents = 0};
    batch.set(requestRef.collection(QString::fromLatin1(kPaymentsCollection)).doc(uid), core::toData(payment));
  }
  async::Task<> committing = batch.commit();
  co_await committing;

  docdb::WriteBatch marks = trusted.batch();
  for (const QString& uid : billed) {
    docdb::Map unread{{QString::fromLatin1(qv::teams::kPaymentsArea), true}};
    // Merging keeps whatever other areas the member's unread document already marks; a plain set
    // would replace them.
    marks.set(unreadDocument(trusted, teamId, uid), std::move(unread), docdb::SetOptions::mergeAll());
  }
  async::Task<> marking = marks.commit();
  co_await marking;
  const QString text = title + QStringLiteral(" · ") + core::formatCents(amountCents);
  async::Task<> announcing = announce(services, teamId, billed, caller.uid, text);
  co_await announcing;
  co_return QVariantMap{{QStringLiteral("requestId"), requestRef.id()}};
}

}  // namespace qv::backend::dues
