#pragma once

#include <QString>
#include <QVariantMap>

#include "platform/async/task.h"

namespace qv::platform::functions {
class Functions;
}

namespace qv::leagues {

// The league callables: every league change that is not one of the direct
// writes of OrganizationRepository goes through here. Nothing is cached or
// retried; a refusal arrives as the callable's FunctionsException.
class OrganizationFunctionsRepository {
 public:
  explicit OrganizationFunctionsRepository(platform::functions::Functions& functions) : m_functions(&functions) {}

  // Calls the league callable `name` with `request` and hands back its
  // response map.
  platform::async::Task<QVariantMap> call(QString name, QVariantMap request) const;

  bool operator==(const OrganizationFunctionsRepository&) const = default;

 private:
  platform::functions::Functions* m_functions;
};

}  // namespace qv::leagues
