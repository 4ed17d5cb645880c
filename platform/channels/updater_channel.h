#pragma once

#include <QString>

namespace qv::platform::channels {

class ChannelRegistry;

// The channel through which the app drives the host's updater; one name for
// both sides.
inline constexpr const char* kUpdaterChannelName = "app.quorvale/updater";

// Its methods. setFeedURL and the background check answer nothing on
// success; the interactive check answers once it has ended, with what it
// found, so that the app shows the result its window showed.
inline constexpr const char* kSetFeedUrlMethod = "setFeedURL";  // argument: the feed address as text
inline constexpr const char* kCheckForUpdatesMethod = "checkForUpdates";
inline constexpr const char* kCheckInBackgroundMethod = "checkForUpdatesInBackground";

// The interactive check's answer: a map of the result ("upToDate",
// "updateFound" or "failed") and its detail (the release found, or the
// failure's message).
inline constexpr const char* kCheckResultKey = "result";
inline constexpr const char* kCheckDetailKey = "detail";
inline constexpr const char* kUpToDateResult = "upToDate";
inline constexpr const char* kUpdateFoundResult = "updateFound";
inline constexpr const char* kCheckFailedResult = "failed";

// The answer to a setFeedURL whose argument is not a text.
inline constexpr const char* kBadArgsCode = "bad_args";
inline constexpr const char* kSetFeedUrlBadArgsMessage = "setFeedURL requires a String url";

// The process's channels to the host: the host registers its handlers here
// at window start-up and the app library's channels call through it.
ChannelRegistry& hostChannelRegistry();

}  // namespace qv::platform::channels
