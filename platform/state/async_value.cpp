/*
 * Turns a caught exception into text and the current call stack into one string.
 * AsyncValue::error() takes its default stack trace from here.
 */
#include "platform/state/async_value.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <QStringList>
#include <cstdlib>

namespace qv::platform::state {

QString AsyncError::message() const {
  try {
    if (exception) std::rethrow_exception(exception);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
  }
  return QStringLiteral("unknown error");
}

namespace {

// "binary(mangled+0x1f) [0x...]" -> the demangled name when there is one.
QString readableFrame(const char* symbol) {
  QString line = QString::fromLocal8Bit(symbol);
  const int open = line.indexOf('(');
  const int plus = line.indexOf('+', open);
  // For "app(_Z3foov+0x1f)", open is 3 and plus is 11, so the seven characters between go to the
  // demangler. A missing bracket or an empty name, as in "app(+0x1f)", leaves the line as it came.
  if (open < 0 || plus <= open + 1) return line;
  const QByteArray mangled = line.mid(open + 1, plus - open - 1).toLocal8Bit();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
  if (status == 0 && demangled) line.replace(open + 1, plus - open - 1, QString::fromLocal8Bit(demangled));
  std::free(demangled);
  return line;
}

}  // namespace

QString captureStackTrace() {
  void* frames[64];
  const int count = backtrace(frames, 64);
  char** symbols = backtrace_symbols(frames, count);
  if (!symbols) return {};
  QStringList lines;
  // Frame 0 is this function.
  for (int i = 1; i < count; ++i) lines << readableFrame(symbols[i]);
  // One block holds the array and its strings, so a single free, once the lines are copied,
  // releases both.
  std::free(symbols);
  return lines.join('\n');
}

}  // namespace qv::platform::state
