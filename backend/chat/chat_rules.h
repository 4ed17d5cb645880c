#pragma once

namespace qv::platform::docdb {
class Rules;
}

namespace qv::backend::chat {

// The access rules of the chat. A team's messages and typing documents are
// its members' alone, a conversation and everything below it its
// participants'. A message is written whole by its sender within the
// composer's limits, with none of the backend's fields (attachment
// addresses, link previews); afterwards its sender edits its text, the
// thread's pinners (a team's staff, any participant) its pin, anyone who
// reads it their own uid in its reactions, and its sender (or a team's
// manager) deletes it. A typing document is its own member's. Of a
// conversation a participant changes only their own read marks and a
// group's name; the backend creates conversations.
void addChatRules(platform::docdb::Rules& rules);

}  // namespace qv::backend::chat
