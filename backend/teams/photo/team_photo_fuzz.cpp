// The team photo check under arbitrary text. Faults: a crash or undefined
// behaviour; accepted bytes over the cap or without the JPEG signature;
// accepted text that is not the one canonical Base64 spelling of the bytes
// it gave; a refusal that still hands out bytes.
#include <QString>
#include <cstdlib>

#include "backend/teams/photo/team_photo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv::backend::teams;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const TeamPhoto photo = decodeTeamPhoto(text);
  if (photo.problem) {
    if (!photo.jpeg.isEmpty()) std::abort();
    return 0;
  }
  if (photo.jpeg.size() > kMaxTeamPhotoBytes || !photo.jpeg.startsWith("\xFF\xD8\xFF")) std::abort();
  if (QString::fromLatin1(photo.jpeg.toBase64()) != text) std::abort();
  return 0;
}
