/*
 * Copies a redirect input with its leagues filled in; the original is left unchanged.
 */
#include "app/redirect/redirect_input.h"

namespace qv::app {

RedirectInput RedirectInput::withOrganizations(std::vector<leagues::Organization> fetched) const {
  RedirectInput copy = *this;
  copy.organizations = std::move(fetched);
  return copy;
}

}  // namespace qv::app
