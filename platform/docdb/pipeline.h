#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/async/task.h"
#include "platform/docdb/document_reference.h"

namespace qv::platform::docdb {

// An expression over one document: a field, a constant, an equality or a
// conditional. Evaluates to a value or to nothing (an absent field).
class Expr {
 public:
  static Expr field(const FieldPath& path);
  static Expr constant(Value value);
  static Expr equal(Expr left, Expr right);
  // `then` when the condition is true, else `otherwise`.
  static Expr conditional(Expr condition, Expr then, Expr otherwise);

  std::optional<Value> evaluate(const Map& data) const;

 private:
  struct Node;
  explicit Expr(std::shared_ptr<const Node> node) : m_node(std::move(node)) {}
  std::shared_ptr<const Node> m_node;
};

// A count under an alias: of every document, or of the documents where the
// expression gives a value other than null.
struct Aggregate {
  std::optional<Expr> expr;
  QString alias;

  static Aggregate countAll(QString alias) { return Aggregate{std::nullopt, std::move(alias)}; }
  static Aggregate count(Expr expr, QString alias) { return Aggregate{std::move(expr), std::move(alias)}; }
};

// Whole-word full-text search of the collection over the fields its text
// index covers (Database::declareSearchIndex). The query text is data:
// operators, quotes and SQL in it are just words.
struct SearchStage {
  QString query;
  int limit = 50;
};

struct PipelineResult {
  std::optional<DocumentReference> reference;  // none for an aggregate row
  Map data;
};

// A one-shot pipeline over a source collection: an optional search stage
// (first after the source), then an optional aggregate stage.
class Pipeline {
 public:
  explicit Pipeline(std::shared_ptr<Database> database);

  Pipeline collection(const QString& path) const;
  Pipeline search(SearchStage stage) const;
  Pipeline aggregate(std::vector<Aggregate> aggregates) const;
  async::Task<std::vector<PipelineResult>> execute() const;

 private:
  std::shared_ptr<Database> m_database;
  QString m_source;
  std::optional<SearchStage> m_search;
  std::optional<std::vector<Aggregate>> m_aggregates;
  bool m_searchAfterAggregate = false;
};

}  // namespace qv::platform::docdb
