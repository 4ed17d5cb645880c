#pragma once

#include <QString>
#include <vector>

#include "platform/docdb/pipeline.h"

namespace qv::teams {

// The count under `alias` in an aggregate's first row, cut to a whole
// number; 0 when there is no row or no number there.
int aggregateCount(const std::vector<platform::docdb::PipelineResult>& rows, const QString& alias);

}  // namespace qv::teams
