#pragma once

#include <QString>

namespace qv::platform::auth {

// A password the accounts accept, for tests that create one.
inline const QString kTestPassword = QStringLiteral("Correct-Horse-77");

}  // namespace qv::platform::auth
