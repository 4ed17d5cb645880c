#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace qv::chat {

// One run of a message's text as it is drawn: plain, a web address (shown
// as written, opening `address`) or a mention of one of the thread's people
// ("@" + `name`).
struct TextPart {
  enum class Kind { plain, link, mention };
  Kind kind = Kind::plain;
  QString text;
  QString address;  // links
  QString name;     // mentions, without the "@"

  bool operator==(const TextPart&) const = default;
};

// The text cut at its web addresses (http, https or www.); a period or
// other closing punctuation that ends an address stays outside it.
std::vector<TextPart> linkParts(const QString& text);

// Plain text cut at "@" + a name of `names` not followed straight by an
// ASCII letter or digit; case-sensitive, the longest name first, names
// matched literally.
std::vector<TextPart> mentionParts(const QString& plain, const QStringList& names);

// Both: links first, so a mention inside an address stays part of the link.
std::vector<TextPart> messageTextParts(const QString& text, const QStringList& names);

}  // namespace qv::chat
