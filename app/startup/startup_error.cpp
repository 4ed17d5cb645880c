/*
 * Builds the message from step and reason before both strings are moved into the members.
 */
#include "app/startup/startup_error.h"

namespace qv::app {

StartupError::StartupError(QString step, QString reason)
    : std::runtime_error(QStringLiteral("start-up step %1 failed: %2").arg(step, reason).toStdString()),
      m_step(std::move(step)),
      m_reason(std::move(reason)) {}

}  // namespace qv::app
