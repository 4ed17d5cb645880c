#pragma once

#include <QString>
#include <QStringList>
#include <compare>
#include <optional>

namespace qv::platform::updater {

// major.minor.patch with an optional pre-release part after "-" and an
// optional build part after "+".
struct SemanticVersion {
  quint64 major = 0;
  quint64 minor = 0;
  quint64 patch = 0;
  QStringList preRelease;
  std::optional<QStringList> build;

  // None for a text of any other shape ("1.5", "v1.0.0", "1.0.0-").
  static std::optional<SemanticVersion> parse(const QString& text);
};

// Semantic Versioning 2.0.0 precedence, then: without a build part before
// with one, and two build parts compared like pre-release parts.
std::strong_ordering compareVersions(const SemanticVersion& a, const SemanticVersion& b);

inline bool operator<(const SemanticVersion& a, const SemanticVersion& b) { return compareVersions(a, b) < 0; }

}  // namespace qv::platform::updater
