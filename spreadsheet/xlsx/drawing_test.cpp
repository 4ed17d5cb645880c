/*
 * Tests how drawings, charts and comments are read, by decoding whole packages, and how image
 * kinds are found, by calling imageKindOf directly. Small helpers write XML fragments that nest:
 * an anchor holds markers and a picture or chart frame, drawingXml wraps the anchors, and
 * readSheet adds the sheet with its relationships and decodes the package. chartsOf builds on
 * these for a list of chart parts. The checks then compare the decoded sheet's images, charts and
 * comments with expected values.
 */
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/image_kind.h"
#include "spreadsheet/xlsx/test_package.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

using testing::kMainNs;
using testing::relationshipsXml;
using testing::relationshipXml;
using testing::TestPackage;
using testing::worksheetXml;

constexpr const char* kDrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
constexpr const char* kMainDrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kChartNs = "http://schemas.openxmlformats.org/drawingml/2006/chart";

// The eight signature bytes and then arbitrary text, since only the start decides the kind.
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + "rest";
// The j after \xE0 is no hex digit and so ends the escape; a digit or a letter from a to f there
// would be taken into it.
const std::string kJpeg = "\xFF\xD8\xFF\xE0jfif";

// The prefixes are all declared on the root, so the fragments from the helpers below need no
// declarations of their own.
std::string drawingXml(const std::string& anchors) {
  return std::string("<xdr:wsDr xmlns:xdr=\"") + kDrawingNs + "\" xmlns:a=\"" + kMainDrawingNs + "\" xmlns:r=\"" +
         testing::kRelNs + "\" xmlns:c=\"" + kChartNs + "\">" + anchors + "</xdr:wsDr>";
}

std::string picture(const std::string& embed) {
  return "<xdr:pic><xdr:nvPicPr/><xdr:blipFill><a:blip r:embed=\"" + embed + "\"/></xdr:blipFill></xdr:pic>";
}

// The blanks around the row number make each test with a marker also cover the reading of padded
// numbers. The column comes first here but second in CellIndex: marker("from", 2, 4) is expected
// as {4, 2}.
std::string marker(const std::string& name, int column, int row) {
  return "<xdr:" + name + "><xdr:col>" + std::to_string(column) + "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row> " +
         std::to_string(row) + " </xdr:row></xdr:" + name + ">";
}

std::string chartFrame(const std::string& id) {
  return "<xdr:graphicFrame><a:graphic><a:graphicData><c:chart r:id=\"" + id +
         "\"/></a:graphicData></a:graphic></xdr:graphicFrame>";
}

// The package is taken by value, so the caller's own stays as it was. The decoded workbook goes to
// keep, which holds it alive while the caller looks at the sheet; a second call with the same
// variable replaces it.
std::shared_ptr<Worksheet> readSheet(TestPackage package, const std::string& sheetRelationships,
                                     std::unique_ptr<Workbook>& keep) {
  package.sheet("S", worksheetXml(""))
      .part("xl/worksheets/_rels/sheet1.xml.rels", relationshipsXml(sheetRelationships));
  keep = decodeWorkbook(package.build());
  return sheetsByName(*keep).front();
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Seven pictures in five anchors give four images. The three in the absolute anchor drop out: rId9
// has no relationship, rId4 leads to a part that is not in the package, and the last has no blip.
// The part behind rId1 is used twice and gives two images.
TEST(DrawingTest, PicturesTakeTheirKindFromTheirBytesAndTheirPlaceFromTheAnchor) {
  const int emu = 9525;
  // The second anchor measures 381000 by 285749 EMU: exactly 40 pixels, and one EMU short of 30.
  // The third has a width beyond the int range, a height that is no number, and no "from" marker.
  std::string anchors = "<xdr:twoCellAnchor>" + marker("from", 2, 4) + marker("to", 5, 9) + picture("rId1") +
                        "</xdr:twoCellAnchor>" + "<xdr:oneCellAnchor>" + marker("from", 1, 1) + "<xdr:ext cx=\"" +
                        std::to_string(40 * emu) + "\" cy=\"" + std::to_string(30 * emu - 1) + "\"/>" +
                        picture("rId2") + "</xdr:oneCellAnchor>" +
                        "<xdr:oneCellAnchor><xdr:ext cx=\"99999999999999999\" cy=\"x\"/>" + picture("rId3") +
                        "</xdr:oneCellAnchor>" + "<xdr:twoCellAnchor>" + marker("from", 7, 3) +
                        "<xdr:grpSp><xdr:grpSpPr/>" + picture("rId1") + "</xdr:grpSp></xdr:twoCellAnchor>" +
                        "<xdr:absoluteAnchor>" + picture("rId9") + picture("rId4") + "<xdr:pic/></xdr:absoluteAnchor>";
  // photo.PNG holds JPEG bytes, so its kind shows that the bytes win over the name. The SVG text
  // has no known signature, so there the kind comes from the extension, lower-cased.
  std::string drawingRels = relationshipsXml(relationshipXml("rId1", "image", "../media/image1.png") +
                                             relationshipXml("rId2", "image", "../media/photo.PNG") +
                                             relationshipXml("rId3", "image", "../media/image3.SVG") +
                                             relationshipXml("rId4", "image", "../media/missing.png"));
  std::unique_ptr<Workbook> workbook;
  // The sheet is related to two drawings, and the picture in the second could be read as well; the
  // count of four shows that only the first is followed.
  auto sheet = readSheet(TestPackage()
                             .part("xl/drawings/drawing1.xml", drawingXml(anchors))
                             .part("xl/drawings/_rels/drawing1.xml.rels", drawingRels)
                             .part("xl/drawings/drawing2.xml", drawingXml(picture("rId1")))
                             .part("xl/drawings/_rels/drawing2.xml.rels",
                                   relationshipsXml(relationshipXml("rId1", "image", "../media/image1.png")))
                             .part("xl/media/image1.png", kPng)
                             .part("xl/media/photo.PNG", kJpeg)
                             .part("xl/media/image3.SVG", "<svg/>"),
                         relationshipXml("rId1", "drawing", "../drawings/drawing1.xml") +
                             relationshipXml("rId2", "drawing", "../drawings/drawing2.xml"),
                         workbook);
  const auto& images = sheet->images;
  // An assertion that ends the test, because the lines below index up to images[3].
  ASSERT_EQ(images.size(), 4u);
  // A two-cell anchor keeps its size in the shape: 0 by 0.
  EXPECT_EQ(images[0], (SheetImage{bytesOf(kPng), "png", {4, 2}, 0, 0}));
  // EMU are cut to whole pixels.
  EXPECT_EQ(images[1], (SheetImage{bytesOf(kJpeg), "jpeg", {1, 1}, 40, 29}));
  EXPECT_EQ(images[2].kind, "svg");
  EXPECT_EQ(images[2].width, INT32_MAX);
  EXPECT_EQ(images[2].height, 0);
  EXPECT_EQ(images[2].anchorCell, (CellIndex{0, 0}));
  // A picture in a group shape is placed by the group's anchor.
  EXPECT_EQ(images[3].anchorCell, (CellIndex{3, 7}));
}

// The cases sit at the edges of the signatures: seven of the eight PNG bytes and a GIF8 of four
// bytes give none, while the two bytes BM are enough. Literals with zero bytes carry their length,
// since a string built from a bare pointer would stop at the first zero.
TEST(DrawingTest, ImageKindsBySignature) {
  struct Case {
    std::string bytes;
    std::optional<std::string> kind;
  };
  // 44 bytes is the shortest text that can pass as emf: a 1 and three zeros at the start, and "
  // EMF" in bytes 40 to 43.
  std::string emf(44, '\0');
  emf[0] = 1;
  emf.replace(40, 4, " EMF");
  for (const Case& c : std::vector<Case>{
           {kPng, "png"},
           {std::string("\x89PNG\r\n\x1A", 7), std::nullopt},
           {kJpeg, "jpeg"},
           {"GIF89a", "gif"},
           {"GIF8", std::nullopt},
           {"BM", "bmp"},
           {std::string("II*\0", 4), "tiff"},
           {std::string("MM\0*", 4), "tiff"},
           {std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), "webp"},
           {std::string("\0\0\1\0", 4), "ico"},
           {emf, "emf"},
           {"\xD7\xCD\xC6\x9A", "wmf"},
           {std::string("\1\0\x09\0", 4), "wmf"},
           {"<svg/>", std::nullopt},
       })
    EXPECT_EQ(imageKindOf(bytesOf(c.bytes)), c.kind) << c.bytes;
  // Without a dot to cut at, the folders stay in the kind too.
  EXPECT_EQ(imageKindOf(bytesOf("??"), "xl/media/IMAGE"), "xl/media/image");
}

// The title is split into two runs, so the expected "Goals by team" also shows that runs are
// joined with nothing put between them. What stands beside the plot area, such as the legend, goes
// into afterPlotArea.
std::string chartXml(const std::string& plotArea, const std::string& afterPlotArea = "") {
  return std::string("<c:chartSpace xmlns:c=\"") + kChartNs + "\" xmlns:a=\"" + kMainDrawingNs +
         "\"><c:chart><c:title><c:tx><c:rich><a:p><a:r><a:t>Goals</a:t></a:r><a:r><a:t> by team</a:t></a:r></a:p>"
         "</c:rich></c:tx></c:title><c:plotArea>" +
         plotArea + "</c:plotArea>" + afterPlotArea + "</c:chart></c:chartSpace>";
}

std::string series(const std::string& body) { return "<c:ser>" + body + "</c:ser>"; }

// The formula is put in a numRef whatever the name, so categories are covered with a numeric
// reference as well.
std::string reference(const std::string& name, const std::string& formula) {
  return "<c:" + name + "><c:numRef><c:f>" + formula + "</c:f></c:numRef></c:" + name + ">";
}

// Each chart part in its own frame, in order.
std::vector<Chart> chartsOf(const std::vector<std::string>& charts) {
  TestPackage package;
  std::string frames, drawingRelationships;
  // Chart n, counted from 1, has the id rId n and the part chart n, which keeps frames,
  // relationships and parts in step.
  for (std::size_t i = 0; i < charts.size(); ++i) {
    std::string n = std::to_string(i + 1);
    // At 9525 EMU to the pixel this is 100 by 50 pixels, placed at row 2, column 1.
    frames += "<xdr:oneCellAnchor>" + marker("from", 1, 2) + "<xdr:ext cx=\"952500\" cy=\"476250\"/>" +
              chartFrame("rId" + n) + "</xdr:oneCellAnchor>";
    drawingRelationships += relationshipXml("rId" + n, "chart", "../charts/chart" + n + ".xml");
    package.part("xl/charts/chart" + n + ".xml", charts[i]);
  }
  // No relationship has the id rId99, so this frame must add no chart. The counts the tests expect
  // therefore leave it out.
  frames +=
      "<xdr:twoCellAnchor>" + marker("from", 0, 0) + marker("to", 3, 4) + chartFrame("rId99") + "</xdr:twoCellAnchor>";
  package.part("xl/drawings/drawing1.xml", drawingXml(frames))
      .part("xl/drawings/_rels/drawing1.xml.rels", relationshipsXml(drawingRelationships));
  // The charts are returned by value and so outlast this local workbook.
  std::unique_ptr<Workbook> workbook;
  return readSheet(package, relationshipXml("rId1", "drawing", "../drawings/drawing1.xml"), workbook)->charts;
}

// The series name and the categories are written with blanks around them and expected without. The
// empty lineChart after the barChart changes neither the type nor the count of series.
TEST(ChartsTest, ABarChartWithItsSeriesTitlesAndPlace) {
  auto charts = chartsOf({chartXml(
      "<c:barChart><c:grouping val=\"stacked\"/><c:dLbls><c:showVal val=\"1\"/><c:showPercent val=\"0\"/></c:dLbls>" +
          series("<c:tx><c:strRef><c:f>S!$B$1</c:f><c:strCache><c:pt><c:v> Goals </c:v></c:pt></c:strCache>"
                 "</c:strRef></c:tx>" +
                 reference("cat", " S!$A$2:$A$5 ") + reference("val", "S!$B$2:$B$5")) +
          series(reference("val", "S!$C$2:$C$5")) +
          "</c:barChart><c:lineChart/><c:catAx><c:title><c:tx><c:rich><a:p><a:r><a:t>Team</a:t></a:r></a:p>"
          "</c:rich></c:tx></c:title></c:catAx><c:valAx/>",
      "<c:legend><c:legendPos val=\"b\"/></c:legend><c:plotVisOnly val=\"0\"/>")});
  ASSERT_EQ(charts.size(), 1u);
  const Chart& chart = charts[0];
  // A bar chart without barDir stands upright.
  EXPECT_EQ(chart.toString(), "Chart(column, 2 series)");
  EXPECT_EQ(chart.title, "Goals by team");
  EXPECT_EQ(chart.series[0], (ChartSeries{"Goals", "S!$B$2:$B$5", std::nullopt, std::nullopt}));
  // The second series has no tx element: its name is absent, not empty.
  EXPECT_FALSE(chart.series[1].name);
  EXPECT_EQ(chart.categories, "S!$A$2:$A$5");
  EXPECT_EQ(chart.firstAxisTitle, "Team");
  // The value axis is there but has no title, so only the category axis gives one.
  EXPECT_FALSE(chart.secondAxisTitle);
  EXPECT_EQ(chart.grouping, ChartGrouping::stacked);
  EXPECT_EQ(chart.legend, LegendPosition::bottom);
  EXPECT_FALSE(chart.plotVisibleOnly);
  // Only showVal is written as 1. A showPercent of 0 and the labels that are not written at all
  // both read as off.
  EXPECT_EQ(chart.dataLabels, (ChartDataLabels{true, false, false, false}));
  EXPECT_FALSE(chart.ofPieSplit);
  EXPECT_EQ(chart.width, 100);
  EXPECT_EQ(chart.height, 50);
  EXPECT_EQ(chart.fromCell, (CellIndex{2, 1}));
  // The frame sits in a oneCellAnchor, which has no "to" marker.
  EXPECT_FALSE(chart.toCell);
}

// Six parts give three charts, in the order of their frames. The bar3DChart is not a type that is
// read, the line chart has categories but no values, and the fifth part breaks off inside its
// first tag.
TEST(ChartsTest, ChartsWithoutAReadableTypeOrSeriesAreSkipped) {
  auto charts = chartsOf({
      chartXml("<c:bar3DChart>" + series(reference("val", "S!B1")) + "</c:bar3DChart>"),
      chartXml("<c:lineChart>" + series(reference("cat", "S!A1")) + "</c:lineChart>"),
      chartXml("<c:barChart><c:barDir val=\"bar\"/>" + series(reference("val", "S!B1")) + "</c:barChart>"),
      chartXml("<c:scatterChart>" + series(reference("xVal", "S!A1:A3")) +
               series(reference("xVal", "S!A1:A3") + reference("yVal", "S!B1:B3") + reference("cat", "S!C1")) +
               "</c:scatterChart><c:valAx><c:title><a:t>x</a:t></c:title></c:valAx><c:valAx><c:title><a:t>y</a:t>"
               "</c:title></c:valAx>"),
      "<c:chartSpace",
      chartXml("<c:radarChart><c:radarStyle val=\"filled\"/>" + series(reference("val", "S!B1")) + "</c:radarChart>",
               "<c:legend/>"),
  });
  ASSERT_EQ(charts.size(), 3u);
  EXPECT_EQ(charts[0].type, ChartType::bar);
  // Without a legend element there is no legend, whereas the empty one of the radar chart below
  // stands at the right.
  EXPECT_FALSE(charts[0].legend);
  // This chart has no grouping element, so clustered is the default.
  EXPECT_EQ(charts[0].grouping, ChartGrouping::clustered);

  EXPECT_EQ(charts[1].type, ChartType::scatter);
  // The series without y values is dropped; scatter charts have no categories.
  EXPECT_EQ(charts[1].series, (std::vector<ChartSeries>{{std::nullopt, "S!B1:B3", "S!A1:A3", std::nullopt}}));
  EXPECT_FALSE(charts[1].categories);
  // Both axes of the scatter chart are valAx elements, so their order in the part decides which
  // title is first.
  EXPECT_EQ(charts[1].firstAxisTitle, "x");
  EXPECT_EQ(charts[1].secondAxisTitle, "y");

  EXPECT_EQ(charts[2].radarStyle, RadarStyle::filled);
  EXPECT_EQ(charts[2].legend, LegendPosition::right);
}

// An "auto" split gives none even with a position beside it, and a split without a position gets
// 2. By value 3.5 is kept whole, but by position 4.9 is cut to 4. The last field is true only for
// an ofPieType of "bar".
TEST(ChartsTest, OfPieSplits) {
  struct Case {
    std::string split;
    std::optional<OfPieSplit> expected;
  };
  for (const Case& c : std::vector<Case>{
           {"", std::nullopt},
           {"<c:splitType val=\"auto\"/><c:splitPos val=\"3\"/>", std::nullopt},
           {"<c:ofPieType val=\"bar\"/><c:splitType val=\"val\"/><c:splitPos val=\"3.5\"/>",
            OfPieSplit{OfPieSplitKind::byValue, 3.5, true}},
           {"<c:splitType val=\"percent\"/>", OfPieSplit{OfPieSplitKind::byPercent, 2, false}},
           {"<c:splitType val=\"pos\"/><c:splitPos val=\"4.9\"/>", OfPieSplit{OfPieSplitKind::byPosition, 4, false}},
           // A position that is not a finite number counts as absent.
           {"<c:splitType val=\"pos\"/><c:splitPos val=\"NaN\"/>", OfPieSplit{OfPieSplitKind::byPosition, 2, false}},
           {"<c:splitType val=\"pos\"/><c:splitPos val=\"1e999\"/>", OfPieSplit{OfPieSplitKind::byPosition, 2, false}},
       }) {
    auto charts =
        chartsOf({chartXml("<c:ofPieChart>" + c.split + series(reference("val", "S!B1")) + "</c:ofPieChart>")});
    // Ends the whole test at the first case that fails here, as the next line needs charts[0]; the
    // split text tells which case it was.
    ASSERT_EQ(charts.size(), 1u) << c.split;
    EXPECT_EQ(charts[0].ofPieSplit, c.expected) << c.split;
  }
}

// A comment without a ref is dropped, and of the two for E5 the later stays, although only the
// earlier has an unreadable author id.
TEST(CommentsTest, AuthorsByIndexAndTheLaterOfOneReference) {
  std::string comments =
      std::string("<comments xmlns=\"") + kMainNs +
      "\"><authors><author>Ann</author><author></author></authors><commentList>"
      "<comment ref=\"B2\" authorId=\"0\"><text><r><rPr><b/></rPr><t>Bold</t></r><r><t xml:space=\"preserve\"> and "
      "plain</t></r></text></comment>"
      "<comment ref=\"C3\" authorId=\"5\"><text><t>Nobody</t></text></comment>"
      "<comment ref=\"D4\" authorId=\"1\"/>"
      "<comment ref=\"E5\" authorId=\"x\"><text><t>old</t></text></comment>"
      "<comment ref=\"E5\" authorId=\"0\"><text><t>new</t><rPh><t>ph</t></rPh></text></comment>"
      "<comment authorId=\"0\"><text><t>no ref</t></text></comment></commentList></comments>";
  std::unique_ptr<Workbook> workbook;
  // The second comments part breaks off before its closing tags; its A1 must not show up beside
  // the comments of the first part.
  auto sheet = readSheet(
      TestPackage()
          .part("xl/comments1.xml", comments)
          .part("xl/comments2.xml", "<comments><commentList><comment ref=\"A1\"/>"),
      relationshipXml("rId1", "comments", "../comments1.xml") + relationshipXml("rId2", "comments", "../comments2.xml"),
      workbook);
  // B2 joins its two runs, with the preserved blanks. Index 5 lies past the two authors and index
  // 1 names an empty one, so C3 and D4 have no author. D4 has no text element and still counts,
  // with empty text. E5 takes in the phonetic run's text, "ph", after "new".
  EXPECT_EQ(sheet->comments, (std::map<std::string, Comment>{{"B2", {"Bold and plain", "Ann"}},
                                                             {"C3", {"Nobody", std::nullopt}},
                                                             {"D4", {"", std::nullopt}},
                                                             {"E5", {"newph", "Ann"}}}));
  // A damaged comments part adds nothing and fails nothing.
  sheet = readSheet(TestPackage().part("xl/comments1.xml", "<comments><commentList><comment ref=\"A1\"/>"),
                    relationshipXml("rId1", "comments", "../comments1.xml"), workbook);
  // The A1 comment stands before the break and is still not kept: a damaged part is dropped as a
  // whole.
  EXPECT_TRUE(sheet->comments.empty());
}

}  // namespace
}  // namespace qv::spreadsheet
