// The team photo check under arbitrary text. Faults: a crash or undefined
// behaviour; an exception other than "invalid-argument"; accepted bytes over
// the cap or without the JPEG signature; accepted text that is not the one
// canonical Base64 spelling of the bytes it gave.
#include <QString>
#include <cstdlib>

#include "backend/teams/team_photo.h"
#include "platform/functions/functions_exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  try {
    const QByteArray photo = qv::backend::teams::checkedTeamPhoto(text);
    if (photo.size() > qv::backend::teams::kMaxTeamPhotoBytes) std::abort();
    if (!photo.startsWith("\xFF\xD8\xFF")) std::abort();
    if (QString::fromLatin1(photo.toBase64()) != text) std::abort();
  } catch (const qv::platform::functions::FunctionsException& error) {
    if (error.code() != QLatin1String("invalid-argument")) std::abort();
  }
  return 0;
}
