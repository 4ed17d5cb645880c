/*
 * Serves one shared default jersey, built on the first call from the member initializers of
 * JerseyDesign.
 */
#include "features/teams/models/jersey_design.h"

namespace qv::teams {

const JerseyDesign& defaultJersey() {
  static const JerseyDesign jersey;
  return jersey;
}

}  // namespace qv::teams
