/*
 * Builds small expression trees and one-shot pipelines, and runs them. A builder call returns a
 * changed copy and leaves the pipeline it was called on as it was; nothing is read until execute.
 * That fetches the documents from the remote side if the database has one, otherwise from the
 * local engine, and then either counts them into a single row or returns one result per document.
 * Counting happens here in both cases.
 */
#include "platform/docdb/pipeline.h"

#include "platform/docdb/database.h"
#include "platform/docdb/engine.h"
#include "platform/docdb/remote_documents.h"
#include "platform/docdb/resource_path.h"

namespace qv::platform::docdb {

// The kind decides which members hold something: field for Field, constant for Constant, two args
// for Equal and three for Conditional (condition, then, otherwise). Nodes are const and shared, so
// copies of an Expr can use the same tree.
struct Expr::Node {
  enum class Kind { Field, Constant, Equal, Conditional } kind;
  std::optional<FieldPath> field;
  Value constant;
  std::vector<Expr> args;
};

Expr Expr::field(const FieldPath& path) {
  return Expr(std::make_shared<const Node>(Node{Node::Kind::Field, path, {}, {}}));
}

Expr Expr::constant(Value value) {
  return Expr(std::make_shared<const Node>(Node{Node::Kind::Constant, std::nullopt, std::move(value), {}}));
}

Expr Expr::equal(Expr left, Expr right) {
  return Expr(
      std::make_shared<const Node>(Node{Node::Kind::Equal, std::nullopt, {}, {std::move(left), std::move(right)}}));
}

Expr Expr::conditional(Expr condition, Expr then, Expr otherwise) {
  return Expr(std::make_shared<const Node>(
      Node{Node::Kind::Conditional, std::nullopt, {}, {std::move(condition), std::move(then), std::move(otherwise)}}));
}

std::optional<Value> Expr::evaluate(const Map& data) const {
  switch (m_node->kind) {
    case Node::Kind::Field: {
      const Value* v = lookupField(data, *m_node->field);
      return v ? std::optional<Value>(*v) : std::nullopt;
    }
    case Node::Kind::Constant: return m_node->constant;
    case Node::Kind::Equal: {
      const auto left = m_node->args[0].evaluate(data);
      const auto right = m_node->args[1].evaluate(data);
      // An absent side makes the result false, even when both sides are absent. The result is a
      // boolean in every case, never nothing.
      return Value(left && right && *left == *right);
    }
    case Node::Kind::Conditional: {
      const auto condition = m_node->args[0].evaluate(data);
      // An absent condition or one that isn't a boolean counts as false and leads to args[2]; the
      // branch not taken is not evaluated.
      const bool holds = condition && condition->type() == ValueType::Boolean && condition->toBool();
      return m_node->args[holds ? 1 : 2].evaluate(data);
    }
  }
  return std::nullopt;
}

Pipeline::Pipeline(std::shared_ptr<Database> database) : m_database(std::move(database)) {}

Pipeline Pipeline::collection(const QString& path) const {
  Pipeline next = *this;
  next.m_source = paths::collectionPath(path);
  return next;
}

Pipeline Pipeline::search(SearchStage stage) const {
  Pipeline next = *this;
  // The wrong order is only noted here and refused in execute, so building a pipeline does not
  // throw for it. A second search replaces the first.
  if (next.m_aggregates) next.m_searchAfterAggregate = true;
  next.m_search = std::move(stage);
  return next;
}

Pipeline Pipeline::aggregate(std::vector<Aggregate> aggregates) const {
  Pipeline next = *this;
  next.m_aggregates = std::move(aggregates);
  return next;
}

async::Task<std::vector<PipelineResult>> Pipeline::execute() const {
  // The coroutine works on its own copy, because the Pipeline it was called on is often a
  // temporary that may be gone when a co_await resumes. The copy also keeps the database alive.
  const Pipeline self = *this;
  if (self.m_source.isEmpty())
    throw DocDbError(ErrorCode::InvalidArgument, QStringLiteral("A pipeline needs a source collection"));
  if (self.m_searchAfterAggregate) {
    throw DocDbError(ErrorCode::InvalidArgument, QStringLiteral("The search stage must come first after the source"));
  }
  std::vector<DocumentPtr> docs;
  if (RemoteDocuments* remote = self.m_database->remote()) {
    const QString source = self.m_source;
    if (self.m_search) {
      const QString text = self.m_search->query;
      docs = co_await remote->search(source, text, self.m_search->limit);
    } else {
      docs = co_await remote->listCollection(source);
    }
  } else {
    Engine& engine = self.m_database->engine();
    const Caller caller = self.m_database->caller();
    docs = self.m_search ? engine.search(self.m_source, self.m_search->query, self.m_search->limit, caller)
                         : engine.listCollection(self.m_source, caller);
  }
  std::vector<PipelineResult> results;
  if (self.m_aggregates) {
    // There is one row even when no documents were found, with 0 for its counts.
    PipelineResult row;
    for (const Aggregate& aggregate : *self.m_aggregates) {
      qint64 count = 0;
      for (const DocumentPtr& doc : docs) {
        if (!aggregate.expr) {
          ++count;
          continue;
        }
        const auto value = aggregate.expr->evaluate(doc->data);
        // A value of false is not null and is counted. A bare equality would thus count every
        // document, so counting matches takes a conditional that gives null otherwise.
        if (value && !value->isNull()) ++count;
      }
      // If two aggregates share an alias, the later count replaces the earlier one.
      row.data[aggregate.alias] = count;
    }
    results.push_back(std::move(row));
    co_return results;
  }
  for (const DocumentPtr& doc : docs)
    results.push_back(PipelineResult{DocumentReference(self.m_database, doc->path), doc->data});
  co_return results;
}

}  // namespace qv::platform::docdb
