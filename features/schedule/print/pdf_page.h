#pragma once

#include <QByteArray>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

// A page laid out in points from the top left, as the PDF file writer
// draws it with the standard Helvetica fonts.
namespace qv::schedule::pdf {

struct Text {
  QString text;      // already safe for the fonts (Latin-1)
  QPointF baseline;  // start of the baseline
  double size = 10;
  bool bold = false;
  std::uint32_t color = 0xFF212121;
};

struct Box {
  QRectF rect;
  double radius = 0;
  double borderWidth = 1;
  std::uint32_t borderColor = 0xFF212121;
};

struct Rule {
  QLineF line;
  double width = 1;
  std::uint32_t color = 0xFF212121;
};

using Mark = std::variant<Text, Box, Rule>;

struct Page {
  std::vector<Mark> marks;
};

struct Document {
  QString title;
  QString author;
  QSizeF pageSize;
  std::vector<Page> pages;
};

// Every UTF-16 code unit of 256 or more becomes "?": the standard fonts
// carry Latin-1 only.
QString pdfSafeText(const QString& text);
// The width of the text in points in Helvetica or Helvetica-Bold.
double textWidth(const QString& text, double size, bool bold);
// The text cut with "..." to fit the width.
QString elided(const QString& text, double size, bool bold, double width);
// Words wrapped onto lines no wider than the width; a word wider than it
// stands on a line of its own.
QStringList wrapped(const QString& text, double size, bool bold, double width);

// The file's bytes: uncompressed, one content stream a page, the title and
// author in the document information.
QByteArray writePdf(const Document& document);

}  // namespace qv::schedule::pdf
