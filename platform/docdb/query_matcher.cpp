/*
 * Decides which documents belong to a query's result and in what order. The constructor refuses
 * malformed specs and completes the orders in m_orders, which then always include the document
 * name, so that no two different paths tie. A document is tested with inSource for its collection
 * and with matches for its fields; before sorts the matches, and collect cuts out the part between
 * the cursors and within the limit. Sorting and cursors both read m_orders, so a change to how it
 * is built moves both together.
 */
#include "platform/docdb/query_matcher.h"

#include <algorithm>

#include "platform/docdb/invalid_argument.h"
#include "platform/docdb/resource_path.h"

namespace qv::platform::docdb {
namespace {

// These operators add an implied order on their field. NotEqual and NotIn count too, so a query
// with n != 1 is sorted by n.
bool isInequality(FilterOp op) {
  return op == FilterOp::Less || op == FilterOp::LessOrEqual || op == FilterOp::Greater ||
         op == FilterOp::GreaterOrEqual || op == FilterOp::NotEqual || op == FilterOp::NotIn;
}

bool takesList(FilterOp op) { return op == FilterOp::In || op == FilterOp::NotIn || op == FilterOp::ArrayContainsAny; }

bool contains(const Array& list, const Value& value) {
  return std::any_of(list.begin(), list.end(), [&](const Value& element) { return element == value; });
}

// The document name as a filter or cursor value compares with: its id, or
// its whole path when the given value is a path.
int compareName(const Document& doc, const Value& value) {
  // A value that is not text never equals a name. Its type rank alone puts it wholly before or
  // after all names.
  if (value.type() != ValueType::String) return typeRank(value) > typeRank(Value(QString())) ? -1 : 1;
  const QString& given = value.toString();
  // For teams/t1/members/u1, the value "u1" is compared with the last segment, and
  // "teams/t1/members/u1" with the whole path.
  if (given.contains(QLatin1Char('/'))) return paths::compare(doc.path, given);
  return compareStrings(paths::lastSegment(doc.path), given);
}

// These two overloads let collect walk a set of entries and a plain vector with the same code.
const DocumentPtr& documentOf(const DocumentPtr& doc) { return doc; }
const DocumentPtr& documentOf(const QueryMatcher::Entry& entry) { return entry.doc; }

}  // namespace

QueryMatcher::QueryMatcher(QuerySpec shape) : m_spec(std::move(shape)) {
  for (const Filter& f : m_spec.filters) {
    // passes() reads the value of these operators with toArray(), so anything else has to stop
    // here.
    if (takesList(f.op) && f.value.type() != ValueType::Array)
      refuseInvalidArgument("This filter needs a list of values");
    if (holdsTransform(f.value)) refuseInvalidArgument("A field transform cannot be a filter value");
    if (!isWellFormedValue(f.value)) refuseInvalidArgument("A filter value is not well-formed text");
  }
  for (const auto* bound : {&m_spec.start, &m_spec.end}) {
    if (!*bound) continue;
    // Wrapped as one array value, all the cursor's values go through each check in a single call.
    const Value values((*bound)->values);
    if (holdsTransform(values)) refuseInvalidArgument("A field transform cannot be a cursor value");
    if (!isWellFormedValue(values)) refuseInvalidArgument("A cursor value is not well-formed text");
  }
  // Zero is allowed and gives an empty result. Negative values must not get through, because
  // collect uses -1 for no limit.
  if (m_spec.limit && *m_spec.limit < 0) refuseInvalidArgument("Limit may not be negative");
  // Looks at the explicit orders, before implied ones are added, so an inequality filter alone is
  // not enough.
  if (m_spec.limitToLast && m_spec.orders.empty()) refuseInvalidArgument("limitToLast needs an orderBy");

  // Completes the orders. With orderBy("s", Descending) and inequalities on n and b, the result is
  // s, b, n and then the name, all descending, since added orders take the direction of the last
  // explicit one.
  m_orders = m_spec.orders;
  std::vector<FieldPath> implied;
  for (const Filter& f : m_spec.filters) {
    if (!isInequality(f.op) || f.field.isDocumentId()) continue;
    const bool ordered =
        std::any_of(m_orders.begin(), m_orders.end(), [&](const Order& o) { return o.field == f.field; });
    const bool seen = std::find(implied.begin(), implied.end(), f.field) != implied.end();
    if (!ordered && !seen) implied.push_back(f.field);
  }
  // Sorting makes the effective orders independent of the sequence in which the filters were
  // added.
  std::sort(implied.begin(), implied.end(),
            [](const FieldPath& a, const FieldPath& b) { return compareStrings(a.toString(), b.toString()) < 0; });
  const bool lastDescending = !m_orders.empty() && m_orders.back().descending;
  for (const FieldPath& field : implied) m_orders.push_back(Order{field, lastDescending});
  const bool hasName =
      std::any_of(m_orders.begin(), m_orders.end(), [](const Order& o) { return o.field.isDocumentId(); });
  // From here on m_orders is never empty, which entry() and before() need when they take its
  // front.
  if (!hasName) m_orders.push_back(Order{FieldPath::documentId(), !m_orders.empty() && m_orders.back().descending});

  // Has to wait until the orders are complete: orderBy("n") allows two values, for n and the name.
  // compareToBound indexes m_orders by value position and relies on this check.
  for (const auto* bound : {&m_spec.start, &m_spec.end}) {
    if (*bound && (*bound)->values.size() > m_orders.size())
      refuseInvalidArgument("Cursor has more values than the query has orders");
  }
}

// A group query matches the collection id under any parent. Otherwise the document must lie
// directly in the collection, so teams/t1/members/u1 is not in teams.
bool QueryMatcher::inSource(const QString& documentPath) const {
  if (m_spec.group) return paths::collectionIdOfDocument(documentPath) == m_spec.path;
  return paths::parentOf(documentPath) == m_spec.path;
}

// The pointer leads into m_spec and is valid only as long as this matcher.
const Filter* QueryMatcher::equalityFilter() const {
  for (const Filter& f : m_spec.filters) {
    if (f.op == FilterOp::Equal && !f.field.isDocumentId()) return &f;
  }
  return nullptr;
}

bool QueryMatcher::passes(const Filter& f, const Document& doc) const {
  if (f.field.isDocumentId()) {
    switch (f.op) {
      case FilterOp::Equal: return compareName(doc, f.value) == 0;
      case FilterOp::NotEqual: return compareName(doc, f.value) != 0;
      case FilterOp::Less: return compareName(doc, f.value) < 0;
      case FilterOp::LessOrEqual: return compareName(doc, f.value) <= 0;
      case FilterOp::Greater: return compareName(doc, f.value) > 0;
      case FilterOp::GreaterOrEqual: return compareName(doc, f.value) >= 0;
      case FilterOp::In:
      case FilterOp::NotIn: {
        const Array& list = f.value.toArray();
        const bool found =
            std::any_of(list.begin(), list.end(), [&](const Value& v) { return compareName(doc, v) == 0; });
        return (f.op == FilterOp::In) == found;
      }
      case FilterOp::ArrayContains:
      case FilterOp::ArrayContainsAny: return false;
    }
  }
  // A missing field passes no filter, not even NotEqual or NotIn. Those two also pass over null,
  // while Equal and In can match it.
  const Value* v = lookupField(doc.data, f.field);
  if (!v) return false;
  // Range filters only match values of the filter value's type.
  auto ranged = [&](auto test) { return typeRank(*v) == typeRank(f.value) && test(compareValues(*v, f.value)); };
  switch (f.op) {
    case FilterOp::Equal: return *v == f.value;
    case FilterOp::NotEqual: return !v->isNull() && !(*v == f.value);
    case FilterOp::Less: return ranged([](int c) { return c < 0; });
    case FilterOp::LessOrEqual: return ranged([](int c) { return c <= 0; });
    case FilterOp::Greater: return ranged([](int c) { return c > 0; });
    case FilterOp::GreaterOrEqual: return ranged([](int c) { return c >= 0; });
    case FilterOp::ArrayContains: return v->asArray() && contains(*v->asArray(), f.value);
    case FilterOp::ArrayContainsAny: {
      if (!v->asArray()) return false;
      const Array& wanted = f.value.toArray();
      return std::any_of(wanted.begin(), wanted.end(), [&](const Value& w) { return contains(*v->asArray(), w); });
    }
    case FilterOp::In: return contains(f.value.toArray(), *v);
    case FilterOp::NotIn: return !v->isNull() && !contains(f.value.toArray(), *v);
  }
  return false;
}

bool QueryMatcher::matches(const Document& doc) const {
  for (const Order& o : m_orders) {
    if (!o.field.isDocumentId() && !lookupField(doc.data, o.field)) return false;
  }
  return std::all_of(m_spec.filters.begin(), m_spec.filters.end(), [&](const Filter& f) { return passes(f, doc); });
}

// The first order that differs decides, each with its own direction.
bool QueryMatcher::before(const Document& a, const Document& b) const {
  for (const Order& o : m_orders) {
    int c;
    if (o.field.isDocumentId()) {
      c = paths::compare(a.path, b.path);
    } else {
      const Value* x = lookupField(a.data, o.field);
      const Value* y = lookupField(b.data, o.field);
      // A missing field sorts before a present one, so the comparison stays consistent even for
      // documents that matches() would leave out.
      c = (x && y) ? compareValues(*x, *y) : (x ? 1 : (y ? -1 : 0));
    }
    if (c != 0) return o.descending ? c > 0 : c < 0;
  }
  return false;
}

// The lead pointer refers to data inside the document, so it is valid only while the document held
// beside it lives. The lookup has to come before the move.
QueryMatcher::Entry QueryMatcher::entry(DocumentPtr doc) const {
  const Order& lead = m_orders.front();
  const Value* value = lead.field.isDocumentId() ? nullptr : lookupField(doc->data, lead.field);
  return Entry{std::move(doc), value};
}

// A shortcut that must agree with the full comparison. Equal or absent lead values fall through to
// it.
bool QueryMatcher::before(const Entry& a, const Entry& b) const {
  if (a.lead && b.lead) {
    const int c = compareValues(*a.lead, *b.lead);
    if (c != 0) return m_orders.front().descending ? c > 0 : c < 0;
  }
  return before(*a.doc, *b.doc);
}

// With limit 2 and a, b shown, a place after b changes nothing, while b itself or a place before
// it may. For limitToLast the far end is the front of the window.
bool QueryMatcher::reaches(const Entry& place, const std::vector<DocumentPtr>& shown) const {
  if (!m_spec.limit || shown.empty() || static_cast<qint64>(shown.size()) < *m_spec.limit) return true;
  if (m_spec.limitToLast) return !before(place, entry(shown.front()));
  return !before(entry(shown.back()), place);
}

// Negative means before the cursor in result order, also for descending orders, whose sign is
// flipped. A cursor may have fewer values than there are orders; documents equal on those given
// yield 0, so startAfter({1}) skips every document whose leading field is 1.
int QueryMatcher::compareToBound(const Document& doc, const Bound& bound) const {
  for (size_t i = 0; i < bound.values.size(); ++i) {
    const Order& o = m_orders[i];
    int c;
    if (o.field.isDocumentId()) {
      c = compareName(doc, bound.values[i]);
    } else {
      const Value* v = lookupField(doc.data, o.field);
      c = v ? compareValues(*v, bound.values[i]) : -1;
    }
    if (c != 0) return o.descending ? -c : c;
  }
  return 0;
}

bool QueryMatcher::afterStart(const Document& doc) const {
  if (!m_spec.start) return true;
  const int c = compareToBound(doc, *m_spec.start);
  return m_spec.start->inclusive ? c >= 0 : c > 0;
}

bool QueryMatcher::beforeEnd(const Document& doc) const {
  if (!m_spec.end) return true;
  const int c = compareToBound(doc, *m_spec.end);
  return m_spec.end->inclusive ? c <= 0 : c < 0;
}

template <class It>
std::vector<DocumentPtr> QueryMatcher::collect(It it, It end, bool reversed) const {
  // Walking forwards the start cursor is skipped to and the end cursor stops
  // the walk; walking backwards (limitToLast) the roles swap.
  std::vector<DocumentPtr> out;
  const qint64 limit = m_spec.limit.value_or(-1);
  // Room for a usual window at once: live queries build theirs on every change.
  if (limit > 0) out.reserve(size_t(std::min<qint64>(limit, 1024)));
  // The limit is tested before each step, so limit 0 reads nothing, and -1 never equals the size.
  for (; it != end && limit != static_cast<qint64>(out.size()); ++it) {
    const DocumentPtr& ptr = documentOf(*it);
    const Document& doc = *ptr;
    // Ending the walk at the far cursor is right only because the input is sorted: whatever
    // follows lies outside too.
    if (!(reversed ? beforeEnd(doc) : afterStart(doc))) continue;
    if (!(reversed ? afterStart(doc) : beforeEnd(doc))) break;
    out.push_back(ptr);
  }
  // Of a, g, b, c, the last two are collected as c, b and returned as b, c.
  if (reversed) std::reverse(out.begin(), out.end());
  return out;
}

std::vector<DocumentPtr> QueryMatcher::window(const OrderedSet& ordered) const {
  if (m_spec.limitToLast) return collect(ordered.rbegin(), ordered.rend(), true);
  return collect(ordered.begin(), ordered.end(), false);
}

// Sorts its own copy, so the caller's sequence stays as it was. Neither overload tests filters, so
// the documents must have passed matches() already.
std::vector<DocumentPtr> QueryMatcher::window(std::vector<DocumentPtr> matching) const {
  std::sort(matching.begin(), matching.end(),
            [this](const DocumentPtr& a, const DocumentPtr& b) { return before(*a, *b); });
  if (m_spec.limitToLast) return collect(matching.rbegin(), matching.rend(), true);
  return collect(matching.begin(), matching.end(), false);
}

}  // namespace qv::platform::docdb
