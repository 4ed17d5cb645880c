#pragma once

namespace qv::importing {

// What one row of an import preview will do: be submitted, wait for a fix,
// or (league teams) be added although its name exists, or be left out.
enum class ImportRowStatus { ready, needsFix, duplicate, skipped };

}  // namespace qv::importing
