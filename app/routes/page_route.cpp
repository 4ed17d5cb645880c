/*
 * Builds a Route from C strings, which are copied into QStrings as Latin-1, so paths and names
 * must stay within that character set.
 */
#include "app/routes/page_route.h"

#include <utility>

namespace qv::app {

platform::router::Route pageRoute(const char* path, const char* name, platform::router::PageBuilder builder,
                                  platform::router::Redirect redirect) {
  return platform::router::Route{.path = QString::fromLatin1(path),
                                 .name = QString::fromLatin1(name),
                                 .builder = std::move(builder),
                                 .redirect = std::move(redirect)};
}

}  // namespace qv::app
