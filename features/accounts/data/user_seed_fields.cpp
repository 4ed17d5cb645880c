/*
 * Builds the fields that an auth user contributes to a user document and cleans the texts on the
 * way. Name and photo just fill gaps in the stored document, while a non-blank e-mail is taken
 * regardless.
 */
#include "features/accounts/data/user_seed_fields.h"

#include <QTextBoundaryFinder>

#include "platform/auth/auth_user.h"

namespace qv::accounts {

namespace {

namespace docdb = platform::docdb;

constexpr int kMaxDisplayNameCharacters = 40;

std::optional<QString> storedText(const docdb::Map* stored, const QString& key) {
  if (!stored) return std::nullopt;
  const auto found = stored->find(key);
  // A value of another type counts as missing, so the seed may replace it.
  if (found == stored->end() || found->second.type() != docdb::ValueType::String) return std::nullopt;
  return found->second.toString();
}

// Counts graphemes, so an emoji made of several code units is one character and isn't cut in half.
QString firstCharacters(const QString& text, int count) {
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  int seen = 0;
  while (seen < count && graphemes.toNextBoundary() >= 0) ++seen;
  // A text that runs out of boundaries early is returned whole.
  return seen < count ? text : text.left(graphemes.position());
}

}  // namespace

std::optional<QString> nonEmptyTrimmed(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

std::optional<QString> cleanDisplayName(const std::optional<QString>& text) {
  const std::optional<QString> trimmed = nonEmptyTrimmed(text);
  if (!trimmed) return std::nullopt;
  // Trimmed again because the cut can end on a space: 39 letters, a space and another word leave
  // 40 characters with the space last.
  return nonEmptyTrimmed(firstCharacters(*trimmed, kMaxDisplayNameCharacters));
}

docdb::Map seedFieldsFromAuthUser(const platform::auth::AuthUser& user, const docdb::Map* stored) {
  const std::optional<QString> name = cleanDisplayName(user.displayName);
  const std::optional<QString> photo = nonEmptyTrimmed(user.photoURL);
  docdb::Map fields;
  // A blank stored name counts as missing.
  if (!nonEmptyTrimmed(storedText(stored, QStringLiteral("displayName"))) && name) {
    fields.emplace(QStringLiteral("displayName"), *name);
  }
  if (!nonEmptyTrimmed(storedText(stored, QStringLiteral("photoURL"))) && photo) {
    fields.emplace(QStringLiteral("photoURL"), *photo);
  }
  if (const std::optional<QString> email = nonEmptyTrimmed(user.email)) fields.emplace(QStringLiteral("email"), *email);
  return fields;
}

}  // namespace qv::accounts
