/*
 * Reads version texts with one anchored pattern and puts the results in order. parse turns the
 * pattern's captures into three numbers and two identifier lists. compareVersions goes through
 * major, minor, patch, pre-release and build and stops at the first difference, with
 * compareIdentifiers serving both lists.
 */
#include "platform/updater/feed/semantic_version.h"

#include <QRegularExpression>

namespace qv::platform::updater {
namespace {

// A number without leading zeros (as the standard asks) and identifiers of
// letters, digits and hyphens.
const QRegularExpression& versionPattern() {
  // Built once, on first use. Groups 1 to 3 are the numbers, 4 the pre-release and 5 the build;
  // parse reads them by index, so another capturing group would shift them.
  static const QRegularExpression pattern(QStringLiteral(
      R"(^(0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*))"
      R"((?:-((?:0|[1-9]\d*|\d*[A-Za-z-][0-9A-Za-z-]*)(?:\.(?:0|[1-9]\d*|\d*[A-Za-z-][0-9A-Za-z-]*))*))?)"
      R"((?:\+([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?$)"));
  return pattern;
}

// The pattern admits only digits here, so this fails just for a value beyond 64 bits.
std::optional<quint64> number(const QString& digits) {
  bool ok = false;
  const quint64 value = digits.toULongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

bool isNumeric(const QString& identifier) {
  for (QChar c : identifier) {
    if (!c.isDigit()) return false;
  }
  return !identifier.isEmpty();
}

// Numeric identifiers as numbers and before alphanumeric ones, which compare
// as text; a shorter list first when all shared identifiers are equal.
std::strong_ordering compareIdentifiers(const QStringList& a, const QStringList& b) {
  for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
    const bool aNumeric = isNumeric(a[i]);
    const bool bNumeric = isNumeric(b[i]);
    if (aNumeric && bNumeric) {
      // Equal-length digit texts compare as numbers do, without overflow.
      const QString& x = a[i];
      const QString& y = b[i];
      // A longer pre-release number is the larger one, since the pattern bars leading zeros there:
      // 11 comes after 2, although text order would put it first.
      if (x.size() != y.size()) return x.size() <=> y.size();
      const int order = x.compare(y);
      if (order != 0) return order <=> 0;
      continue;
    }
    // Puts alpha.1 below alpha.beta.
    if (aNumeric != bNumeric) return aNumeric ? std::strong_ordering::less : std::strong_ordering::greater;
    // Compares by character code, so capitals come first: "RC" is below "beta".
    const int order = a[i].compare(b[i], Qt::CaseSensitive);
    if (order != 0) return order <=> 0;
  }
  // Reached when all shared identifiers are equal: alpha, with one, is below alpha.1, with two.
  return a.size() <=> b.size();
}

}  // namespace

std::optional<SemanticVersion> SemanticVersion::parse(const QString& text) {
  const QRegularExpressionMatch match = versionPattern().match(text);
  if (!match.hasMatch()) return std::nullopt;
  const auto major = number(match.captured(1));
  const auto minor = number(match.captured(2));
  const auto patch = number(match.captured(3));
  // A number too large refuses the whole text instead of being clipped to a wrong version.
  if (!major || !minor || !patch) return std::nullopt;
  SemanticVersion version;
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  // A part that is absent captures nothing, so preRelease stays an empty list and build stays
  // unset, the two states compareVersions tests for.
  if (match.hasCaptured(4)) version.preRelease = match.captured(4).split(QLatin1Char('.'));
  if (match.hasCaptured(5)) version.build = match.captured(5).split(QLatin1Char('.'));
  return version;
}

std::strong_ordering compareVersions(const SemanticVersion& a, const SemanticVersion& b) {
  if (a.major != b.major) return a.major <=> b.major;
  if (a.minor != b.minor) return a.minor <=> b.minor;
  if (a.patch != b.patch) return a.patch <=> b.patch;
  // A release is above its own pre-releases: 1.0.0 beats 1.0.0-rc.1. When both lists are empty,
  // the comparison below gives equal and the build decides.
  if (a.preRelease.isEmpty() != b.preRelease.isEmpty())
    return a.preRelease.isEmpty() ? std::strong_ordering::greater : std::strong_ordering::less;
  const std::strong_ordering pre = compareIdentifiers(a.preRelease, b.preRelease);
  if (pre != 0) return pre;
  if (a.build.has_value() != b.build.has_value())
    return a.build ? std::strong_ordering::greater : std::strong_ordering::less;
  if (!a.build) return std::strong_ordering::equal;
  return compareIdentifiers(*a.build, *b.build);
}

}  // namespace qv::platform::updater
