#pragma once

#include <QString>

#include "platform/docdb/write_op.h"
#include "platform/testing/harness/feature_harness.h"

namespace qv::platform::testing {

// The moments new data arrives while the user is busy, for the tests of a
// screen that must keep what the user holds through a render
// (docs/architecture.md, 3a): pair it with an open sheet, a call held in
// flight (FeatureHarness::holdCalls) or a field holding typed text.

// A second session changes a document the screens watch: the fields are
// written past the rules and the loop settles, so every screen watching
// the document, or a query it is in, has rendered again on return.
void changeElsewhere(FeatureHarness& harness, const QString& path, docdb::FieldUpdates fields);

}  // namespace qv::platform::testing
