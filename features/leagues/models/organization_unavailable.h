#pragma once

#include <QString>
#include <stdexcept>

namespace qv::leagues {

// What a league's stream delivers while organizations/{orgId} is missing;
// the stream keeps following the document and yields the league again once
// it is written.
class OrganizationUnavailableException : public std::runtime_error {
 public:
  explicit OrganizationUnavailableException(const QString& orgId);
  const QString& orgId() const { return m_orgId; }
  // "OrganizationUnavailableException(o1)"
  QString message() const { return QString::fromUtf8(what()); }

 private:
  QString m_orgId;
};

}  // namespace qv::leagues
