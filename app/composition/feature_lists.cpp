#include "app/composition/feature_lists.h"

namespace qv::app {

std::vector<backend::ServerFeature> serverFeatures() { return {}; }

std::vector<core::ClientFeature> clientFeatures() { return {}; }

}  // namespace qv::app
