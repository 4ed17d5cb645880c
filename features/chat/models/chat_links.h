#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace qv::chat {

// The address a message's link opens: only a well-formed http or https
// address with a host; any other scheme or text opens nothing.
std::optional<QUrl> openableLink(const QString& address);

}  // namespace qv::chat
