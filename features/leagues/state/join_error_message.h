#pragma once

#include <QString>
#include <exception>

namespace qv::leagues {

// What a failed league join tells the user, by the callable's code.
QString joinErrorMessage(const std::exception_ptr& error);

}  // namespace qv::leagues
