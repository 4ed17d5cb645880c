#pragma once

#include <QString>
#include <QVariantMap>

#include "platform/state/providers.h"

namespace qv::leagues {

// The public copy of the league a share id names, as getPublicOrgView
// answers it; asked once per share id while watched. Needs no sign-in.
extern const platform::state::FutureProvider<QVariantMap>::Family<QString> publicOrgViewProvider;

}  // namespace qv::leagues
