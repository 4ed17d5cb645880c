#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace qv::accounts {

// The return target of the sign-in pages and of a password reset, kept only
// when it is an in-app location: not empty, starting with "/" but not "//",
// and without a backslash. Nothing is trimmed or repaired.
std::optional<QString> sanitizeResetRedirect(const std::optional<QString>& value);

// {redirect: the sanitised value} as query parameters, or none at all.
QList<std::pair<QString, QString>> redirectQueryFor(const std::optional<QString>& value);

}  // namespace qv::accounts
