#pragma once

#include <QString>

namespace qv::platform::channels {

class ChannelRegistry;

// The channel through which the app drives the host's updater; one name for
// both sides.
inline constexpr const char* kUpdaterChannelName = "app.quorvale/updater";

// Its methods; each answers nothing on success.
inline constexpr const char* kSetFeedUrlMethod = "setFeedURL";  // argument: the feed address as text
inline constexpr const char* kCheckForUpdatesMethod = "checkForUpdates";
inline constexpr const char* kCheckInBackgroundMethod = "checkForUpdatesInBackground";

// The answer to a setFeedURL whose argument is not a text.
inline constexpr const char* kBadArgsCode = "bad_args";
inline constexpr const char* kSetFeedUrlBadArgsMessage = "setFeedURL requires a String url";

// The process's channels to the host: the host registers its handlers here
// at window start-up and the app library's channels call through it.
ChannelRegistry& hostChannelRegistry();

}  // namespace qv::platform::channels
