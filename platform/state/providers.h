#pragma once

// Declaring providers: the header declares each one, its source defines it.
//   extern const Provider<int> countProvider;                        // header
//   const Provider<int> countProvider("countProvider", [](Ref& ref) { return 1; });
//   extern const StreamProvider<Team>::Family<QString> teamProvider;  // header
//   const StreamProvider<Team>::Family<QString> teamProvider(
//       "teamProvider", [](Ref& ref, const QString& teamId) { return ...; });
//   const Provider<AppLogger*> loggerProvider("loggerProvider", create, Lifetime::keepAlive);
// Defining one builds its node and recipe types, so a definition in a header
// would compile them again in every source that includes it.
// A provider prints as its name, a family member as "name(arg)" or
// "name(a, b)".

#include <functional>
#include <memory>
#include <utility>

#include "platform/state/family_args.h"
#include "platform/state/graph.h"
#include "platform/state/provider_nodes.h"
#include "platform/state/recipe.h"

namespace qv::platform::state {

// A replacement given to a container when it is built.
using Override = detail::OverrideEntry;

namespace detail {

template <class R, class... Args>
class FamilyRecipe final : public Recipe<R> {
 public:
  using Create = std::function<R(Ref&, const Args&...)>;

  explicit FamilyRecipe(Create create) : m_create(std::move(create)) {}
  R run(Ref& ref, const ArgsBase* args) const override {
    return std::apply([&](const Args&... each) { return m_create(ref, each...); },
                      static_cast<const TupleArgs<Args...>*>(args)->values());
  }

 private:
  Create m_create;
};

template <class NodeT>
class RecipeDef final : public ProviderDef {
 public:
  using Result = typename NodeT::Result;

  RecipeDef(QString name, Lifetime lifetime, std::shared_ptr<const Recipe<Result>> recipe)
      : ProviderDef(std::move(name), lifetime), m_recipe(std::move(recipe)) {}

  std::unique_ptr<Node> createNode() const override { return std::make_unique<NodeT>(m_recipe); }

 private:
  std::shared_ptr<const Recipe<Result>> m_recipe;
};

template <class NodeT>
std::shared_ptr<const ProviderDef> plainDef(QString name, Lifetime lifetime, typename NodeT::Create create) {
  using Result = typename NodeT::Result;
  return std::make_shared<const RecipeDef<NodeT>>(std::move(name), lifetime,
                                                  std::make_shared<const PlainRecipe<Result>>(std::move(create)));
}

template <class NodeT, class... Args>
std::shared_ptr<const ProviderDef> familyDef(QString name, Lifetime lifetime,
                                             typename FamilyRecipe<typename NodeT::Result, Args...>::Create create) {
  using Recipe = FamilyRecipe<typename NodeT::Result, Args...>;
  return std::make_shared<const RecipeDef<NodeT>>(std::move(name), lifetime,
                                                  std::make_shared<const Recipe>(std::move(create)));
}

}  // namespace detail

// A plain provider or one member of a family: what watch, read and listen
// take. Copies share one identity.
template <class NodeT>
class ProviderHandle {
 public:
  using Value = typename NodeT::Value;

  explicit ProviderHandle(detail::ProviderKey key) : m_key(std::move(key)) {}

  const detail::ProviderKey& key() const { return m_key; }
  QString toString() const { return m_key.toString(); }
  static Value valueOf(detail::Node& node) { return static_cast<NodeT&>(node).value(); }

  Override overrideWith(typename NodeT::Create create) const {
    return {m_key, detail::plainDef<NodeT>(m_key.def->name(), Lifetime::autoDispose, std::move(create))};
  }
  template <class V>
  requires requires(V value) { NodeT::constant(std::move(value)); }
  Override overrideWithValue(V value) const { return overrideWith(NodeT::constant(std::move(value))); }
  // A notifier provider's controller, for calling its methods.
  auto notifier() const requires requires { typename NodeT::NotifierAccess; }
  { return typename NodeT::NotifierAccess(m_key); }
  // A future or stream provider's settled data, as a task.
  auto future() const requires requires { typename NodeT::Access; }
  { return typename NodeT::Access(m_key); }

 private:
  detail::ProviderKey m_key;
};

template <class NodeT, class... Args>
class ProviderFamily {
 public:
  using Create = typename detail::FamilyRecipe<typename NodeT::Result, Args...>::Create;

  ProviderFamily(QString name, Create create, Lifetime lifetime = Lifetime::autoDispose)
      : m_def(detail::familyDef<NodeT, Args...>(std::move(name), lifetime, std::move(create))) {}
  // For kinds with a default create (notifiers: construct the controller
  // from the arguments).
  explicit ProviderFamily(QString name, Lifetime lifetime = Lifetime::autoDispose) requires requires {
    NodeT::template defaultFamilyCreate<Args...>();
  } : ProviderFamily(std::move(name), NodeT::template defaultFamilyCreate<Args...>(), lifetime) {
  }

  ProviderHandle<NodeT> operator()(Args... args) const {
    return ProviderHandle<NodeT>({m_def, std::make_shared<const detail::TupleArgs<Args...>>(std::move(args)...)});
  }
  const QString& name() const { return m_def->name(); }

  // Replaces the create function of every member.
  Override overrideWith(Create create) const {
    return {{m_def, nullptr},
            detail::familyDef<NodeT, Args...>(m_def->name(), Lifetime::autoDispose, std::move(create))};
  }

 private:
  std::shared_ptr<const detail::ProviderDef> m_def;
};

template <class NodeT>
class ProviderKind : public ProviderHandle<NodeT> {
 public:
  // The type of a family of this kind taking Args.
  template <class... Args>
  using Family = ProviderFamily<NodeT, Args...>;

  ProviderKind(QString name, typename NodeT::Create create, Lifetime lifetime = Lifetime::autoDispose)
      : ProviderHandle<NodeT>({detail::plainDef<NodeT>(std::move(name), lifetime, std::move(create)), nullptr}) {}
  // For kinds with a default create (notifiers: construct the controller).
  explicit ProviderKind(QString name, Lifetime lifetime = Lifetime::autoDispose) requires requires {
    NodeT::defaultCreate();
  } : ProviderKind(std::move(name), NodeT::defaultCreate(), lifetime) {
  }

  template <class... Args>
  static ProviderFamily<NodeT, Args...> family(QString name, typename ProviderFamily<NodeT, Args...>::Create create,
                                               Lifetime lifetime = Lifetime::autoDispose) {
    return ProviderFamily<NodeT, Args...>(std::move(name), std::move(create), lifetime);
  }
  template <class... Args>
  requires requires { NodeT::template defaultFamilyCreate<Args...>(); }
  static ProviderFamily<NodeT, Args...> family(QString name, Lifetime lifetime = Lifetime::autoDispose) {
    return ProviderFamily<NodeT, Args...>(std::move(name), NodeT::template defaultFamilyCreate<Args...>(), lifetime);
  }
};

// Computed synchronously from what it watches.
template <class T>
using Provider = ProviderKind<detail::ValueNode<T>>;
// The asynchronous value of one computation; a rebuild replaces it.
template <class T>
using FutureProvider = ProviderKind<detail::FutureNode<T>>;
// Loading until the first event, then the latest event or error.
template <class T>
using StreamProvider = ProviderKind<detail::StreamNode<T>>;

}  // namespace qv::platform::state
