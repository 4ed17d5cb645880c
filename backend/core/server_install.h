#pragma once

namespace qv::platform::docdb {
class Database;
class Rules;
}  // namespace qv::platform::docdb

namespace qv::backend {

class Backend;
struct BackendServices;

// What a feature's server side plugs into: its callables, the access rules
// of its document paths (what no rule allows is denied) and the indexes its
// queries need.
struct ServerInstall {
  Backend& callables;
  platform::docdb::Rules& rules;
  platform::docdb::Database& database;  // trusted: declareIndex, declareSearchIndex
  BackendServices& services;            // what the handlers work with
};

// A feature's server side is one function: backend/<feature>/<feature>_server.h.
using ServerFeature = void (*)(ServerInstall& install);

}  // namespace qv::backend
