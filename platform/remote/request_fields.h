#pragma once

#include <QCborMap>
#include <QString>

namespace qv::platform::remote {

// The text a request's body holds under key; throws RemoteError "malformed"
// when it holds anything else.
QString textField(const QCborMap& body, const char* key);

}  // namespace qv::platform::remote
