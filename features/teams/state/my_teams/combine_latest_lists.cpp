/*
 * Merges list streams by keeping the newest list of every source in its own slot of a shared
 * Latest and emitting the slots end to end. The returned subscription's closure owns Latest; the
 * source callbacks hold it weakly, so an event that arrives after its release is ignored.
 */
#include "features/teams/state/my_teams/combine_latest_lists.h"

#include <memory>
#include <optional>

namespace qv::teams {

namespace {

namespace async = platform::async;

using Teams = std::vector<Team>;

struct Latest {
  std::vector<std::optional<Teams>> lists;
  std::vector<async::Subscription> sources;
  size_t done = 0;

  bool complete() const {
    for (const std::optional<Teams>& list : lists) {
      if (!list) return false;
    }
    return true;
  }
  Teams joined() const {
    Teams all;
    // Dereferences each slot unchecked, so complete() must have returned true first. Slots [A] and
    // [B, C] give [A, B, C].
    for (const std::optional<Teams>& list : lists) all.insert(all.end(), list->begin(), list->end());
    return all;
  }
};

}  // namespace

async::Stream<Teams> combineLatestLists(std::vector<async::Stream<Teams>> streams) {
  if (streams.empty()) return async::Stream<Teams>::value({});
  if (streams.size() == 1) return streams.front();
  return async::Stream<Teams>([streams](async::Sink<Teams> sink) {
    auto latest = std::make_shared<Latest>();
    // The slots exist before the first listen, so lists[i] is valid however early a source
    // delivers.
    latest->lists.resize(streams.size());
    std::weak_ptr<Latest> weak = latest;
    for (size_t i = 0; i < streams.size(); ++i) {
      latest->sources.push_back(streams[i].listen(
          [sink, weak, i](const Teams& list) {
            const auto state = weak.lock();
            if (!state) return;
            state->lists[i] = list;
            if (state->complete()) sink.add(state->joined());
          },
          [sink](std::exception_ptr error) { sink.addError(std::move(error)); },
          [sink, weak] {
            const auto state = weak.lock();
            // An error does not count as done.
            if (state && ++state->done == state->lists.size()) sink.close();
          }));
    }
    return async::Subscription([latest] {
      for (async::Subscription& source : latest->sources) source.cancel();
    });
  });
}

}  // namespace qv::teams
