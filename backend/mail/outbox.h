#pragma once

#include <QString>

namespace qv::platform::async {
class Clock;
}

namespace qv::backend::mail {

struct Mail {
  QString to;
  QString subject;
  QString body;  // plain text
};

// Where the backend's mails go on this machine: a folder of the data folder
// with one RFC 5322 text file (.eml) per mail, readable by the owner only.
// Any mail program opens them; so does a text viewer.
class Outbox {
 public:
  Outbox(QString folder, platform::async::Clock& clock);

  const QString& folder() const { return m_folder; }
  // Writes the mail and returns its file's path. A recipient or subject with
  // a line break is refused (std::invalid_argument): it would forge headers.
  QString send(const Mail& mail);

 private:
  QString m_folder;
  platform::async::Clock& m_clock;
};

}  // namespace qv::backend::mail
