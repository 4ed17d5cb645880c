/*
 * One table serves both directions of the mapping between codes and names, and the exception's
 * constructor uses it to build the text that what() returns.
 */
#include "platform/docdb/error.h"

#include <array>
#include <utility>

namespace qv::platform::docdb {
namespace {

constexpr std::array<std::pair<ErrorCode, const char*>, 8> kNames{{
    {ErrorCode::NotFound, "not-found"},
    {ErrorCode::PermissionDenied, "permission-denied"},
    {ErrorCode::InvalidArgument, "invalid-argument"},
    {ErrorCode::FailedPrecondition, "failed-precondition"},
    {ErrorCode::Aborted, "aborted"},
    {ErrorCode::Unavailable, "unavailable"},
    {ErrorCode::DeadlineExceeded, "deadline-exceeded"},
    {ErrorCode::Internal, "internal"},
}};

}  // namespace

QString errorCodeName(ErrorCode code) {
  for (const auto& [value, name] : kNames) {
    if (value == code) return QString::fromLatin1(name);
  }
  // Reached only by a value with no row in the table; its name then converts back to Internal.
  return QStringLiteral("internal");
}

ErrorCode errorCodeFromName(const QString& name) {
  for (const auto& [value, text] : kNames) {
    if (name == QLatin1String(text)) return value;
  }
  throw DocDbError(ErrorCode::InvalidArgument, QStringLiteral("Unknown error code"));
}

// The text reads the m_message member because the parameter has already been moved from, so
// m_message must stay declared before m_what.
DocDbError::DocDbError(ErrorCode code, QString message)
    : m_code(code),
      m_message(std::move(message)),
      m_what((errorCodeName(code) + QStringLiteral(": ") + m_message).toUtf8()) {}

}  // namespace qv::platform::docdb
