#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qv::backend::teams {

// The bytes of standard Base64 text (RFC 4648 section 4) in its one
// canonical spelling: the "+/" alphabet, a length that is a multiple of four,
// "=" padding only at the end, zero bits after the last byte, no blanks or
// line breaks. Anything else is none.
std::optional<QByteArray> decodeStrictBase64(const QString& text);

}  // namespace qv::backend::teams
