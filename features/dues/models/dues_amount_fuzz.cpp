// Amounts come straight from what a manager types or pastes. Reading never
// fails loudly: an amount is none or whole cents, the rule's own text of it
// reads back the same, and text the field accepts with a digit and at most
// one point always reads.
#include <QRegularExpression>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "features/dues/models/dues_amount.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv::dues;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<qint64> cents = parseDuesAmount(text);
  if (cents) {
    if (*cents < 0) std::abort();
    if (parseDuesAmount(duesAmountText(*cents)) != cents) std::abort();
  }
  const bool oneNumber =
      text.count(QLatin1Char('.')) <= 1 && text.contains(QRegularExpression(QStringLiteral("[0-9]")));
  if (isDuesAmountInput(text) && oneNumber && !cents) std::abort();
  return 0;
}
