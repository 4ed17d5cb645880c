/*
 * Builds the what() text of the channel errors once, at construction, while the separate parts
 * stay readable through accessors.
 */
#include "platform/channels/channel_error.h"

namespace qv::platform::channels {

ChannelError::ChannelError(const QString& message) : std::runtime_error(message.toStdString()) {}

// The base is initialised before the members, so the text is formatted while code, message and
// details still hold their values. The three-argument arg() substitutes in one pass, so a "%2"
// inside code stays as it is.
PlatformError::PlatformError(QString code, QString message, Value details)
    : ChannelError(QStringLiteral("PlatformError(%1, %2, %3)").arg(code, message, details.toDebugString())),
      m_code(std::move(code)),
      m_message(std::move(message)),
      m_details(std::move(details)) {}

NotImplementedError::NotImplementedError(QString channel, QString method)
    : ChannelError(QStringLiteral("Method %1 is not implemented on channel %2").arg(method, channel)),
      m_channel(std::move(channel)),
      m_method(std::move(method)) {}

NotImplementedError::NotImplementedError(const MethodCall& call) : NotImplementedError(call.channel, call.method) {}

MissingPluginError::MissingPluginError(QString channel, QString method)
    : ChannelError(QStringLiteral("No implementation found for method %1 on channel %2: no handler is registered")
                       .arg(method, channel)),
      m_channel(std::move(channel)),
      m_method(std::move(method)) {}

}  // namespace qv::platform::channels
