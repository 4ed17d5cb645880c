/*
 * Turns pages of marks, laid out in points from the top left, into the bytes of a PDF, and
 * measures text with width tables for the fonts it names there. elided and wrapped decide by
 * textWidth, so they follow the same tables. writePdf reserves object ids first, because objects
 * refer to one another before they are written, then puts each body and calls finish last, which
 * needs the offsets put recorded.
 */
#include "features/schedule/print/pdf_page.h"

#include <QStringList>
#include <cmath>

namespace qv::schedule::pdf {

namespace {

// Advance widths (1/1000 em) of the printable ASCII characters 32..126.
constexpr int kHelveticaWidths[] = {278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
                                    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
                                    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
                                    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
                                    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
                                    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
// Both tables share one order, character 32 first, so that advance can index either; an entry
// added or dropped would shift every width after it.
constexpr int kHelveticaBoldWidths[] = {278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
                                        556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
                                        975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
                                        667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
                                        333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
                                        611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};

// Latin-1 letters beyond ASCII take their base letter's width; the rest
// the width of a digit.
int advance(QChar c, bool bold) {
  const int* widths = bold ? kHelveticaBoldWidths : kHelveticaWidths;
  const ushort code = c.unicode();
  // "A" is 65, so entry 33: 667 regular, 722 bold.
  if (code >= 32 && code <= 126) return widths[code - 32];
  // "í" decomposes to "i" and an accent and takes 222 in regular; "ß" has no decomposition and
  // falls through to 556.
  const QString base = c.decomposition();
  if (!base.isEmpty() && base[0].unicode() >= 32 && base[0].unicode() <= 126) return widths[base[0].unicode() - 32];
  return 556;
}

// At most two decimals and never an exponent, which PDF numbers do not allow: 12.50 gives "12.5",
// 3.00 gives "3", and -0.001 first becomes "-0" and then "0".
QByteArray number(double value) {
  QByteArray text = QByteArray::number(value, 'f', 2);
  while (text.endsWith('0')) text.chop(1);
  if (text.endsWith('.')) text.chop(1);
  return text == "-0" ? QByteArray("0") : text;
}

// The alpha byte is ignored. 0xFF212121 gives 33 / 255 for each part, so "0.13 0.13 0.13".
QByteArray colour(std::uint32_t argb) {
  const auto part = [argb](int shift) { return number(((argb >> shift) & 0xFF) / 255.0); };
  return part(16) + ' ' + part(8) + ' ' + part(0);
}

// A literal string of Latin-1 bytes with the delimiters escaped.
QByteArray literal(const QString& text) {
  QByteArray out = "(";
  for (const char byte : text.toLatin1()) {
    if (byte == '(' || byte == ')' || byte == '\\') out += '\\';
    if (byte == '\n' || byte == '\r') {
      out += ' ';
      continue;
    }
    out += byte;
  }
  return out + ')';
}

// Document information strings as UTF-16 with its byte order mark.
QByteArray unicodeString(const QString& text) {
  QByteArray out = "<FEFF";
  // One group of four hex digits per code unit keeps surrogate pairs as UTF-16 needs them: "Aé"
  // gives <FEFF004100E9>.
  for (const QChar c : text) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return out + '>';
}

// The flipped y of a point: PDF pages grow upwards.
struct Flip {
  double height;
  double y(double top) const { return height - top; }
};

// BT resets the text position, so Td counts from the page's origin and not from the previous text.
// F1 and F2 must match the font names in writePdf's page resources.
void drawText(QByteArray& out, const Text& text, const Flip& flip) {
  out += "BT /" + QByteArray(text.bold ? "F2 " : "F1 ") + number(text.size) + " Tf " + colour(text.color) + " rg " +
         number(text.baseline.x()) + ' ' + number(flip.y(text.baseline.y())) + " Td " + literal(text.text) + " Tj ET\n";
}

void drawBox(QByteArray& out, const Box& box, const Flip& flip) {
  const QRectF r = box.rect;
  const double k = 0.5523 * box.radius;  // a quarter circle as one cubic
  // After the flip top is the larger number: on a page 800 high, a rect from y 100 to 150 has top
  // 700 and bottom 650. Corners therefore add to bottom and subtract from top.
  const double left = r.left(), right = r.right(), top = flip.y(r.top()), bottom = flip.y(r.bottom());
  const double rad = box.radius;
  const auto point = [](double x, double y) { return number(x) + ' ' + number(y) + ' '; };
  out += number(box.borderWidth) + " w " + colour(box.borderColor) + " RG\n";
  out += point(left + rad, bottom) + "m\n";
  out += point(right - rad, bottom) + "l\n";
  out += point(right - rad + k, bottom) + point(right, bottom + rad - k) + point(right, bottom + rad) + "c\n";
  out += point(right, top - rad) + "l\n";
  out += point(right, top - rad + k) + point(right - rad + k, top) + point(right - rad, top) + "c\n";
  out += point(left + rad, top) + "l\n";
  out += point(left + rad - k, top) + point(left, top - rad + k) + point(left, top - rad) + "c\n";
  out += point(left, bottom + rad) + "l\n";
  // The last curve ends where the path began, so the outline is complete without a closing
  // operator; S strokes it and leaves the inside unfilled.
  out += point(left, bottom + rad - k) + point(left + rad - k, bottom) + point(left + rad, bottom) + "c\nS\n";
}

void drawRule(QByteArray& out, const Rule& rule, const Flip& flip) {
  out += number(rule.width) + " w " + colour(rule.color) + " RG " + number(rule.line.x1()) + ' ' +
         number(flip.y(rule.line.y1())) + " m " + number(rule.line.x2()) + ' ' + number(flip.y(rule.line.y2())) +
         " l S\n";
}

// Marks are painted in list order, later ones over earlier ones. Each sets its own colour, and its
// font or line width, so no graphics state needs saving between them.
QByteArray contentOf(const Page& page, const Flip& flip) {
  QByteArray out;
  for (const Mark& mark : page.marks) {
    if (const auto* text = std::get_if<Text>(&mark)) drawText(out, *text, flip);
    if (const auto* box = std::get_if<Box>(&mark)) drawBox(out, *box, flip);
    if (const auto* rule = std::get_if<Rule>(&mark)) drawRule(out, *rule, flip);
  }
  return out;
}

// Objects numbered from 1 in the order added, with their offsets.
class ObjectWriter {
 public:
  ObjectWriter() { m_out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }
  // Each reserved id must be put before finish, because the table's size comes from m_count but
  // its rows come from m_offsets.
  int reserve() { return ++m_count; }
  void put(int id, const QByteArray& body) {
    // Ids may be put out of order: with two pages, stream 8 is put before page 7, whose slot waits
    // at zero until then.
    m_offsets.resize(std::max<std::size_t>(m_offsets.size(), id));
    // Taken before the body is appended, so that it points at the object's first byte.
    m_offsets[id - 1] = m_out.size();
    m_out += QByteArray::number(id) + " 0 obj\n" + body + "\nendobj\n";
  }
  QByteArray finish(int catalog, int info) {
    const qsizetype xref = m_out.size();
    m_out += "xref\n0 " + QByteArray::number(m_count + 1) + "\n0000000000 65535 f \n";
    // Readers rely on each row being exactly 20 bytes, hence the ten padded digits and the space
    // before the line end.
    for (const qsizetype offset : m_offsets)
      m_out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // The size is one more than the highest id, as the free entry 0 counts too.
    m_out += "trailer\n<< /Size " + QByteArray::number(m_count + 1) + " /Root " + ref(catalog) + " /Info " + ref(info) +
             " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return m_out;
  }
  static QByteArray ref(int id) { return QByteArray::number(id) + " 0 R"; }

 private:
  QByteArray m_out;
  std::vector<qsizetype> m_offsets;
  int m_count = 0;
};

}  // namespace

QString pdfSafeText(const QString& text) {
  QString safe = text;
  for (QChar& c : safe) {
    if (c.unicode() >= 256) c = QLatin1Char('?');
  }
  return safe;
}

// A plain sum of advances without kerning: "Hi" at size 10 in regular is (722 + 222) * 10 / 1000 =
// 9.44 points.
double textWidth(const QString& text, double size, bool bold) {
  double units = 0;
  for (const QChar c : text) units += advance(c, bold);
  return units * size / 1000.0;
}

// Drops one code unit at a time until the rest fits with the dots: "Hello" at size 10 in regular
// is 22.78 wide, so a width of 22 gives "He..." at 21.12. If no character fits beside the dots,
// the result is empty.
QString elided(const QString& text, double size, bool bold, double width) {
  if (textWidth(text, size, bold) <= width) return text;
  const QString dots = QStringLiteral("...");
  QString cut = text;
  while (!cut.isEmpty() && textWidth(cut + dots, size, bold) > width) cut.chop(1);
  return cut.isEmpty() ? QString() : cut.trimmed() + dots;
}

QStringList wrapped(const QString& text, double size, bool bold, double width) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    // The check for an empty line keeps a first word that is too wide from putting a blank line
    // before itself.
    if (!line.isEmpty() && textWidth(joined, size, bold) > width) {
      lines << line;
      line = word;
    } else {
      line = joined;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

QByteArray writePdf(const Document& document) {
  ObjectWriter objects;
  const int catalog = objects.reserve();
  const int pagesId = objects.reserve();
  const int regular = objects.reserve();
  const int bold = objects.reserve();
  const int info = objects.reserve();
  std::vector<int> pageIds;
  // The page ids are needed now for the /Kids list; a content stream is named only by its own
  // page, so its id can wait.
  for (std::size_t i = 0; i < document.pages.size(); ++i) pageIds.push_back(objects.reserve());

  objects.put(catalog, "<< /Type /Catalog /Pages " + ObjectWriter::ref(pagesId) + " >>");
  QByteArray kids;
  for (const int id : pageIds) kids += ObjectWriter::ref(id) + ' ';
  objects.put(pagesId, "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " +
                           QByteArray::number(document.pages.size()) + " >>");
  // No font data is embedded: Helvetica and Helvetica-Bold are among the standard fonts that
  // viewers supply.
  objects.put(regular, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  objects.put(bold, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
  // These strings are UTF-16, so they can hold characters the page fonts cannot.
  objects.put(info, "<< /Title " + unicodeString(document.title) + " /Author " + unicodeString(document.author) +
                        " /Producer " + unicodeString(QStringLiteral("Quorvale")) + " >>");

  const Flip flip{document.pageSize.height()};
  const QByteArray mediaBox =
      "[0 0 " + number(document.pageSize.width()) + ' ' + number(document.pageSize.height()) + ']';
  for (std::size_t i = 0; i < document.pages.size(); ++i) {
    const QByteArray content = contentOf(document.pages[i], flip);
    const int stream = objects.reserve();
    objects.put(pageIds[i], "<< /Type /Page /Parent " + ObjectWriter::ref(pagesId) + " /MediaBox " + mediaBox +
                                " /Resources << /Font << /F1 " + ObjectWriter::ref(regular) + " /F2 " +
                                ObjectWriter::ref(bold) + " >> >> /Contents " + ObjectWriter::ref(stream) + " >>");
    // The length covers the content alone. Each mark's operators end in a line break, which puts
    // endstream on its own line.
    objects.put(stream, "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream");
  }
  return objects.finish(catalog, info);
}

}  // namespace qv::schedule::pdf
