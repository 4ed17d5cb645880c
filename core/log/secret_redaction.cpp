/*
 * Forwards to the platform's redaction, so views and files share one set of rules.
 */
#include "core/log/secret_redaction.h"

#include "platform/device/secret_redaction.h"

namespace qv::core {

QString redactSecrets(const QString& text) { return platform::device::redactSecrets(text); }

}  // namespace qv::core
