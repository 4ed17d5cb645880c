/*
 * Turns each mail into an RFC 5322 text and stores it as its own file in a folder created by the
 * constructor. Headers are checked and encoded first, then the text is assembled, and the file
 * appears under its final name only once it is completely written. Failures are thrown, not
 * returned.
 */
#include "backend/mail/outbox.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QTimeZone>
#include <stdexcept>

#include "config/build_settings.h"
#include "platform/async/clock.h"
#include "platform/auth/secure_random.h"

namespace qv::backend::mail {

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QByteArray headerText(const QString& text, const char* header) {
  if (text.contains(u'\r') || text.contains(u'\n')) {
    throw std::invalid_argument(std::string("mail ") + header + " holds a line break");
  }
  const QByteArray utf8 = text.toUtf8();
  // The UTF-8 and Latin-1 bytes agree only for pure ASCII: "é" is C3 A9 in one and E9 in the
  // other. NUL is ASCII too, so it needs its own test to be encoded.
  if (utf8 == text.toLatin1() && !text.contains(QChar(0))) return utf8;
  return "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

}  // namespace

Outbox::Outbox(QString folder, platform::async::Clock& clock) : m_folder(std::move(folder)), m_clock(clock) {
  if (!QDir().mkpath(m_folder)) throw std::runtime_error("cannot create the outbox folder");
  // A folder needs the execute bit before its owner can open files in it.
  QFile::setPermissions(m_folder, kOwnerOnly | QFileDevice::ExeOwner);
}

QString Outbox::send(const Mail& mail) {
  const QByteArray to = headerText(mail.to, "recipient");
  const QByteArray subject = headerText(mail.subject, "subject");
  const QDateTime sentAt = QDateTime::fromMSecsSinceEpoch(
      std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.now().time_since_epoch()).count(),
      QTimeZone::utc());
  const QString id = platform::auth::randomText(12, QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789"));
  const QByteArray host = QByteArray(build::kSiteHost);

  QByteArray text;
  text += "From: Quorvale <noreply@" + host + ">\r\n";
  text += "To: " + to + "\r\n";
  text += "Subject: " + subject + "\r\n";
  text += "Date: " + sentAt.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
  text += "Message-ID: <" + id.toLatin1() + "@" + host + ">\r\n";
  text += "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
  // Existing CRLFs are reduced to LF first; otherwise "\r\n" would turn into "\r\r\n".
  text += mail.body.toUtf8().replace("\r\n", "\n").replace("\n", "\r\n");
  if (!text.endsWith("\r\n")) text += "\r\n";

  // Names sort by sending time; the random part keeps them apart.
  const QString path = QDir(m_folder).filePath(sentAt.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz-")) + id + ".eml");
  // QSaveFile writes to a temporary file and renames it on commit, so a reader never finds half a
  // mail.
  QSaveFile file(path);
  // The order matters: the permissions are narrowed before any text is written, and the commit
  // runs only if all of it was.
  if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly) || file.write(text) != text.size() ||
      !file.commit()) {
    throw std::runtime_error("cannot write to the outbox: " + file.errorString().toStdString());
  }
  return path;
}

}  // namespace qv::backend::mail
