#pragma once

#include <QString>

#include "core/records/enum_names.h"

namespace qv::core {

// The environment a build is made for, fixed at build time.
QV_ENUM(AppEnvironment, local, dev, prod);

// The environment this build names (prod when it names none).
AppEnvironment buildEnvironment();
// "Quorvale" in prod; "Quorvale (dev)" and "Quorvale (local)" elsewhere.
QString appTitle(AppEnvironment environment);

}  // namespace qv::core
