// The printed lineup's layout, its bytes read back as a PDF, and its name.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "features/schedule/models/lineup_templates.h"
#include "features/schedule/print/lineup_pdf.h"

namespace qv::schedule {
namespace {

using teams::TeamSport;

// The format matters for volleyball alone, which no test here prints. The template lasts as long
// as the program, so printOf may keep its address.
const LineupTemplate& sportTemplate(TeamSport sport) { return lineupTemplateFor(sport, teams::VolleyballFormat::four); }

// One fixed game for any sport; without assignments each cell is open. The printing day is the day
// before the game, so a footer that took the event's date would be caught.
LineupPrint printOf(TeamSport sport, std::map<QString, QString> assignments = {},
                    std::map<QString, QString> names = {}) {
  return LineupPrint{.teamName = "Harbor Hawks",
                     .lineupTemplate = &sportTemplate(sport),
                     .assignments = std::move(assignments),
                     .names = std::move(names),
                     .event = TeamEvent{.id = QString("e1"),
                                        .type = EventType::game,
                                        .title = "Rovers",
                                        .startTime = core::DateTime::local(2026, 3, 7, 19, 5),
                                        .location = QString("Rink 2")},
                     .printedAt = core::DateTime::local(2026, 3, 6, 9)};
}

// A cell draws exactly one Box, so this gives the cells of a page in drawing order.
std::vector<pdf::Box> boxesOf(const pdf::Page& page) {
  std::vector<pdf::Box> boxes;
  for (const pdf::Mark& mark : page.marks) {
    if (const auto* box = std::get_if<pdf::Box>(&mark)) boxes.push_back(*box);
  }
  return boxes;
}

std::vector<pdf::Text> textsOf(const pdf::Document& document) {
  std::vector<pdf::Text> texts;
  for (const pdf::Page& page : document.pages) {
    for (const pdf::Mark& mark : page.marks) {
      if (const auto* text = std::get_if<pdf::Text>(&mark)) texts.push_back(*text);
    }
  }
  return texts;
}

bool hasText(const pdf::Document& document, const QString& wanted) {
  for (const pdf::Text& text : textsOf(document)) {
    if (text.text == wanted) return true;
  }
  return false;
}

// The boxes of cells whose top is at the top of the first cell of `label`.
std::vector<pdf::Box> rowWith(const pdf::Document& document, const QString& label) {
  // Takes the first text equal to `label` and the boxes its baseline passes through vertically.
  // That works for a row's lead too, which lies beside the cells and not in them. No match gives
  // an empty list, which the caller's size check reports.
  for (const pdf::Page& page : document.pages) {
    for (const pdf::Mark& mark : page.marks) {
      const auto* text = std::get_if<pdf::Text>(&mark);
      if (!text || text->text != label) continue;
      std::vector<pdf::Box> row;
      for (const pdf::Box& box : boxesOf(page)) {
        if (box.rect.top() < text->baseline.y() && box.rect.bottom() > text->baseline.y()) row.push_back(box);
      }
      return row;
    }
  }
  return {};
}

// The distinct left edges of the cells of a list group, by column.
std::map<double, int> columnsOf(const pdf::Document& document, double widthOfCells) {
  // Keyed by left edge, so begin() is the left column and rbegin() the right. The width picks the
  // list cells out from the others on the page.
  std::map<double, int> columns;
  for (const pdf::Page& page : document.pages) {
    for (const pdf::Box& box : boxesOf(page)) {
      if (qFuzzyCompare(box.rect.width(), widthOfCells)) ++columns[box.rect.left()];
    }
  }
  return columns;
}

TEST(LineupPdfLayoutTest, ListUnitsFlowIntoOneOrTwoColumns) {
  // 319 points. Cells outside lists are at most 232 wide, so only the batting order is counted.
  const double twoColumns = (648 - 10) / 2.0;
  const std::map<double, int> batting = columnsOf(layOutLineupPdf(printOf(TeamSport::baseball)), twoColumns);
  ASSERT_EQ(batting.size(), 2u);
  EXPECT_EQ(batting.begin()->first, 72);
  // Nine batters: (9 + 1) / 2 = 5 on the left, which leaves 4 on the right.
  EXPECT_EQ(batting.begin()->second, 5);
  EXPECT_EQ(batting.rbegin()->first, 72 + 648 - twoColumns);
  EXPECT_EQ(batting.rbegin()->second, 4);

  const std::map<double, int> cricket = columnsOf(layOutLineupPdf(printOf(TeamSport::cricket)), twoColumns);
  ASSERT_EQ(cricket.size(), 2u);
  EXPECT_EQ(cricket.begin()->second, 12);  // two groups of 11: 6 and 5 each
  EXPECT_EQ(cricket.rbegin()->second, 10);

  // Five slots are the most that stay in one column. `five` must outlive `print`, which keeps a
  // pointer to it.
  const LineupTemplate five{"Lineup", {numberedListGroup("order", "Lineup", "Spot", "LU", 5)}, {}};
  LineupPrint print = printOf(TeamSport::other);
  print.lineupTemplate = &five;
  const std::map<double, int> single = columnsOf(layOutLineupPdf(print), 371.2);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_DOUBLE_EQ(single.begin()->first, 72 + (648 - 371.2) / 2);
  EXPECT_EQ(single.begin()->second, 5);
}

TEST(LineupPdfLayoutTest, HockeyPrintsAsATableAndTheGoaliesAsGAndG2) {
  // One player, in the middle of the second line; the other cells stay open and keep the lighter
  // border.
  const pdf::Document document = layOutLineupPdf(printOf(TeamSport::hockey, {{"fwd:2:c", "ada"}}, {{"ada", "#9 Ada"}}));
  for (const char* line : {"L1", "L2", "L3", "L4"}) {
    const std::vector<pdf::Box> row = rowWith(document, line);
    ASSERT_EQ(row.size(), 3u) << line;
    EXPECT_DOUBLE_EQ(row[0].rect.width(), 196);  // (648 - 40 - 20) / 3
    EXPECT_DOUBLE_EQ(row[1].rect.left() - row[0].rect.right(), 10);
  }
  const std::vector<pdf::Box> second = rowWith(document, "L2");
  EXPECT_EQ(second[1].borderWidth, 1.1);
  EXPECT_EQ(second[0].borderWidth, 0.8);
  EXPECT_TRUE(hasText(document, "#9 Ada"));
  int goalieLabels = 0;
  for (const pdf::Text& text : textsOf(document)) goalieLabels += text.text == "G" || text.text == "G2";
  EXPECT_EQ(goalieLabels, 4);  // each row's lead and its one cell
  EXPECT_TRUE(hasText(document, "D3"));
}

TEST(LineupPdfLayoutTest, ASoccerElevenPrintsTopDownAndLeftToRight) {
  const pdf::Document document = layOutLineupPdf(printOf(TeamSport::soccer));
  double strikerTop = 0, wingTop = 0, keeperTop = 0;
  std::vector<double> wingXs;
  for (const pdf::Text& text : textsOf(document)) {
    if (text.text == "ST") strikerTop = text.baseline.y();
    if (text.text == "LW" || text.text == "RW") {
      wingTop = text.baseline.y();
      wingXs.push_back(text.baseline.x());
    }
    if (text.text == "GK") keeperTop = text.baseline.y();
  }
  // y grows down the page, so a smaller baseline prints higher.
  EXPECT_LT(strikerTop, wingTop);
  EXPECT_LT(wingTop, keeperTop);
  ASSERT_EQ(wingXs.size(), 2u);
  // wingXs follows drawing order, so this checks that the row is drawn from left to right,
  // whichever wing comes first.
  EXPECT_LT(wingXs[0], wingXs[1]);
  EXPECT_TRUE(hasText(document, "4-3-3"));
  EXPECT_TRUE(hasText(document, "STARTERS"));
}

TEST(LineupPdfLayoutTest, FootersNumberPagesOnlyWhenThereAreSeveral) {
  const pdf::Document one = layOutLineupPdf(printOf(TeamSport::basketball));
  ASSERT_EQ(one.pages.size(), 1u);
  // The date comes from printedAt and has no leading zeros.
  EXPECT_TRUE(hasText(one, "Harbor Hawks - printed 3/6/2026"));
  for (const pdf::Text& text : textsOf(one)) EXPECT_FALSE(text.text.startsWith("Page "));

  // Rugby is the case that overflows: its blocks need more than the 450.4 points one page gives
  // them.
  const pdf::Document two = layOutLineupPdf(printOf(TeamSport::rugby));
  ASSERT_EQ(two.pages.size(), 2u);
  EXPECT_TRUE(hasText(two, "Page 1 of 2"));
  EXPECT_TRUE(hasText(two, "Page 2 of 2"));
}

// Every sport's page keeps one inch clear on all four sides, the footer
// included.
TEST(LineupPdfLayoutTest, EveryMarkStaysInsideTheOneInchMargins) {
  // From 72 to 720 across and from 72 to 540 down. The slack of 0.01 absorbs rounding, which
  // matters for the footer because its line ends right at 540.
  const QRectF inside(72, 72, 792 - 144, 612 - 144);
  const QRectF loose = inside.adjusted(-0.01, -0.01, 0.01, 0.01);
  // Two corners are tested because a rule's rectangle has no width or no height, and QRectF's own
  // test for a contained rectangle answers false for such a one.
  const auto holds = [&](QRectF rect) { return loose.contains(rect.topLeft()) && loose.contains(rect.bottomRight()); };
  for (const TeamSport sport : {TeamSport::baseball, TeamSport::cricket, TeamSport::hockey, TeamSport::soccer,
                                TeamSport::rugby, TeamSport::basketball, TeamSport::other}) {
    const pdf::Document document = layOutLineupPdf(printOf(sport, {}, {}));
    for (const pdf::Page& page : document.pages) {
      for (const pdf::Mark& mark : page.marks) {
        if (const auto* box = std::get_if<pdf::Box>(&mark)) {
          EXPECT_TRUE(holds(box->rect)) << int(sport);
        }
        if (const auto* rule = std::get_if<pdf::Rule>(&mark)) {
          EXPECT_TRUE(holds(QRectF(rule->line.p1(), rule->line.p2()).normalized())) << int(sport);
        }
        if (const auto* text = std::get_if<pdf::Text>(&mark)) {
          const double width = pdf::textWidth(text->text, text->size, text->bold);
          // Undoes textAt: the top is the baseline less 0.78 of the size, and the line is 1.2
          // sizes high. Both numbers must change together with the factors in the layout.
          const double top = text->baseline.y() - text->size * 0.78;
          EXPECT_TRUE(holds(QRectF(text->baseline.x(), top, width, text->size * 1.2)))
              << int(sport) << text->text.toStdString();
        }
      }
    }
  }
}

TEST(LineupPdfLayoutTest, TextOutsideLatin1PrintsAsQuestionMarks) {
  // Latin-1 has ë, which stays, but not Ł, which becomes one question mark. "u2" has no name, so
  // its cell reads "Unnamed".
  const pdf::Document document = layOutLineupPdf(printOf(
      TeamSport::other, {{"order:main:s1", "u1"}, {"order:main:s2", "u2"}}, {{"u1", QString::fromUtf8("Zoë Łukasz")}}));
  EXPECT_TRUE(hasText(document, QString::fromUtf8("Zoë ?ukasz")));
  EXPECT_TRUE(hasText(document, "Unnamed"));
  EXPECT_EQ(pdf::pdfSafeText(QString::fromUtf8("鷹 ok")), "? ok");
}

TEST(LineupPdfLayoutTest, CellWidthsNeverDivideByZero) {
  // (680 - 20) / 3 = 220 is under the cap. The next two reach 232, the second because a row of no
  // cells counts as one.
  EXPECT_DOUBLE_EQ(pdfCellWidth(680, 3), 220);
  EXPECT_DOUBLE_EQ(pdfCellWidth(720, 1), 232);
  EXPECT_DOUBLE_EQ(pdfCellWidth(720, 0), 232);
  EXPECT_DOUBLE_EQ(pdfCellWidth(720, 11), (720 - 100) / 11.0);
}

// The values a reader of the file finds, read from its own objects.
struct ReadPdf {
  QString title;
  QString author;
  QString mediaBox;
  int pageCount = 0;
  int pageObjects = 0;
  // True when the offset after startxref is where the word "xref" begins.
  bool xrefPointsAtItself = false;
};

// Reads UTF-16 written as hex, four digits a unit, after skipping the first four, the byte order
// mark: FEFF004C0069 gives "Li". Fewer than four digits left at the end are ignored.
QString unicodeString(const QString& hex) {
  QString text;
  for (int i = 4; i + 4 <= hex.size(); i += 4) text += QChar(hex.mid(i, 4).toUShort(nullptr, 16));
  return text;
}

// Searches the file with patterns instead of parsing it. Latin-1 turns each byte into one
// character, so binary parts cannot upset the conversion. A pattern that finds nothing gives an
// empty string, hence an empty or zero field.
ReadPdf readPdf(const QByteArray& bytes) {
  const QString text = QString::fromLatin1(bytes);
  ReadPdf read;
  const auto capture = [&](const char* pattern) {
    return QRegularExpression(QString::fromLatin1(pattern)).match(text).captured(1);
  };
  read.title = unicodeString(capture("/Title <([0-9A-F]+)>"));
  read.author = unicodeString(capture("/Author <([0-9A-F]+)>"));
  read.mediaBox = capture("/MediaBox \\[([^\\]]+)\\]");
  read.pageCount = capture("/Type /Pages [^>]*/Count (\\d+)").toInt();
  // The space after /Page keeps /Pages out of the count.
  read.pageObjects = text.count(QRegularExpression(QStringLiteral("/Type /Page ")));
  const qsizetype start = capture("startxref\\n(\\d+)").toLongLong();
  // Without a startxref the offset is 0, where a PDF has its %PDF mark, so the answer is false.
  read.xrefPointsAtItself = bytes.mid(start, 4) == "xref";
  return read;
}

TEST(LineupPdfBytesTest, TheFileCarriesItsPagesTitleAndAuthor) {
  const QByteArray bytes = lineupPdfBytes(printOf(TeamSport::rugby));
  ASSERT_TRUE(bytes.startsWith("%PDF-1."));
  EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
  const ReadPdf read = readPdf(bytes);
  EXPECT_EQ(read.title, "Lineup - Rovers");
  EXPECT_EQ(read.author, "Harbor Hawks");
  EXPECT_EQ(read.mediaBox, "0 0 792 612");
  EXPECT_EQ(read.pageCount, 2);
  EXPECT_EQ(read.pageObjects, 2);
  EXPECT_TRUE(read.xrefPointsAtItself);
  EXPECT_TRUE(bytes.contains("/BaseFont /Helvetica-Bold"));
}

TEST(LineupPdfFileNameTest, TheNameKeepsOnlySafeCharacters) {
  TeamEvent event{.title = "Practice at Rink 2!", .startTime = core::DateTime::local(2026, 3, 7, 19)};
  // The exclamation mark turns into a dash at the end, which is then cut off.
  EXPECT_EQ(lineupPdfFileName(sportTemplate(TeamSport::hockey), event), "lines-practice-at-rink-2-2026-03-07.pdf");
  event.title = "?!/..";
  EXPECT_EQ(lineupPdfFileName(sportTemplate(TeamSport::soccer), event), "lineup-game-2026-03-07.pdf");
  event.title = QString::fromUtf8("../../etc/passwd\n\t Ünited");
  // Dots and slashes fold into single dashes. The line break, tab, space and Ü form one run, so
  // one dash separates "passwd" from "nited".
  EXPECT_EQ(lineupPdfFileName(sportTemplate(TeamSport::soccer), event), "lineup-etc-passwd-nited-2026-03-07.pdf");
}

}  // namespace
}  // namespace qv::schedule
