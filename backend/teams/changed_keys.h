#pragma once

#include <QSet>
#include <QString>

#include "platform/docdb/value.h"

namespace qv::backend::teams {

// The top-level keys a write adds, changes or removes: `before` is the stored
// document (null for a create), `after` the document as written.
QSet<QString> changedKeys(const platform::docdb::Map* before, const platform::docdb::Map& after);

}  // namespace qv::backend::teams
