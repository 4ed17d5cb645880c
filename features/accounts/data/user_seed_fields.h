#pragma once

#include <QString>
#include <optional>

#include "platform/docdb/value.h"

namespace qv::platform::auth {
struct AuthUser;
}

namespace qv::accounts {

// The text trimmed of white space; none when absent or only white space.
std::optional<QString> nonEmptyTrimmed(const std::optional<QString>& text);

// A display name as stored: trimmed, at most 40 user-perceived characters
// (grapheme clusters, so an emoji never splits), trimmed again; none when
// nothing is left.
std::optional<QString> cleanDisplayName(const std::optional<QString>& text);

// What a sign-in adds to the user document: the auth user's name and photo
// only where the stored document has none (a stored name or photo is never
// overwritten), and the auth e-mail whenever there is one, so the stored
// e-mail follows the account. `stored` is the document's data, null when it
// does not exist.
platform::docdb::Map seedFieldsFromAuthUser(const platform::auth::AuthUser& user, const platform::docdb::Map* stored);

}  // namespace qv::accounts
