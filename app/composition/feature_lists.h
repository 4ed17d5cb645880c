#pragma once

#include <vector>

#include "backend/core/server_install.h"
#include "core/composition/client_install.h"
#include "core/services/app_environment.h"

namespace qv::app {

// Every feature of the app, one line each: its server side (callables,
// access rules, indexes) and its client side (routes). Adding a feature is
// one line in each list; nothing else knows the features. The local
// environment's server list also answers its sign-in shortcuts.
std::vector<backend::ServerFeature> serverFeatures(core::AppEnvironment environment);
std::vector<core::ClientFeature> clientFeatures();

}  // namespace qv::app
