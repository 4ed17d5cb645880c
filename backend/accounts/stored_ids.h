#pragma once

#include <QString>
#include <QStringList>

#include "platform/docdb/value.h"

namespace qv::backend::accounts {

// The ids listed under `key` (a user's teamIds or orgIds) that can stand as
// one segment of a document path; anything else in the list is skipped, so
// stored data can never point a lookup elsewhere.
QStringList storedIds(const platform::docdb::Map& data, const QString& key);
// The text under `key` when it can stand as one segment of a document path
// (a team's orgId), else empty.
QString storedId(const platform::docdb::Map& data, const QString& key);

}  // namespace qv::backend::accounts
