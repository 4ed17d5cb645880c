/*
 * Checks how an authorization status maps to a permission, how a message's text is joined and
 * which page a message leads to. The cases call the functions directly with messages built in
 * place, so no backend, router or window takes part. The routing cases form a table of message
 * data and expected location, in which no location is a result like any other.
 */
#include "app/push/push_routing.h"

#include <gtest/gtest.h>

#include "core/services/push_permission.h"
#include "platform/testing/qt_printers.h"

namespace qv::app {
namespace {

using platform::messaging::AuthorizationStatus;
using platform::messaging::PushMessage;
using platform::messaging::PushNotification;

// Leaves the notification unset, so the message carries data only.
PushMessage withData(QMap<QString, QString> data) {
  PushMessage message;
  message.data = std::move(data);
  return message;
}

TEST(PushRoutingTest, PermissionFollowsTheAuthorizationStatus) {
  EXPECT_EQ(core::pushPermissionOf(AuthorizationStatus::authorized), core::PushPermission::granted);
  EXPECT_EQ(core::pushPermissionOf(AuthorizationStatus::provisional), core::PushPermission::granted);
  EXPECT_EQ(core::pushPermissionOf(AuthorizationStatus::denied), core::PushPermission::denied);
  EXPECT_EQ(core::pushPermissionOf(AuthorizationStatus::notDetermined), core::PushPermission::notDetermined);
  // 42 is no named status. The mapping must answer with nothing for it instead of choosing one of
  // the known permissions.
  EXPECT_EQ(core::pushPermissionOf(static_cast<AuthorizationStatus>(42)), std::nullopt);
}

TEST(PushRoutingTest, AMessageInFrontShowsItsTitleAndBodyThatArePresent) {
  // Always sets a notification, even when both of its parts are absent. The message with no
  // notification at all is checked separately in the last line of the test.
  auto textOf = [](std::optional<QString> title, std::optional<QString> body) {
    PushMessage message;
    message.notification = PushNotification{std::move(title), std::move(body)};
    return foregroundMessageText(message);
  };
  EXPECT_EQ(textOf("Hawks", "Practice moved to 6"), "Hawks: Practice moved to 6");
  EXPECT_EQ(textOf("Hawks", std::nullopt), "Hawks");
  EXPECT_EQ(textOf("Hawks", ""), "Hawks");
  EXPECT_EQ(textOf(std::nullopt, "Body only"), "Body only");
  EXPECT_EQ(textOf(std::nullopt, std::nullopt), "");
  EXPECT_EQ(textOf("", ""), "");
  EXPECT_EQ(foregroundMessageText(withData({{"type", "chat_message"}})), "");
}

// The first rows pair each known type with its tab, then an unlisted type and a missing type both
// lead to "/hq". The remaining rows have an id that is missing, empty, holds characters outside
// the allowed set or is one character too long at 129, and each must give no location.
TEST(PushRoutingTest, AnOpenedMessageGoesToThePageOfItsTypeOnlyWithASafeId) {
  struct Case {
    QMap<QString, QString> data;
    std::optional<QString> location;
  };
  // The second row has a teamId but is a direct message, so it must not end up on the team's page.
  const Case cases[] = {
      {{{"type", "direct_message"}, {"conversationId", "c1"}}, "/messages/c1"},
      {{{"type", "direct_message"}, {"teamId", "t1"}}, std::nullopt},
      {{{"type", "chat_message"}, {"teamId", "t1"}}, "/teams/t1/chat"},
      {{{"type", "chat_mention"}, {"teamId", "t1"}}, "/teams/t1/chat"},
      {{{"type", "chat_mention_digest"}, {"teamId", "t1"}}, "/teams/t1/chat"},
      {{{"type", "poll_created"}, {"teamId", "t1"}}, "/teams/t1/polls"},
      {{{"type", "poll_closed"}, {"teamId", "t1"}}, "/teams/t1/polls"},
      {{{"type", "poll_reminder"}, {"teamId", "t1"}}, "/teams/t1/polls"},
      {{{"type", "payment_request"}, {"teamId", "t1"}}, "/teams/t1/payments"},
      {{{"type", "payment_reminder"}, {"teamId", "t1"}}, "/teams/t1/payments"},
      {{{"type", "event_created"}, {"teamId", "t1"}}, "/teams/t1/schedule"},
      {{{"type", "event_reminder"}, {"teamId", "t1"}}, "/teams/t1/schedule"},
      {{{"type", "league_news"}, {"teamId", "t1"}}, "/teams/t1/hq"},
      {{{"teamId", "Ab-9_z"}}, "/teams/Ab-9_z/hq"},
      {{{"type", "chat_message"}}, std::nullopt},
      {{{"type", "chat_message"}, {"teamId", ""}}, std::nullopt},
      {{{"type", "chat_message"}, {"teamId", "../account/settings"}}, std::nullopt},
      {{{"type", "chat_message"}, {"teamId", "t1/settings"}}, std::nullopt},
      {{{"type", "chat_message"}, {"teamId", "t1?redirect=//evil.example"}}, std::nullopt},
      {{{"type", "direct_message"}, {"conversationId", "//evil.example"}}, std::nullopt},
      {{{"type", "direct_message"}, {"conversationId", QString(129, 'a')}}, std::nullopt},
  };
  for (const Case& each : cases) {
    // The printed teamId tells a failing row apart; it is blank for rows that have none.
    EXPECT_EQ(notificationLocationFor(withData(each.data)), each.location)
        << withData(each.data).data.value("teamId").toStdString();
  }
  routeNotificationTap(nullptr, withData({{"teamId", "t1"}}));  // no router yet: nothing happens
}

}  // namespace
}  // namespace qv::app
