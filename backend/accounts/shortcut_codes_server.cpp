/*
 * Serves the stored invite codes of the shortcut accounts through one callable. Each call reads a
 * single document, filters it against the list of seed accounts and returns the result under
 * "codes".
 */
#include "backend/accounts/shortcut_codes_server.h"

#include <QStringList>
#include <QVariantMap>

#include "backend/core/backend.h"
#include "backend/core/local_backend.h"
#include "features/accounts/models/seed_accounts.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::accounts {

namespace {

namespace docdb = platform::docdb;

// Only the shortcut accounts' keys and only their text codes leave.
QVariantMap shortcutCodesFrom(const docdb::Map& stored) {
  // Walks the known accounts, not the stored fields, so a field with any other key is never
  // copied. An account without a text code gets no key at all, not an empty list.
  QVariantMap codes;
  for (const qv::accounts::SeedAccount& account : qv::accounts::seedAccounts()) {
    const auto field = stored.find(account.key);
    if (field == stored.end() || !field->second.asArray()) continue;
    QStringList keyCodes;
    for (const docdb::Value& code : *field->second.asArray()) {
      if (code.type() == docdb::ValueType::String) keyCodes.append(code.toString());
    }
    if (!keyCodes.isEmpty()) codes.insert(account.key, keyCodes);
  }
  return codes;
}

platform::async::Task<QVariantMap> shortcutInviteCodes(docdb::Database& database) {
  const docdb::DocumentSnapshot stored = co_await database.doc(QString::fromLatin1(kShortcutInviteCodesPath)).get();
  // Without a stored document the answer still has its "codes" key, holding an empty map.
  const QVariantMap codes = stored.exists() ? shortcutCodesFrom(stored.data()) : QVariantMap{};
  co_return QVariantMap{{QStringLiteral("codes"), codes}};
}

}  // namespace

void installShortcutCodesServer(ServerInstall& install) {
  docdb::Database& database = install.services.database;
  // The handler keeps a reference to the database, which must therefore outlive the registered
  // callable.
  install.callables.registerCallable(QStringLiteral("shortcutInviteCodes"),
                                     [&database](CallableRequest) { return shortcutInviteCodes(database); });
}

}  // namespace qv::backend::accounts
