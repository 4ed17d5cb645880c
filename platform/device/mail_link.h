#pragma once

#include <QString>
#include <QUrl>

namespace qv::platform::device {

// A mailto address to `address` whose query carries `subject` and then
// `body`, each left out when empty. Every character outside the unreserved
// set is percent-encoded (a blank as %20, a line break as %0A), so the mail
// client sees the texts exactly.
QString mailtoAddress(const QString& address, const QString& subject = {}, const QString& body = {});
QUrl mailtoUrl(const QString& address, const QString& subject = {}, const QString& body = {});

}  // namespace qv::platform::device
