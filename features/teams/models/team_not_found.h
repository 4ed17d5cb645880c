#pragma once

#include <QString>
#include <stdexcept>

namespace qv::teams {

// What a team's stream delivers while the team document is missing; the
// stream keeps following the document and yields the team again once it
// is written.
class TeamNotFoundException : public std::runtime_error {
 public:
  explicit TeamNotFoundException(const QString& teamId);
  const QString& teamId() const { return m_teamId; }
  // "Team t1 no longer exists."
  QString message() const { return QString::fromUtf8(what()); }

 private:
  QString m_teamId;
};

}  // namespace qv::teams
