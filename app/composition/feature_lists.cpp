/*
 * Names the install functions that a backend or the composition runs to add the features. The
 * server list depends on the environment, seven entries for dev and prod and an eighth for local,
 * while the client list is the same everywhere.
 */
#include "app/composition/feature_lists.h"

#include "backend/accounts/accounts_server.h"
#include "backend/accounts/shortcut_codes_server.h"
#include "backend/chat/chat_server.h"
#include "backend/dues/dues_server.h"
#include "backend/import/import_server.h"
#include "backend/leagues/leagues_server.h"
#include "backend/polls/polls_server.h"
#include "backend/teams/teams_server.h"
#include "features/chat/views/chat_client.h"

namespace qv::app {

std::vector<backend::ServerFeature> serverFeatures(core::AppEnvironment environment) {
  // Only function addresses are collected; nothing is installed until a caller runs the entries,
  // so building the list has no side effects.
  std::vector<backend::ServerFeature> features{
      &backend::accounts::installAccountsServer, &backend::teams::installTeamsServer,
      &backend::dues::installDuesServer,         &backend::leagues::installLeaguesServer,
      &backend::importing::installImportServer,  &backend::chat::installChatServer,
      &backend::polls::installPollsServer,
  };
  // The sign-in shortcuts' seeded invite codes exist only in local builds.
  if (environment == core::AppEnvironment::local) features.push_back(&backend::accounts::installShortcutCodesServer);
  return features;
}

std::vector<core::ClientFeature> clientFeatures() { return {&chat::installChatClient}; }

}  // namespace qv::app
