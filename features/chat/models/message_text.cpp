/*
 * Cuts a message's text into runs that give the same text back when joined in order. linkParts
 * goes over the whole text first, and mentionParts then sees its plain runs alone. Both walk their
 * matches with `end`, the offset just past the last run emitted, and send the text between matches
 * through addPlain.
 */
#include "features/chat/models/message_text.h"

#include <QRegularExpression>
#include <algorithm>

namespace qv::chat {

namespace {

// Punctuation that ends a sentence rather than an address.
bool closesSentence(QChar c) {
  return c == u'.' || c == u',' || c == u'!' || c == u'?' || c == u';' || c == u':' || c == u'\'' || c == u'"';
}

// Drops what follows the address: closing punctuation, and a closing
// bracket that the address did not open.
QString trimAddress(QString address) {
  while (!address.isEmpty()) {
    const QChar last = address.back();
    if (closesSentence(last)) {
      address.chop(1);
    } else if (last == u')' && address.count(u')') > address.count(u'(')) {
      address.chop(1);
    } else {
      break;
    }
  }
  return address;
}

void addPlain(std::vector<TextPart>& parts, const QString& text) {
  if (!text.isEmpty()) parts.push_back({.kind = TextPart::Kind::plain, .text = text});
}

}  // namespace

std::vector<TextPart> linkParts(const QString& text) {
  static const QRegularExpression address(QStringLiteral("(?:https?://|www\\.)[^\\s<>]+"),
                                          QRegularExpression::CaseInsensitiveOption);
  std::vector<TextPart> parts;
  qsizetype end = 0;
  for (auto found = address.globalMatch(text); found.hasNext();) {
    const QRegularExpressionMatch match = found.next();
    const QString shown = trimAddress(match.captured());
    if (shown.size() <= 4) continue;
    addPlain(parts, text.mid(end, match.capturedStart() - end));
    const bool bare = shown.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    parts.push_back(
        {.kind = TextPart::Kind::link, .text = shown, .address = bare ? QStringLiteral("https://") + shown : shown});
    end = match.capturedStart() + shown.size();
  }
  addPlain(parts, text.mid(end));
  return parts;
}

std::vector<TextPart> mentionParts(const QString& plain, const QStringList& names) {
  QStringList usable;
  for (const QString& name : names)
    if (!name.isEmpty() && !usable.contains(name)) usable << name;
  // The pattern takes the first alternative that fits, so "Sam" placed before "Sam Lee" would cut
  // "@Sam Lee" short.
  std::stable_sort(usable.begin(), usable.end(),
                   [](const QString& a, const QString& b) { return a.size() > b.size(); });
  std::vector<TextPart> parts;
  // Without names the group would be empty and a bare "@" would match as a mention.
  if (usable.isEmpty()) {
    addPlain(parts, plain);
    return parts;
  }
  QStringList escaped;
  for (const QString& name : usable) escaped << QRegularExpression::escape(name);
  const QRegularExpression mention(QStringLiteral("@(") + escaped.join(u'|') + QStringLiteral(")(?![A-Za-z0-9])"));
  qsizetype end = 0;
  for (auto found = mention.globalMatch(plain); found.hasNext();) {
    const QRegularExpressionMatch match = found.next();
    addPlain(parts, plain.mid(end, match.capturedStart() - end));
    parts.push_back({.kind = TextPart::Kind::mention, .text = match.captured(), .name = match.captured(1)});
    end = match.capturedEnd();
  }
  addPlain(parts, plain.mid(end));
  return parts;
}

std::vector<TextPart> messageTextParts(const QString& text, const QStringList& names) {
  std::vector<TextPart> parts;
  for (const TextPart& part : linkParts(text)) {
    if (part.kind == TextPart::Kind::link) {
      parts.push_back(part);
      continue;
    }
    for (TextPart& piece : mentionParts(part.text, names)) parts.push_back(std::move(piece));
  }
  return parts;
}

}  // namespace qv::chat
