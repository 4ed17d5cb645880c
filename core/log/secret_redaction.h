#pragma once

#include <QString>

namespace qv::core {

// Invite codes, reset and e-mail-change codes, ID and bearer tokens and
// passwords are credentials: every text that leaves memory (log files,
// crash reports, analytics) has them replaced by "<redacted>". The files
// get this from their one writer (platform::device::appendJsonLine); views
// that show entries call it too.
QString redactSecrets(const QString& text);

}  // namespace qv::core
