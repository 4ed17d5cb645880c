/*
 * Builds a mailto link as text; mailtoUrl parses that same text, so both forms carry one encoding.
 */
#include "platform/device/mail_link.h"

#include <QStringList>

namespace qv::platform::device {

QString mailtoAddress(const QString& address, const QString& subject, const QString& body) {
  const auto encode = [](const QString& text, const QByteArray& keep = {}) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
  };
  QStringList query;
  if (!subject.isEmpty()) query.append("subject=" + encode(subject));
  if (!body.isEmpty()) query.append("body=" + encode(body));
  // The @ is exempt from encoding, as it would otherwise become %40.
  QString result = "mailto:" + encode(address, "@");
  if (!query.isEmpty()) result += "?" + query.join('&');
  return result;
}

QUrl mailtoUrl(const QString& address, const QString& subject, const QString& body) {
  // The text is plain ASCII by now, so toLatin1 loses nothing. Strict mode takes the percent signs
  // as they are instead of trying to repair them.
  return QUrl::fromEncoded(mailtoAddress(address, subject, body).toLatin1(), QUrl::StrictMode);
}

}  // namespace qv::platform::device
