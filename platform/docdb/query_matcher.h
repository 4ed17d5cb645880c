#pragma once

#include <set>
#include <vector>

#include "platform/docdb/document.h"
#include "platform/docdb/query_spec.h"

namespace qv::platform::docdb {

// Evaluates one query over documents: which match, in which order, and which
// fall inside the cursors and the limit. Throws "invalid-argument" on
// construction for a query the database would refuse.
class QueryMatcher {
 public:
  explicit QueryMatcher(QuerySpec shape);

  const QuerySpec& shape() const { return m_spec; }
  // The effective orders: explicit, then implied by inequalities, then the name.
  const std::vector<Order>& orders() const { return m_orders; }
  // Whether a document of any collection belongs to the query's source.
  bool inSource(const QString& documentPath) const;
  // Filters pass and every ordered field exists.
  bool matches(const Document& doc) const;
  // Strict weak order of the results (the document name breaks ties).
  bool before(const Document& a, const Document& b) const;
  // An equality filter usable with the equality index, if any.
  const Filter* equalityFilter() const;

  // A matching document as the ordered set holds it, with the value of the
  // leading order looked up once (none when that order is the name): most
  // comparisons then look up no fields.
  struct Entry {
    DocumentPtr doc;
    const Value* lead = nullptr;
  };
  Entry entry(DocumentPtr doc) const;
  bool before(const Entry& a, const Entry& b) const;

  struct Less {
    const QueryMatcher* matcher;
    bool operator()(const Entry& a, const Entry& b) const { return matcher->before(a, b); }
  };
  using OrderedSet = std::set<Entry, Less>;
  OrderedSet makeSet() const { return OrderedSet(Less{this}); }

  // Whether a document entering or leaving this place of the ordered set
  // can change `shown`, the window built last: not when that window is full
  // and the place lies past its far end.
  bool reaches(const Entry& place, const std::vector<DocumentPtr>& shown) const;

  // The cursor and limit window over all matching documents in order.
  std::vector<DocumentPtr> window(const OrderedSet& ordered) const;
  std::vector<DocumentPtr> window(std::vector<DocumentPtr> matching) const;

 private:
  bool passes(const Filter& filter, const Document& doc) const;
  int compareToBound(const Document& doc, const Bound& bound) const;
  bool afterStart(const Document& doc) const;
  bool beforeEnd(const Document& doc) const;
  template <class It>
  std::vector<DocumentPtr> collect(It begin, It end, bool reversed) const;

  QuerySpec m_spec;
  std::vector<Order> m_orders;
};

}  // namespace qv::platform::docdb
