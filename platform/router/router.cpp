/*
 * Turns navigation requests into stacks of page entries. A request runs as a task that matches the
 * location and follows redirects; apply then works out the new stack, and commit installs it,
 * informs the observers and emits the signals. Each request takes a new generation number, and a
 * task that finds a newer one after an await gives up, so the latest request wins. A pop skips the
 * task and commits directly. Stacks are changed as copies, and m_stack itself is assigned in
 * commit.
 */
#include "platform/router/router.h"

#include <QPointer>

#include "platform/router/router_error.h"

namespace qv::platform::router {
namespace {

// currentState returns a reference, so an empty stack needs a state that outlives the call.
const RouteState kNoState;

// Follows the current branch down through shells. A shell whose current branch is empty counts as
// the top itself, and an empty stack gives null.
const PageEntry* topPage(const std::vector<PageEntry>& stack) {
  if (stack.empty()) return nullptr;
  const PageEntry& top = stack.back();
  if (top.kind != PageEntry::Kind::shell) return &top;
  const auto& branch = top.branches[top.currentBranch];
  return branch.empty() ? &top : topPage(branch);
}

// The index of the outermost shell among the steps.
std::optional<size_t> shellStepOf(const RouteMatch& match) {
  for (size_t i = 0; i < match.steps.size(); ++i) {
    if (match.steps[i].route->isShell()) return i;
  }
  return std::nullopt;
}

}  // namespace

// m_table takes the routes out of m_config, so m_config must be declared before it, and
// m_config.routes is not to be read afterwards.
Router::Router(RouterConfig config, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_table(std::move(m_config.routes)) {}

Router::~Router() = default;

void Router::start() { go(m_config.initialLocation); }

void Router::go(const QString& location, std::any extra) { request({Action::go, location, std::move(extra)}); }

void Router::push(const QString& location, std::any extra) { request({Action::push, location, std::move(extra)}); }

void Router::replace(const QString& location, std::any extra) {
  request({Action::replace, location, std::move(extra)});
}

// A bad name or parameter throws from namedLocation here, before a navigation has started.
void Router::goNamed(const QString& name, const QMap<QString, QString>& pathParameters, const QueryParameters& query,
                     std::any extra) {
  go(namedLocation(name, pathParameters, query), std::move(extra));
}

void Router::pushNamed(const QString& name, const QMap<QString, QString>& pathParameters, const QueryParameters& query,
                       std::any extra) {
  push(namedLocation(name, pathParameters, query), std::move(extra));
}

QString Router::namedLocation(const QString& name, const QMap<QString, QString>& pathParameters,
                              const QueryParameters& query) const {
  return m_table.namedLocation(name, pathParameters, query);
}

void Router::addPageObserver(PageObserver observer) { m_observers.push_back(std::move(observer)); }

// The reference points into m_stack and goes stale with the next commit; keep a copy to use it
// longer.
const RouteState& Router::currentState() const {
  const PageEntry* top = topPage(m_stack);
  return top ? top->state : kNoState;
}

// The last page of a shell's branch cannot be popped by itself. With one page in the branch, a pop
// takes the whole shell, and that needs another entry beneath it.
bool Router::canPop() const {
  if (m_stack.empty()) return false;
  const PageEntry& top = m_stack.back();
  if (top.kind == PageEntry::Kind::shell && top.branches[top.currentBranch].size() > 1) return true;
  return m_stack.size() > 1;
}

bool Router::pop() {
  if (!canPop()) return false;
  std::vector<PageEntry> stack = m_stack;
  PageEntry& top = stack.back();
  if (top.kind == PageEntry::Kind::shell && top.branches[top.currentBranch].size() > 1) {
    top.branches[top.currentBranch].pop_back();
  } else {
    stack.pop_back();
  }
  // A pop settles at once; a navigation still under way would undo it.
  ++m_generation;
  // Without this, a later refresh would start the abandoned navigation again.
  m_pending.reset();
  commit(std::move(stack));
  return true;
}

// Acts on the topmost shell, even when other entries lie over it. Returns false when there is no
// shell or the index is out of range; true means that the navigation was requested, not that it
// has settled.
bool Router::goBranch(int index) {
  for (auto shell = m_stack.rbegin(); shell != m_stack.rend(); ++shell) {
    if (shell->kind != PageEntry::Kind::shell) continue;
    if (index < 0 || index >= int(shell->branches.size())) return false;
    const auto& branch = shell->branches[index];
    if (branch.empty()) {
      // The branch has no page yet, so its first route is opened with the shell's parameters:
      // "/teams/:teamId/roster" becomes "/teams/t1/roster" when teamId is "t1". fillPattern throws
      // if that route needs a parameter the shell's state lacks.
      const QString pattern = m_table.branchFullPath(shell->shellStep, index);
      request({Action::branch, fillPattern(pattern, shell->state.pathParameters), {}, index, shell->id});
    } else {
      // A branch with pages is asked for by its top page's location, so redirects get their say
      // before it shows.
      request({Action::branch, branch.back().state.location, branch.back().state.extra, index, shell->id});
    }
    return true;
  }
  return false;
}

void Router::refresh() {
  // A navigation under way is started over, since its redirects may have answered on outdated
  // grounds. Its old task is outdated by the new generation number.
  if (m_pending) {
    request(*m_pending);
    return;
  }
  if (m_stack.empty()) return;
  const RouteState& current = currentState();
  request({Action::refresh, current.location, current.extra});
}

void Router::request(Request request) {
  // Stored before the task starts, because the request is moved into it and because navigate
  // clears m_pending when it settles.
  m_pending = request;
  async::spawn(navigate(std::move(request), ++m_generation), QStringLiteral("navigation"));
}

async::Task<> Router::navigate(Request request, quint64 generation) {
  // The weak pointer lives in the coroutine and can be asked after the router is gone. It must be
  // tested before m_generation, which is a member of the router.
  const std::weak_ptr<bool> alive = m_alive;
  async::Task<std::optional<Resolution>> resolving = resolve(request.location, request.extra, generation);
  std::optional<Resolution> resolution = co_await resolving;
  if (alive.expired() || !resolution || generation != m_generation) co_return;
  // Cleared before apply, because observers and signal handlers run inside it. Clearing afterwards
  // would wipe out a request one of them had just made.
  m_pending.reset();
  apply(request, *resolution);
}

// Takes its arguments by value, since references could dangle across the awaits. Returns nullopt
// when the navigation is outdated or the router is gone; failures come back as a Resolution with
// an error set. Each round of the loop matches one location and asks its redirects.
async::Task<std::optional<Router::Resolution>> Router::resolve(QString location, std::any extra, quint64 generation) {
  const std::weak_ptr<bool> alive = m_alive;
  QStringList chain{location};
  while (true) {
    Resolution resolution{location, extra, m_table.match(Location::parse(location).path), std::nullopt, {}};
    const RouteMatch* match = resolution.match ? &*resolution.match : nullptr;
    std::optional<QString> target;
    try {
      // Copies keep the functions alive should the router go meanwhile.
      // Named states and tasks, not temporaries inside co_await: GCC 12
      // destroys those twice when the awaited task fails.
      if (const Redirect redirect = m_config.redirect) {
        // The router-wide redirect is asked first and sees the state of the matched leaf, or a
        // state without route details when nothing matched.
        const RouteState state = stateFor(location, match, match ? match->steps.size() - 1 : 0, extra);
        async::Task<std::optional<QString>> answer = redirect(state);
        target = co_await answer;
        if (alive.expired() || generation != m_generation) co_return std::nullopt;
      }
      // Route redirects are asked from the outermost route inwards, and the first that names a
      // target ends the round. A parent can therefore turn a navigation away before its children
      // are asked.
      for (size_t step = 0; match && !target && step < match->steps.size(); ++step) {
        const Redirect redirect = match->steps[step].route->redirect;
        if (!redirect) continue;
        const RouteState state = stateFor(location, match, step, extra);
        async::Task<std::optional<QString>> answer = redirect(state);
        target = co_await answer;
        if (alive.expired() || generation != m_generation) co_return std::nullopt;
      }
    } catch (const std::exception& error) {
      // A redirect that throws ends the navigation with an error instead of letting the page
      // through.
      resolution.error = RouterErrorCode::redirectFailed;
      resolution.errorMessage = QStringLiteral("The redirect for %1 failed: %2").arg(location, error.what());
      co_return resolution;
    }
    // A redirect that answers with the location itself lets it stand, rather than going round
    // until the limit is reached.
    if (!target || *target == location) {
      if (!match) {
        resolution.error = RouterErrorCode::notFound;
        resolution.errorMessage = QStringLiteral("No page is at %1").arg(location);
      } else if (!match->leaf().route->builder) {
        resolution.error = RouterErrorCode::noPage;
        resolution.errorMessage = QStringLiteral("No page is at %1").arg(location);
      }
      co_return resolution;
    }
    chain << *target;
    // The chain also holds the starting location, hence the minus one. With a limit of 2, the
    // third redirect makes the chain four long, and 3 > 2 stops it.
    if (chain.size() - 1 > m_config.redirectLimit) {
      resolution.error = RouterErrorCode::redirectLoop;
      resolution.errorMessage = QStringLiteral("Too many redirects: %1").arg(chain.join(QStringLiteral(" -> ")));
      co_return resolution;
    }
    // The next round matches the new location afresh, while `extra` stays the same through all
    // redirects.
    location = *target;
  }
}

// The path parameters are those of the whole match, even for an outer step. Without a match,
// `step` is ignored and the route fields stay empty. pageKey is left for entriesFor to set.
RouteState Router::stateFor(const QString& location, const RouteMatch* match, size_t step,
                            const std::any& extra) const {
  const Location parsed = Location::parse(location);
  RouteState state;
  state.location = location;
  state.path = parsed.path;
  state.queryParameters = parsed.query;
  state.extra = extra;
  if (match) {
    const MatchStep& at = match->steps[step];
    state.matchedLocation = at.matchedLocation;
    state.fullPath = at.fullPath;
    state.name = at.route->name;
    state.pathParameters = match->pathParameters;
  }
  return state;
}

// Push and replace add to the stack. The other actions start from the resolved location, and a
// branch switch or refresh that was redirected elsewhere is handled like go.
void Router::apply(const Request& request, const Resolution& resolution) {
  if (request.action == Action::push || request.action == Action::replace) {
    pushEntries(resolution, request.action == Action::replace);
    return;
  }
  if (request.action == Action::refresh && resolution.location == request.location) {
    const PageEntry* top = topPage(m_stack);
    const bool sameError = top && top->kind == PageEntry::Kind::error && resolution.error == top->errorCode;
    if (!resolution.error || sameError) return;
  }
  if (!resolution.error && resolution.location == request.location) {
    if (request.action == Action::branch) {
      // The branch keeps its pages; only which branch shows changes, and
      // whatever lay over the shell goes, as with go.
      for (size_t i = 0; i < m_stack.size(); ++i) {
        // The id is compared first, because entries that are not shells have no branches to index.
        // If the shell has gone meanwhile or the branch is empty, no entry qualifies and the stack
        // is built from the match below.
        if (m_stack[i].id != request.shellId || m_stack[i].branches[request.branch].empty()) continue;
        std::vector<PageEntry> stack(m_stack.begin(), m_stack.begin() + i + 1);
        stack.back().currentBranch = request.branch;
        commit(std::move(stack));
        return;
      }
    }
  }
  if (resolution.error) {
    // The error page replaces the entire stack, whereas a failed push puts it on top.
    commit({errorEntry(resolution)});
    return;
  }
  commit(entriesFor(resolution, m_stack, 0, false));
}

// Error entries are not added to m_addedPages, so page observers do not hear of them.
PageEntry Router::errorEntry(const Resolution& resolution) {
  PageEntry entry;
  entry.kind = PageEntry::Kind::error;
  entry.id = ++m_nextId;
  entry.state = stateFor(resolution.location, nullptr, 0, resolution.extra);
  entry.errorCode = *resolution.error;
  entry.errorMessage = resolution.errorMessage;
  return entry;
}

// The entries for the match's routes from `fromStep` on. Entries of `old`
// that stand at the same place for the same location are kept, so their
// pages stay as they are; a shell is kept whenever it is the same shell
// route, with its other branches untouched.
std::vector<PageEntry> Router::entriesFor(const Resolution& resolution, const std::vector<PageEntry>& old,
                                          size_t fromStep, bool uniqueKeys) {
  // Callers deal with errors beforehand, so a match is present here.
  const RouteMatch& match = *resolution.match;
  std::vector<PageEntry> stack;
  // Where new entries go: the outer stack first, then the branch of the shell last added. The
  // outer vector stops growing once a shell is in it, so the pointer into that shell stays valid.
  std::vector<PageEntry>* target = &stack;
  std::vector<PageEntry> oldBranch;
  const std::vector<PageEntry>* previous = &old;
  // Turns false at the first entry that differs, and from then on nothing is reused, because a
  // page's place depends on those beneath it. Going from "/login" to "/login/forgot-password"
  // keeps the login page and adds one.
  bool keeping = true;
  for (size_t step = fromStep; step < match.steps.size(); ++step) {
    const MatchStep& at = match.steps[step];
    const size_t position = target->size();
    const PageEntry* before = keeping && position < previous->size() ? &(*previous)[position] : nullptr;
    if (at.route->isShell()) {
      PageEntry shell;
      if (before && before->kind == PageEntry::Kind::shell && before->route == at.route) {
        // The copy must come first: inside a nested shell, `before` points into oldBranch, which
        // the next statement overwrites.
        shell = *before;
        oldBranch = std::exchange(shell.branches[at.branch], {});
        previous = &oldBranch;
      } else {
        shell.kind = PageEntry::Kind::shell;
        shell.id = ++m_nextId;
        shell.route = at.route;
        shell.branches.resize(at.route->branches.size());
        keeping = false;
      }
      // Renewed for a kept shell too, since goBranch fills patterns from this state and from
      // shellStep.
      shell.state = stateFor(resolution.location, &match, step, resolution.extra);
      shell.currentBranch = at.branch;
      shell.shellStep = at;
      target->push_back(std::move(shell));
      // Taken after the push, as the shell has been moved into the vector.
      target = &target->back().branches[at.branch];
      continue;
    }
    if (!at.route->builder) continue;
    const bool leaf = step + 1 == match.steps.size();
    // A page beneath the leaf gets its own part of the path without the query. The leaf gets the
    // full location, so a change in the query alone builds the leaf anew and keeps the pages under
    // it.
    const QString location = leaf ? resolution.location : at.matchedLocation;
    if (before && before->kind == PageEntry::Kind::page && before->state.pageKey == at.matchedLocation &&
        before->state.location == location) {
      target->push_back(*before);
      continue;
    }
    keeping = false;
    PageEntry page;
    page.id = ++m_nextId;
    page.route = at.route;
    page.state = stateFor(location, &match, step, resolution.extra);
    // Pushing one location twice gives two keys, such as "/login#7" and "/login#8". Plain keys are
    // what a later go compares to find pages it can keep.
    page.state.pageKey = uniqueKeys ? at.matchedLocation + QStringLiteral("#%1").arg(page.id) : at.matchedLocation;
    // Collected here and handed to the observers in commit; kept pages are not reported again.
    m_addedPages.push_back(page.state);
    target->push_back(std::move(page));
  }
  return stack;
}

void Router::pushEntries(const Resolution& resolution, bool replaceTop) {
  std::vector<PageEntry> stack = m_stack;
  if (resolution.error) {
    // Replacing with an error removes the whole top entry, even when it is a shell.
    if (replaceTop && !stack.empty()) stack.pop_back();
    stack.push_back(errorEntry(resolution));
    commit(std::move(stack));
    return;
  }
  const RouteMatch& match = *resolution.match;
  const auto shellStep = shellStepOf(match);
  PageEntry* shell = !stack.empty() && stack.back().kind == PageEntry::Kind::shell ? &stack.back() : nullptr;
  if (shellStep && shell && shell->route == match.steps[*shellStep].route) {
    // Into the shown shell: onto the stack of the location's branch.
    const int branch = match.steps[*shellStep].branch;
    auto& pages = shell->branches[branch];
    // A page is replaced if the location belongs to the branch now shown. In another branch the
    // new page is put on top and nothing is removed.
    if (replaceTop && branch == shell->currentBranch && !pages.empty()) pages.pop_back();
    // Starts at the last step, so the leaf's page alone is added, without pages for its parent
    // routes.
    std::vector<PageEntry> added = entriesFor(resolution, {}, match.steps.size() - 1, true);
    pages.insert(pages.end(), added.begin(), added.end());
    shell->currentBranch = branch;
    shell->state = stateFor(resolution.location, &match, *shellStep, resolution.extra);
    commit(std::move(stack));
    return;
  }
  if (replaceTop && !stack.empty()) stack.pop_back();
  // Without a matching shell on top, a location inside a shell brings a new shell with it, and any
  // other adds just its leaf page.
  std::vector<PageEntry> added = entriesFor(resolution, {}, shellStep.value_or(match.steps.size() - 1), true);
  stack.insert(stack.end(), added.begin(), added.end());
  commit(std::move(stack));
}

void Router::commit(std::vector<PageEntry> stack) {
  // A copy, because the next line destroys the stack that the reference points into.
  const RouteState before = currentState();
  m_stack = std::move(stack);
  // Emptied before the observers run, so that a navigation committed by one of them does not
  // report these pages again.
  const std::vector<RouteState> added = std::exchange(m_addedPages, {});
  for (const RouteState& page : added) {
    for (const PageObserver& observer : m_observers) observer(page);
  }
  emit stackChanged();
  const RouteState& now = currentState();
  // The key is compared too, so pushing the location already shown still counts as a change.
  if (now.location != before.location || now.name != before.name || now.pageKey != before.pageKey)
    emit locationChanged();
}

}  // namespace qv::platform::router
