// The document database's write and query paths under arbitrary input:
// values (any type, any depth, strings with lone surrogates), field paths
// (up to hundreds of segments), ids, merges, updates, transforms, filters,
// orders, cursors, limits, search and raw stored bytes. A refusal with a
// documented code is an expected answer. These are faults:
// - "internal" from anything but decoding raw bytes (the engine never
//   writes what it cannot read back);
// - a written document that does not read back as written, or a collection
//   that stops being readable;
// - a signed-in caller's query or search whose answer changes when a
//   document it may not read is added (the query-leak oracle);
// - a crash, undefined behaviour or an escaping exception of another type.
#include <fuzzer/FuzzedDataProvider.h>

#include <QCoreApplication>
#include <cstdlib>
#include <memory>

#include "platform/async/clock.h"
#include "platform/docdb/encoding.h"
#include "platform/docdb/engine.h"
#include "platform/docdb/error.h"
#include "platform/docdb/query_matcher.h"
#include "platform/docdb/resource_path.h"
#include "platform/docdb/sqlite_store.h"
#include "platform/docdb/write_op.h"

namespace {

using namespace qv::platform::docdb;

[[noreturn]] void finding(const char* what) {
  fprintf(stderr, "docdb fuzz finding: %s\n", what);
  std::abort();
}

// Runs an operation; expected refusals pass, "internal" is a finding.
template <class F>
bool attempt(F&& operation) {
  try {
    operation();
    return true;
  } catch (const DocDbError& error) {
    if (error.code() == ErrorCode::Internal) {
      fprintf(stderr, "internal: %s\n", error.what());
      finding("an operation failed \"internal\"");
    }
    return false;
  }
}

class Input {
 public:
  Input(const uint8_t* data, size_t size) : m_in(data, size) {}

  bool more() { return m_in.remaining_bytes() > 0; }
  int pick(int last) { return m_in.ConsumeIntegralInRange<int>(0, last); }
  bool flag() { return m_in.ConsumeBool(); }

  QString text() {
    switch (pick(5)) {
      case 0: return QStringLiteral("a");
      case 1: return QStringLiteral("b");
      case 2: return QStringLiteral("__x__");
      case 3: return QStringLiteral("x.y");
      default: {
        // Raw UTF-16 units: surrogates alone or in pairs, anything.
        QString out;
        const int n = pick(6);
        for (int i = 0; i < n; ++i) out.append(QChar(char16_t(m_in.ConsumeIntegral<uint16_t>())));
        return out;
      }
    }
  }

  QString id() {
    static const char* const kIds[] = {"a", "b", "c", "d"};
    return pick(7) < 6 ? QString::fromLatin1(kIds[pick(3)]) : text();
  }

  Value value(int depth) {
    switch (pick(depth > 24 ? 6 : 9)) {
      case 0: return Value();
      case 1: return Value(flag());
      case 2: return Value(m_in.ConsumeIntegral<qint64>());
      case 3: return Value(m_in.ConsumeFloatingPoint<double>());
      case 4:
        return Value(Timestamp{m_in.ConsumeIntegralInRange<qint64>(-70'000'000'000, 260'000'000'000),
                               m_in.ConsumeIntegralInRange<qint32>(-1, 1'000'000'000)});
      case 5: return Value(text());
      case 6: return Value::bytes(QByteArray::fromStdString(m_in.ConsumeBytesAsString(pick(8))));
      case 7: {
        Array array;
        for (int n = pick(3); n > 0; --n) array.push_back(value(depth + 1));
        return Value(std::move(array));
      }
      case 8: return Value(map(depth + 1));
      default: return transform(depth);
    }
  }

  Value transform(int depth) {
    switch (pick(4)) {
      case 0: return FieldValue::serverTimestamp();
      case 1:
        return flag() ? FieldValue::increment(m_in.ConsumeIntegral<qint64>())
                      : FieldValue::increment(m_in.ConsumeFloatingPoint<double>());
      case 2: return FieldValue::arrayUnion({value(depth + 1)});
      case 3: return FieldValue::arrayRemove({value(depth + 1)});
      default: return FieldValue::deleteField();
    }
  }

  Map map(int depth) {
    Map out;
    for (int n = pick(3); n > 0; --n) out[text()] = value(depth + 1);
    return out;
  }

  // Segments as features build them, or very many: the nesting attack.
  std::optional<FieldPath> field() {
    QStringList segments;
    const int n = pick(9) == 0 ? pick(200) + 1 : pick(3) + 1;
    for (int i = 0; i < n; ++i) segments.append(pick(3) == 0 ? text() : QStringLiteral("f"));
    try {
      return FieldPath(segments);
    } catch (const DocDbError&) {
      return std::nullopt;
    }
  }

  FilterOp filterOp() { return static_cast<FilterOp>(pick(9)); }

 private:
  FuzzedDataProvider m_in;
};

struct World {
  World() : engine(std::make_unique<SqliteStore>(QStringLiteral(":memory:")), qv::platform::async::Clock::system()) {
    // Notes: listed by any signed-in caller, each visible to its owner only.
    engine.rules().allowList(
        "c/{doc}", [](const AccessRequest& r) { return r.uid.has_value(); },
        [](const AccessRequest& r) {
          const auto owner = r.stored->find(QStringLiteral("owner"));
          return owner != r.stored->end() && owner->second == Value(*r.uid);
        });
    engine.rules().allow("c/{doc}", {Access::Get}, [](const AccessRequest& r) { return r.uid.has_value(); });
  }
  Engine engine;
  const Caller trusted{true, std::nullopt};
  const Caller user{false, QStringLiteral("u1")};
};

QStringList pathsOf(const std::vector<DocumentPtr>& docs) {
  QStringList out;
  for (const DocumentPtr& doc : docs) out.append(doc->path);
  return out;
}

// A signed-in caller's answer (paths, or the refusal) before and after a
// hidden document joins the collection must be the same.
void checkNoLeak(World& world, const std::function<std::vector<DocumentPtr>()>& run, Input& in) {
  const auto answer = [&]() -> QStringList {
    try {
      return pathsOf(run());
    } catch (const DocDbError& error) {
      if (error.code() == ErrorCode::Internal) finding("a query failed \"internal\"");
      return {QStringLiteral("error:") + error.codeName()};
    }
  };
  const QStringList before = answer();
  Map hidden = in.map(1);
  hidden[QStringLiteral("owner")] = Value(QStringLiteral("u2"));
  hidden[QStringLiteral("text")] = Value(QStringLiteral("a b f"));
  const QString path = QStringLiteral("c/hidden");
  if (!attempt([&] { world.engine.commit({makeSetOp(path, hidden, {})}, world.trusted); })) return;
  const QStringList after = answer();
  attempt([&] { world.engine.commit({makeDeleteOp(path)}, world.trusted); });
  if (before != after) finding("a hidden document changed a signed-in caller's answer");
}

void checkReadable(World& world, const QString& path) {
  attempt([&] { world.engine.getDocument(path, world.trusted); });
  QuerySpec all;
  all.path = path.left(path.lastIndexOf(QLatin1Char('/')));
  attempt([&] { world.engine.runQuery(all, world.trusted); });
  if (!world.engine.damagedDocuments().empty()) finding("a written document does not read back");
}

QuerySpec query(Input& in) {
  QuerySpec shape;
  shape.path = QStringLiteral("c");
  for (int n = in.pick(2); n > 0; --n) {
    if (auto field = in.flag() ? std::optional<FieldPath>(FieldPath::documentId()) : in.field())
      shape.filters.push_back(Filter{*field, in.filterOp(), in.value(0)});
  }
  for (int n = in.pick(2); n > 0; --n) {
    if (auto field = in.field()) shape.orders.push_back(Order{*field, in.flag()});
  }
  if (in.flag()) shape.limit = in.pick(4) - 1;
  shape.limitToLast = in.flag();
  if (in.flag()) shape.start = Bound{{in.value(0)}, in.flag()};
  if (in.flag()) shape.end = Bound{{in.value(0)}, in.flag()};
  return shape;
}

void step(World& world, Input& in) {
  const QString path = QStringLiteral("c/") + in.id();
  switch (in.pick(9)) {
    case 0: {  // set
      Map data = in.map(0);
      const bool plain = !hasTransforms(data);
      Map copy = data;
      QString checked;
      bool written = false;
      try {
        checked = paths::documentPath(path);
      } catch (const DocDbError&) {
        return;
      }
      written = attempt([&] { world.engine.commit({makeSetOp(checked, std::move(data), {})}, world.trusted); });
      if (written && plain) {
        const DocumentPtr doc = world.engine.getDocument(checked, world.trusted);
        if (!doc || !(Value(doc->data) == Value(copy))) finding("a set did not read back as written");
      }
      if (written) checkReadable(world, checked);
      return;
    }
    case 1: {  // merge, whole or by mask
      SetOptions options = SetOptions::mergeAll();
      if (in.flag()) {
        if (auto field = in.field()) options = SetOptions::mergeOnly({*field});
      }
      Map data = in.map(0);
      if (attempt([&] { world.engine.commit({makeSetOp(paths::documentPath(path), data, options)}, world.trusted); }))
        checkReadable(world, path);
      return;
    }
    case 2: {  // update by field paths
      FieldUpdates updates;
      for (int n = in.pick(2) + 1; n > 0; --n) {
        if (auto field = in.field()) updates.emplace_back(*field, in.value(0));
      }
      if (updates.empty()) return;
      if (attempt([&] { world.engine.commit({makeUpdateOp(paths::documentPath(path), updates)}, world.trusted); }))
        checkReadable(world, path);
      return;
    }
    case 3:  // delete
      attempt([&] { world.engine.commit({makeDeleteOp(paths::documentPath(path))}, world.trusted); });
      return;
    case 4: {  // a note of the signed-in caller
      Map data = in.map(0);
      data[QStringLiteral("owner")] = Value(QStringLiteral("u1"));
      attempt([&] { world.engine.commit({makeSetOp(paths::documentPath(path), data, {})}, world.user); });
      return;
    }
    case 5: {  // a query, as the trusted backend and as the signed-in caller
      const QuerySpec shape = query(in);
      attempt([&] { world.engine.runQuery(shape, world.trusted); });
      checkNoLeak(
          world, [&] { return world.engine.runQuery(shape, world.user); }, in);
      return;
    }
    case 6: {  // search
      const QString words = in.text() + QLatin1Char(' ') + (in.flag() ? QStringLiteral("a") : in.text());
      const int limit = in.pick(4) - 1;
      attempt([&] { world.engine.search(QStringLiteral("c"), words, limit, world.trusted); });
      checkNoLeak(
          world, [&] { return world.engine.search(QStringLiteral("c"), words, limit, world.user); }, in);
      return;
    }
    case 7:  // indexes declared after data exists
      if (in.flag()) {
        if (auto field = in.field()) attempt([&] { world.engine.declareIndex(QStringLiteral("c"), *field); });
      } else {
        attempt([&] { world.engine.declareSearchIndex(QStringLiteral("c"), {FieldPath("text")}); });
      }
      return;
    case 8: {  // stored bytes cut short or mangled: "internal", nothing worse
      QByteArray bytes;
      try {
        bytes = encoding::encodeMap(in.map(0));  // a transform is refused, never stored
      } catch (const DocDbError&) {
        return;
      }
      bytes.truncate(in.pick(int(bytes.size())));
      if (!bytes.isEmpty() && in.flag()) bytes[in.pick(int(bytes.size()) - 1)] = char(in.pick(255));
      try {
        encoding::decodeMap(bytes);
      } catch (const DocDbError&) {
      }
      return;
    }
    default:  // get
      attempt([&] { world.engine.getDocument(paths::documentPath(path), world.user); });
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World world;
  world.engine.declareSearchIndex(QStringLiteral("c"), {FieldPath("text")});
  Input in(data, size);
  for (int steps = 0; in.more() && steps < 64; ++steps) step(world, in);
  return 0;
}
