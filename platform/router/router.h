#pragma once

#include "platform/async/task.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/router/location.h"
#include "platform/router/page_entry.h"
#include "platform/router/route.h"
#include "platform/router/route_state.h"
#include "platform/router/route_table.h"

namespace qv::platform::router {

struct RouterConfig {
  std::vector<Route> routes;
  // Runs first for every location asked for, matched or not.
  Redirect redirect;
  // More redirects in a row than this end the navigation on an error page.
  int redirectLimit = 5;
  QString initialLocation = QStringLiteral("/");
};

// Told about every page the router adds to a stack.
using PageObserver = std::function<void(const RouteState& state)>;

// The app's URL router: turns locations into page stacks through the route
// table and the redirects. Navigation runs the redirects, which may take a
// while; the newest navigation wins and nothing changes until it settles.
class Router : public QObject {
  Q_OBJECT

 public:
  // Throws RouterError(invalidRoutes) for a malformed route table.
  explicit Router(RouterConfig config, QObject* parent = nullptr);
  ~Router() override;

  // Goes to the initial location.
  void start();

  // Replaces the stacks with the pages of the location.
  void go(const QString& location, std::any extra = {});
  // Adds the location's page on top; inside the shown shell when the location
  // belongs to one of its branches.
  void push(const QString& location, std::any extra = {});
  // Puts the location's page in place of the top page.
  void replace(const QString& location, std::any extra = {});
  // Takes the top page away; false when there is none to take.
  bool pop();
  bool canPop() const;
  // Shows branch `index` of the topmost shell at the location it last had
  // (its first route when it had none). False without a shell or such branch.
  bool goBranch(int index);

  // Named navigation; throws RouterError as namedLocation does.
  void goNamed(const QString& name, const QMap<QString, QString>& pathParameters = {},
               const QueryParameters& query = {}, std::any extra = {});
  void pushNamed(const QString& name, const QMap<QString, QString>& pathParameters = {},
                 const QueryParameters& query = {}, std::any extra = {});
  QString namedLocation(const QString& name, const QMap<QString, QString>& pathParameters = {},
                        const QueryParameters& query = {}) const;

  void addPageObserver(PageObserver observer);

  // The top page's state: location (path and query), route name, parameters.
  const RouteState& currentState() const;
  QString location() const { return currentState().location; }
  QString routeName() const { return currentState().name; }
  QMap<QString, QString> pathParameters() const { return currentState().pathParameters; }

  const std::vector<PageEntry>& stack() const { return m_stack; }

 public slots:
  // Runs the redirects again for the current location (or for the navigation
  // still under way), as after a change of sign-in state.
  void refresh();

 signals:
  void stackChanged();
  void locationChanged();

 private:
  enum class Action { go, push, replace, branch, refresh };
  struct Request {
    Action action;
    QString location;
    std::any extra;
    int branch = -1;
    quint64 shellId = 0;
  };
  // Where a navigation ends after its redirects: a matched location, or an
  // error page for it.
  struct Resolution {
    QString location;
    std::any extra;
    std::optional<RouteMatch> match;
    std::optional<RouterErrorCode> error;
    QString errorMessage;
  };

  void request(Request request);
  async::Task<> navigate(Request request, quint64 generation);
  async::Task<std::optional<Resolution>> resolve(QString location, std::any extra, quint64 generation);
  RouteState stateFor(const QString& location, const RouteMatch* match, size_t step, const std::any& extra) const;

  void apply(const Request& request, const Resolution& resolution);
  std::vector<PageEntry> entriesFor(const Resolution& resolution, const std::vector<PageEntry>& old, size_t fromStep,
                                    bool uniqueKeys);
  PageEntry errorEntry(const Resolution& resolution);
  void pushEntries(const Resolution& resolution, bool replaceTop);
  void commit(std::vector<PageEntry> stack);

  RouterConfig m_config;
  RouteTable m_table;
  std::vector<PageEntry> m_stack;
  std::vector<PageObserver> m_observers;
  std::vector<RouteState> m_addedPages;
  std::optional<Request> m_pending;
  quint64 m_generation = 0;
  quint64 m_nextId = 0;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace qv::platform::router
