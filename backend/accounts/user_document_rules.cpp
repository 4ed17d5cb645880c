#include "backend/accounts/user_document_rules.h"

#include <QSet>
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "backend/accounts/shared_membership.h"
#include "backend/core/text_limits.h"
#include "core/records/record.h"
#include "features/accounts/models/firestore_user.h"
#include "platform/async/clock.h"
#include "platform/docdb/rules.h"

namespace qv::backend::accounts {

namespace {

namespace docdb = platform::docdb;

const QSet<QString> kClientWritableKeys{
    "displayName",
    "email",
    "photoURL",
    "ageConfirmedAt",
    "termsVersion",
    "termsAcceptedAt",
    "notificationPreferences",
    "heightInches",
    "weightLbs",
    "handedness",
    "phoneNumber",
    "blockedUids",
};
const QStringList kServerTimeKeys{"ageConfirmedAt", "termsAcceptedAt"};
const QString kPushTokens = QStringLiteral("fcmTokens");
// The texts the profile screens keep to a length.
const std::vector<std::pair<QString, qsizetype>> kTextLimits{
    {QStringLiteral("displayName"), kMaxPersonNameLength},
    {QStringLiteral("phoneNumber"), kMaxPhoneLength},
    {QStringLiteral("email"), kMaxEmailLength},
};

// A server timestamp reaches the rule already resolved to the commit's time,
// read from the same clock a moment before; a value of a client's own passes
// only if it is that moment, so either way the stamp is the time of the write.
constexpr std::chrono::seconds kServerTimeTolerance{1};

bool isOwner(const docdb::AccessRequest& request) {
  return request.uid && *request.uid == request.params.value(QStringLiteral("uid"));
}

const docdb::Value* fieldOf(const docdb::Map* data, const QString& key) {
  if (!data) return nullptr;
  const auto found = data->find(key);
  return found == data->end() ? nullptr : &found->second;
}

bool sameField(const docdb::Value* a, const docdb::Value* b) { return a && b ? *a == *b : a == b; }

QSet<QString> changedKeys(const docdb::Map* before, const docdb::Map& after) {
  QSet<QString> keys;
  for (const auto& [key, value] : after) {
    if (!sameField(fieldOf(before, key), &value)) keys.insert(key);
  }
  if (before) {
    for (const auto& [key, value] : *before) {
      if (!after.contains(key)) keys.insert(key);
    }
  }
  return keys;
}

bool isServerTime(const docdb::Value* value, const platform::async::Clock& clock) {
  if (!value || value->type() != docdb::ValueType::Timestamp) return false;
  const auto now = clock.now();
  const docdb::Timestamp written = value->toTimestamp();
  return written >= docdb::Timestamp::fromTimePoint(now - kServerTimeTolerance) &&
         written <= docdb::Timestamp::fromTimePoint(now);
}

bool readsAsUser(const docdb::Map& data) {
  try {
    core::fromData<qv::accounts::FirestoreUser>(data);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A client only drops push tokens: one is listed through registerPushToken,
// which checks that the caller's own device registered it.
bool onlyDropsTokens(const docdb::Map* before, const docdb::Map& after) {
  const docdb::Value* now = fieldOf(&after, kPushTokens);
  if (!now) return true;
  const docdb::Value* was = fieldOf(before, kPushTokens);
  if (!now->asArray() || !was || !was->asArray()) return false;
  const docdb::Array& kept = *was->asArray();
  for (const docdb::Value& token : *now->asArray()) {
    if (std::find(kept.begin(), kept.end(), token) == kept.end()) return false;
  }
  return true;
}

// Judged on the texts the write changes, so a document stored before the
// limits still takes other writes.
bool textsFit(const QSet<QString>& changed, const docdb::Map& data) {
  for (const auto& [key, limit] : kTextLimits) {
    if (!changed.contains(key)) continue;
    const docdb::Value* text = fieldOf(&data, key);
    if (text && text->type() == docdb::ValueType::String && !fitsLength(text->toString(), limit)) return false;
  }
  return true;
}

// The owner's create or update: only client keys change (push tokens only
// leave), stamps only to the server's time, texts within the screens'
// limits, and the result still reads as a user document.
bool isOwnProfileWrite(const docdb::AccessRequest& request, const platform::async::Clock& clock) {
  if (!isOwner(request) || !request.incoming) return false;
  const QSet<QString> changed = changedKeys(request.stored, *request.incoming);
  for (const QString& key : changed) {
    if (key == kPushTokens ? !onlyDropsTokens(request.stored, *request.incoming) : !kClientWritableKeys.contains(key))
      return false;
  }
  if (!textsFit(changed, *request.incoming)) return false;
  for (const QString& key : kServerTimeKeys) {
    if (changed.contains(key) && !isServerTime(fieldOf(request.incoming, key), clock)) return false;
  }
  return readsAsUser(*request.incoming);
}

bool mayRead(const docdb::AccessRequest& request) {
  if (isOwner(request)) return true;
  return request.uid && request.stored && sharesTeamOrLeague(request, *request.uid, *request.stored);
}

}  // namespace

void addUserDocumentRules(docdb::Rules& rules, platform::async::Clock& clock) {
  const QString users = QStringLiteral("users/{uid}");
  rules.allow(users, {docdb::Access::Get}, mayRead);
  rules.allow(users, {docdb::Access::Create, docdb::Access::Update},
              [&clock](const docdb::AccessRequest& request) { return isOwnProfileWrite(request, clock); });
}

}  // namespace qv::backend::accounts
