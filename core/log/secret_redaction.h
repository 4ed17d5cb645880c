#pragma once

#include <QString>

namespace qv::core {

// Invite codes travel as the `code` query parameter of join links; they are
// credentials, so every text that leaves memory (log files, crash reports)
// has their values replaced by "<redacted>".
QString redactSecrets(const QString& text);

}  // namespace qv::core
