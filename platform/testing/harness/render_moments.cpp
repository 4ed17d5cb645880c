/*
 * Updates a document through the harness's trusted session and waits for it, so a failed write
 * throws here in the test.
 */
#include "platform/testing/harness/render_moments.h"

#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"

namespace qv::platform::testing {

void changeElsewhere(FeatureHarness& harness, const QString& path, docdb::FieldUpdates fields) {
  const docdb::DocumentReference document = harness.trusted().doc(path);
  harness.await(document.update(std::move(fields)));
}

}  // namespace qv::platform::testing
