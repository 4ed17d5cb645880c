#pragma once

#include <functional>
#include <utility>

#include "platform/state/graph.h"

namespace qv::platform::state::detail {

// How a node computes its result: a provider's create function, or a
// family's, given the arguments of the member being built. One recipe is
// shared by every member, so a member costs no function of its own.
template <class R>
class Recipe {
 public:
  virtual ~Recipe() = default;
  virtual R run(Ref& ref, const ArgsBase* args) const = 0;
};

template <class R>
class PlainRecipe final : public Recipe<R> {
 public:
  explicit PlainRecipe(std::function<R(Ref&)> create) : m_create(std::move(create)) {}
  R run(Ref& ref, const ArgsBase*) const override { return m_create(ref); }

 private:
  std::function<R(Ref&)> m_create;
};

}  // namespace qv::platform::state::detail
