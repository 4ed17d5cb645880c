#pragma once

#include <QString>
#include <stdexcept>

namespace qv::platform::router {

enum class RouterErrorCode {
  invalidRoutes,        // the route table is malformed
  unknownRouteName,     // a named location asked for a name no route has
  missingParameter,     // a named location lacks a path parameter's value
  unexpectedParameter,  // a named location got a parameter its path does not name
  notFound,             // no route matches the location
  noPage,               // the matching route has no page to show
  redirectLoop,         // more redirects in a row than the limit
  redirectFailed,       // a redirect function failed
};

class RouterError : public std::runtime_error {
 public:
  RouterError(RouterErrorCode code, const QString& message);
  RouterErrorCode code() const { return m_code; }
  QString message() const { return QString::fromStdString(what()); }

 private:
  RouterErrorCode m_code;
};

}  // namespace qv::platform::router
