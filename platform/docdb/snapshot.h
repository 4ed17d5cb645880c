#pragma once

#include <vector>

#include "platform/docdb/document.h"
#include "platform/docdb/document_reference.h"

namespace qv::platform::docdb {

// A document as read at one moment. A missing document is a snapshot that
// does not exist, not an error.
class DocumentSnapshot {
 public:
  DocumentSnapshot(DocumentReference reference, DocumentPtr document);

  const DocumentReference& reference() const { return m_reference; }
  QString id() const { return m_reference.id(); }
  bool exists() const { return static_cast<bool>(m_document); }
  // The document's fields; empty when it does not exist.
  const Map& data() const;
  // The value at a field path, or null when absent.
  const Value* get(const FieldPath& field) const;

  bool operator==(const DocumentSnapshot& other) const;

 private:
  DocumentReference m_reference;
  DocumentPtr m_document;
};

// The documents a query returned, in its order.
class QuerySnapshot {
 public:
  explicit QuerySnapshot(std::vector<DocumentSnapshot> docs) : m_docs(std::move(docs)) {}
  const std::vector<DocumentSnapshot>& docs() const { return m_docs; }
  size_t size() const { return m_docs.size(); }
  bool empty() const { return m_docs.empty(); }
  bool operator==(const QuerySnapshot& other) const = default;

 private:
  std::vector<DocumentSnapshot> m_docs;
};

}  // namespace qv::platform::docdb
