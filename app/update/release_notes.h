#pragma once

#include <QList>
#include <QString>

#include "core/records/enum_names.h"

namespace qv::app {

QV_ENUM(ReleaseNoteTag, newFeature, fix);

struct ReleaseNote {
  ReleaseNoteTag tag = ReleaseNoteTag::newFeature;
  QString text;

  bool operator==(const ReleaseNote&) const = default;
};

// What changed in a version, newest features first; empty for a version
// without notes.
QList<ReleaseNote> releaseNotesFor(const QString& version);

}  // namespace qv::app
