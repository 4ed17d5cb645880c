#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/accounts/models/notification_preferences.h"

namespace qv::accounts {

QV_ENUM(Role, admin, user);
QV_ENUM(Handedness, left, right, ambidextrous);

// The terms a user accepts with the age confirmation.
inline constexpr const char* kTermsVersion = "2026-09-10";

// A signed-in person's document, users/{uid}; uid is the document id. The
// app writes only the profile, push tokens, notification switches, player
// profile, blocked people and the sign-up stamps; teamIds, orgIds, role and
// managedTeamCount are the backend's.
struct FirestoreUser {
  QString uid;
  std::optional<QString> displayName;
  std::optional<QString> email;
  std::optional<QString> photoURL;
  std::optional<Role> role;
  QList<QString> teamIds;
  QList<QString> orgIds;
  int managedTeamCount = 0;
  std::optional<int> heightInches;
  std::optional<int> weightLbs;
  std::optional<Handedness> handedness;
  std::optional<QString> phoneNumber;
  QList<QString> fcmTokens;
  std::optional<NotificationPreferences> notificationPreferences;
  QList<QString> blockedUids;
  std::optional<core::DateTime> ageConfirmedAt;
  std::optional<QString> termsVersion;
  std::optional<core::DateTime> termsAcceptedAt;

  QV_RECORD(FirestoreUser, QV_KEY(uid), QV_F(displayName), QV_F(email), QV_F(photoURL), QV_F(role), QV_F(teamIds),
            QV_F(orgIds), QV_F(managedTeamCount).orDefault(), QV_F(heightInches), QV_F(weightLbs), QV_F(handedness),
            QV_F(phoneNumber), QV_F(fcmTokens), QV_F(notificationPreferences), QV_F(blockedUids), QV_F(ageConfirmedAt),
            QV_F(termsVersion), QV_F(termsAcceptedAt))
};

inline constexpr const char* kUsersCollection = "users";

// "users/{uid}", spelled once for the client and the server.
QString userPath(const QString& uid);

}  // namespace qv::accounts
