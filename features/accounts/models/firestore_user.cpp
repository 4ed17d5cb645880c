/*
 * Builds a user document's path from the collection name and uid.
 */
#include "features/accounts/models/firestore_user.h"

namespace qv::accounts {

QString userPath(const QString& uid) { return QString::fromLatin1(kUsersCollection) + QLatin1Char('/') + uid; }

}  // namespace qv::accounts
