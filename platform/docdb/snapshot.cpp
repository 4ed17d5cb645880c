/*
 * Answers reads and comparisons from a held document pointer, where null means the document is
 * missing.
 */
#include "platform/docdb/snapshot.h"

namespace qv::platform::docdb {

DocumentSnapshot::DocumentSnapshot(DocumentReference reference, DocumentPtr document)
    : m_reference(std::move(reference)), m_document(std::move(document)) {}

// The empty map is static because the returned reference must outlive the call.
const Map& DocumentSnapshot::data() const {
  static const Map kEmpty;
  return m_document ? m_document->data : kEmpty;
}

const Value* DocumentSnapshot::get(const FieldPath& field) const {
  return m_document ? lookupField(m_document->data, field) : nullptr;
}

bool DocumentSnapshot::operator==(const DocumentSnapshot& other) const {
  if (!(m_reference == other.m_reference) || exists() != other.exists()) return false;
  // Two missing documents are equal here; the same pointer spares comparing the fields.
  return !exists() || m_document == other.m_document || m_document->data == other.m_document->data;
}

}  // namespace qv::platform::docdb
