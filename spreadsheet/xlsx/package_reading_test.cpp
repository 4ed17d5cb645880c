/*
 * Builds small packages in memory with TestPackage, decodes them and checks either the resulting
 * workbook or the exact error. Reading has two stages: decodeWorkbook opens the package and its
 * workbook-wide parts, then sheetsByName or ensureWorksheet reads the worksheets, so some tests
 * look at the state between those calls. xlsxReaderOf reaches the reader behind a decoded
 * workbook, for its archive, parsed parts and relationship ids. The last test calls the path
 * functions directly, without a package.
 */
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/package_paths.h"
#include "spreadsheet/xlsx/test_package.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"
#include "spreadsheet/xml/xml_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::spreadsheet {
namespace {

using testing::kRelNs;
using testing::relationshipsXml;
using testing::relationshipXml;
using testing::TestPackage;
using testing::worksheetXml;

// Runs both stages, decoding and then reading the sheets, so a failure of either one is returned.
// An exception of another type is not caught here and fails the calling test by escaping.
template <typename Exception>
Exception failureOf(const std::string& bytes) {
  try {
    auto workbook = decodeWorkbook(bytes);
    sheetsByName(*workbook);
  } catch (const Exception& error) {
    return error;
  }
  ADD_FAILURE() << "no exception";
  // The function has to return an Exception and has none to give, so it leaves by a throw, which
  // also ends the calling test.
  throw std::logic_error("unreachable");
}

// A workbook part listing the sheet elements.
std::string workbookXmlOf(const std::string& sheets) {
  // The r prefix must be bound to the relationships namespace here, because the sheet elements
  // passed in carry r:id attributes.
  return std::string("<workbook xmlns:r=\"") + kRelNs + "\"><sheets>" + sheets + "</sheets></workbook>";
}

// Messages are compared whole, so a change of wording in the reader has to be repeated here.
const char* kNoWorkbook =
    "Not a valid .xlsx file: no readable workbook (xl/workbook.xml) was found. Only Office Open XML (.xlsx) "
    "spreadsheets are supported.";
const char* kMissingPart = "Not a valid .xlsx package (missing or unreadable required part).";

TEST(PackageReadingTest, BytesThatAreNoZipCarryTheZipErrorAsCause) {
  std::string truncated = TestPackage().sheet("S", worksheetXml("")).build();
  // A ZIP archive keeps its central directory at the end, so the first half still begins like an
  // archive but has lost its list of entries.
  truncated.resize(truncated.size() / 2);
  for (const std::string& bytes : {std::string("name,age\nAnn,4\n"), truncated}) {
    auto error = failureOf<ExcelArchiveException>(bytes);
    EXPECT_EQ(error.message(), "Not a valid .xlsx file: the data could not be read as a ZIP archive.");
    // No part is named, since the archive as a whole could not be read; the ZIP reader's own
    // exception is carried as the cause.
    EXPECT_FALSE(error.part());
    ASSERT_TRUE(error.cause());
    EXPECT_THROW(std::rethrow_exception(error.cause()), ExcelArchiveException);
  }
}

TEST(PackageReadingTest, PackageFailuresNameTheirPart) {
  struct Case {
    TestPackage package;
    std::string message, part;
  };
  // The first package only gains a mimetype entry over the default one, which decodes without
  // error elsewhere in these tests; that entry alone is enough to have it refused as holding no
  // workbook. The others each lose one required part.
  std::vector<Case> cases{
      {TestPackage().part("mimetype", "application/vnd.oasis.opendocument.spreadsheet"), kNoWorkbook,
       "xl/workbook.xml"},
      {TestPackage().without("xl/workbook.xml"), kNoWorkbook, "xl/workbook.xml"},
      {TestPackage().without("[Content_Types].xml"), kMissingPart, "[Content_Types].xml"},
      {TestPackage().without("xl/_rels/workbook.xml.rels"), kMissingPart, "xl/_rels/workbook.xml.rels"},
  };
  for (const Case& c : cases) {
    auto error = failureOf<ExcelArchiveException>(c.package.build());
    EXPECT_EQ(error.message(), c.message);
    EXPECT_EQ(error.part(), c.part);
  }
}

TEST(PackageReadingTest, StylesFailuresAreFormatErrors) {
  // The relationship points at styles.xml but has the type URI of the strict variant of the
  // format, and decoding then fails just as it does when the styles part itself is absent.
  std::string strictRels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/styles\" "
      "Target=\"styles.xml\"/></Relationships>";
  for (const TestPackage& package :
       {TestPackage().part("xl/_rels/workbook.xml.rels", strictRels), TestPackage().without("xl/styles.xml")}) {
    auto error = failureOf<ExcelFormatException>(package.build());
    EXPECT_EQ(error.message(), "Corrupt or unreadable styles part.");
    EXPECT_EQ(error.part(), "xl/styles.xml");
  }
}

TEST(PackageReadingTest, MalformedGlobalPartFailsWithTheXmlReadersError) {
  // Both elements are left open, so the text ends before the document does. The test looks for a
  // fragment of the message and leaves the rest of the wording free.
  auto error = failureOf<ExcelFormatException>(TestPackage().part("xl/workbook.xml", "<workbook><sheets>").build());
  EXPECT_EQ(error.part(), "xl/workbook.xml");
  EXPECT_NE(error.message().find("Malformed XML"), std::string::npos);
}

TEST(PackageReadingTest, WorkbookWithoutSheetsIsCorrupted) {
  // Decoding stands outside the try block: a package that lists no sheets must open, and the error
  // may come only when the sheets are asked for.
  auto workbook = decodeWorkbook(TestPackage().build());
  try {
    sheetsByName(*workbook);
    FAIL();
  } catch (const ExcelFormatException& error) {
    // what() puts the type's name before the text, unlike message(), which the other tests
    // compare.
    EXPECT_EQ(std::string(error.what()), "ExcelFormatException: Corrupted Excel file.");
  }
}

TEST(PackageReadingTest, SheetsKeepWorkbookOrderAndSameNamesGiveOneSheet) {
  std::string rels = relationshipsXml(relationshipXml("rId1", "styles", "/xl/styles.xml") +
                                      relationshipXml("rId2", "worksheet", "/xl/worksheets/a.xml") +
                                      relationshipXml("rId3", "worksheet", "worksheets/b.xml") +
                                      relationshipXml("rId4", "sharedStrings", "sharedStrings.xml"));
  // Four elements give three sheets: the second "Zeta" folds into the first, the hidden "Alpha" is
  // kept, and "Lost" stays as a sheet without cells because no relationship has the id rId9.
  std::string workbookXml = workbookXmlOf(
      "<sheet name=\"Zeta\" r:id=\"rId2\"/><sheet name=\"Alpha\" r:id=\"rId3\" state=\"hidden\"/>"
      "<sheet name=\"Zeta\" r:id=\"rId2\"/><sheet name=\"Lost\" r:id=\"rId9\"/>");
  auto workbook =
      decodeWorkbook(TestPackage()
                         .part("xl/_rels/workbook.xml.rels", rels)
                         .part("xl/workbook.xml", workbookXml)
                         .part("xl/worksheets/a.xml", worksheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"))
                         .part("xl/worksheets/b.xml", worksheetXml("<row r=\"2\"><c r=\"B2\"><v>2</v></c></row>"))
                         .build());
  SheetList sheets = sheetsByName(*workbook);
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(sheets[0]->name(), "Zeta");
  EXPECT_EQ(sheets[1]->name(), "Alpha");
  EXPECT_EQ(sheets[2]->name(), "Lost");
  EXPECT_EQ(sheets[0]->cellCount(), 1u);
  // The part holds a single row element, r="2", yet the count is 2: rows are counted up to the
  // last one used, not by the elements present.
  EXPECT_EQ(sheets[1]->rowCount(), 2);
  EXPECT_FALSE(sheets[2]->hasCells());
  // Once sheetsByName returns, no sheet may be left waiting to be read.
  EXPECT_TRUE(workbook->pendingSheets.empty());
}

TEST(PackageReadingTest, SheetsSharingOnePartBothReadItsCells) {
  // rId2 and rId3 spell one path in two ways, relative to the workbook's folder and from the
  // package root. "One" and "Three" share an id, while "Two" meets them only after the targets are
  // normalized.
  std::string rels = relationshipsXml(relationshipXml("rId1", "styles", "styles.xml") +
                                      relationshipXml("rId2", "worksheet", "worksheets/a.xml") +
                                      relationshipXml("rId3", "worksheet", "/xl/worksheets/a.xml"));
  std::string workbookXml = workbookXmlOf(
      "<sheet name=\"One\" r:id=\"rId2\"/><sheet name=\"Two\" r:id=\"rId3\"/>"
      "<sheet name=\"Three\" r:id=\"rId2\"/>");
  auto workbook =
      decodeWorkbook(TestPackage()
                         .part("xl/_rels/workbook.xml.rels", rels)
                         .part("xl/workbook.xml", workbookXml)
                         .part("xl/worksheets/a.xml", worksheetXml("<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>"))
                         .build());
  for (const auto& sheet : sheetsByName(*workbook)) {
    SCOPED_TRACE(sheet->name());
    // findCell counts rows and columns from zero, so A1 is (0, 0). The ASSERT stops the test
    // before the null pointer would be dereferenced below.
    ASSERT_NE(sheet->findCell(0, 0), nullptr);
    EXPECT_EQ(sheet->findCell(0, 0)->content, CellContent(IntegerContent{7}));
  }
}

// A part's path is recorded for every sheet that reads it, whichever sheet
// reads it last and in whatever order the sheets are read.
TEST(PackageReadingTest, EverySheetRecordsItsPartPath) {
  // Five sheets stand on two parts: a.xml serves three of them through two spellings of its path,
  // and b.xml serves two through one id.
  std::string rels = relationshipsXml(relationshipXml("rId9", "styles", "styles.xml") +
                                      relationshipXml("rId1", "worksheet", "worksheets/a.xml") +
                                      relationshipXml("rId2", "worksheet", "/xl/worksheets/a.xml") +
                                      relationshipXml("rId3", "worksheet", "worksheets/b.xml"));
  std::string workbookXml = workbookXmlOf(
      "<sheet name=\"One\" r:id=\"rId1\"/><sheet name=\"Two\" r:id=\"rId2\"/>"
      "<sheet name=\"Three\" r:id=\"rId1\"/><sheet name=\"Four\" r:id=\"rId3\"/>"
      "<sheet name=\"Five\" r:id=\"rId3\"/>");
  const std::string cell = worksheetXml("<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>");
  // The sheet read ahead of the others changes per round: the first user of a.xml, its last user,
  // and the last user of b.xml. A path recorded just for the first or last reader of a part would
  // be missing in one of them.
  for (const char* first : {"One", "Three", "Five"}) {
    SCOPED_TRACE(first);
    auto workbook = decodeWorkbook(TestPackage()
                                       .part("xl/_rels/workbook.xml.rels", rels)
                                       .part("xl/workbook.xml", workbookXml)
                                       .part("xl/worksheets/a.xml", cell)
                                       .part("xl/worksheets/b.xml", cell)
                                       .build());
    // Reads a single sheet by name; sheetsByName then has to complete the rest without reading
    // this one's cells twice, hence the count of 1 for every sheet.
    ensureWorksheet(*workbook, first);
    for (const auto& sheet : sheetsByName(*workbook)) EXPECT_EQ(sheet->cellCount(), 1u) << sheet->name();
    EXPECT_EQ(workbook->sheetPartPaths,
              (std::unordered_map<std::string, std::string>{{"One", "xl/worksheets/a.xml"},
                                                            {"Two", "xl/worksheets/a.xml"},
                                                            {"Three", "xl/worksheets/a.xml"},
                                                            {"Four", "xl/worksheets/b.xml"},
                                                            {"Five", "xl/worksheets/b.xml"}}));
  }
}

// A content types part of more than one piece is checked as it streams
// from the archive: over a table of parts, small and large, damaged early,
// late, past the first piece or in two ways at once, decoding fails as a
// tokenizer over the whole text does.
TEST(PackageReadingTest, StreamedContentTypesFailAsTheWholeTextDoes) {
  // The sizes below are chosen around a piece of 65,536 bytes. The table of at least 70,000 bytes
  // runs past it. In the split text, the opening tag, the four bytes of "<!--" and the filler make
  // 65,535 bytes, so 0xC3 is the last byte of the first piece and 0xA9 the first of the second.
  const std::string open = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
  std::string many;
  while (many.size() < 70'000) many += "<Default Extension=\"x\" ContentType=\"application/xml\"/>";
  // A two-byte character across the first piece's end.
  const std::string split = open + "<!--" + std::string(65'535 - open.size() - 4, 'a') + "\xC3\xA9-->";
  // The first three texts are well formed and the rest are damaged; the check on i < 3 at the end
  // depends on that order. Where a text has two faults, the one reported must be the one the
  // whole-text tokenizer reports. The NUL is added as a std::string because a literal would end at
  // it.
  const std::vector<std::string> texts = {
      open + many + "</Types>",
      "\xEF\xBB\xBF" + open + "</Types>",
      split + "</Types>",
      open + "<Default a=\"1\" a=\"2\"/>" + many + "</Types>",
      open + many + "<Default Extension=\"&bogus;\"/></Types>",
      open + many + "<Bad</Types>",
      open + many,
      open + many + "</Types><after/>",
      open + "<Default a=\"1\" a=\"2\"/>" + many + "\xC3\x28</Types>",
      open + "<Bad" + many + std::string(1, '\0') + "</Types>",
      open + many + "</Types>\xC3",
      open + "<Default a=\"1\" a=\"2\"/>\xC3\x28</Types>",
      open + "<Bad</Types>",
  };
  const std::string part = "[Content_Types].xml";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // "read" stands for success on both sides, so success and failure are compared as plain text.
    std::string whole = "read";
    try {
      XmlTokenizer tokenizer(texts[i], part);
      // The loop runs to the end of the document because the tokenizer reports damage only when it
      // gets there; stopping sooner would miss the late faults.
      while (tokenizer.next() != XmlEventKind::EndOfDocument) {
      }
    } catch (const ExcelFormatException& error) {
      whole = error.what();
    }
    std::string decoded = "read";
    try {
      decodeWorkbook(TestPackage().part(part, texts[i]).build());
    } catch (const SpreadsheetException& error) {
      decoded = error.what();
    }
    EXPECT_EQ(decoded, whole) << "text " << i;
    // Without a fixed expectation, both sides wrongly refusing a good text, or accepting a damaged
    // one, would still agree and pass.
    EXPECT_EQ(whole == "read", i < 3) << "text " << i;
  }
}

// Relationship ids are gathered as met while the package opens and made
// unique once it has opened: repeats within the relationships part and
// between it and the sheets' r:ids (gathered when the shared strings part
// is missing) leave each id once, where it was first met.
TEST(PackageReadingTest, RelationshipIdsKeepEachFirstOneInPlace) {
  // The second sheet's rId9 has no relationship, so it can enter the list only by way of the
  // sheets' r:ids.
  std::string workbookXml = workbookXmlOf(
      "<sheet name=\"One\" r:id=\"rId2\"/><sheet name=\"Two\" r:id=\"rId9\"/>"
      "<sheet name=\"Three\" r:id=\"rId1\"/>");
  const std::string cell = worksheetXml("<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>");
  for (bool sharedStrings : {true, false}) {
    SCOPED_TRACE(sharedStrings);
    // The shared strings relationship repeats an id as well.
    std::string rels = relationshipsXml(
        relationshipXml("rId3", "styles", "styles.xml") + relationshipXml("rId1", "worksheet", "worksheets/a.xml") +
        relationshipXml("rId3", "other", "x.xml") + relationshipXml("rId2", "worksheet", "worksheets/a.xml") +
        relationshipXml("rId1", "other", "y.xml") +
        (sharedStrings ? relationshipXml("rId2", "sharedStrings", "sharedStrings.xml") : ""));
    TestPackage package;
    package.part("xl/_rels/workbook.xml.rels", rels)
        .part("xl/workbook.xml", workbookXml)
        .part("xl/worksheets/a.xml", cell);
    if (sharedStrings) {
      package.part("xl/sharedStrings.xml", testing::sharedStringsXml(""));
    } else {
      package.without("xl/sharedStrings.xml");
    }
    auto workbook = decodeWorkbook(package.build());
    XlsxReader& reader = xlsxReaderOf(*workbook);
    // The relationships give rId3, rId1, rId3, rId2, rId1, which keeps rId3, rId1, rId2. With the
    // shared strings part missing, the sheets' rId2, rId9, rId1 add just rId9, and the part made
    // in memory takes the next number, rId10.
    const std::vector<std::string> expected = sharedStrings
                                                  ? std::vector<std::string>{"rId3", "rId1", "rId2"}
                                                  : std::vector<std::string>{"rId3", "rId1", "rId2", "rId9", "rId10"};
    EXPECT_EQ(reader.relationshipIds, expected);
    // An id noted later is kept once too.
    reader.noteRelationshipId("rId2");
    reader.noteRelationshipId("rId11");
    EXPECT_EQ(reader.relationshipIds.back(), "rId11");
    // rId2 is already listed and changes nothing, while rId11 is new: 3 + 1 ids in the first case,
    // 5 + 1 in the second.
    EXPECT_EQ(reader.relationshipIds.size(), sharedStrings ? 4u : 6u);
  }
}

TEST(PackageReadingTest, DefinedNamesAndProtection) {
  auto workbook = decodeWorkbook(
      TestPackage()
          .sheet("S", worksheetXml(""))
          .workbookExtra(
              "<workbookProtection lockStructure=\"1\" lockWindows=\"true\"/>"
              "<definedNames><definedName name=\"Total\" localSheetId=\"0\" hidden=\"1\">S!$A$1</definedName>"
              "<definedName>S!$B$1</definedName>"
              "<definedName name=\"Odd\" localSheetId=\"x\" comment=\"c\">S!A1:<![CDATA[B2]]></definedName>"
              "</definedNames>")
          .build());
  // Three elements give two names, as the one without a name attribute is passed over.
  ASSERT_EQ(workbook->definedNames.size(), 2u);
  EXPECT_EQ(workbook->definedNames[0], (DefinedName{"Total", "S!$A$1", 0, std::nullopt, true}));
  // The localSheetId "x" is no number and leaves the name without a sheet rather than failing.
  // Plain text and CDATA are joined: "S!A1:" and "B2" read as "S!A1:B2".
  EXPECT_EQ(workbook->definedNames[1], (DefinedName{"Odd", "S!A1:B2", std::nullopt, "c", false}));
  EXPECT_EQ(workbook->protection, (WorkbookProtection{true, false}));
}

TEST(PackageReadingTest, MissingSharedStringsPartIsCreatedInMemory) {
  auto workbook =
      decodeWorkbook(TestPackage()
                         .sheet("S", worksheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"))
                         .without("xl/sharedStrings.xml")
                         .workbookExtra("<definedNames><definedName name=\"N\">S!A1</definedName></definedNames>")
                         .build());
  XlsxReader& reader = xlsxReaderOf(*workbook);
  // The string table exists but is empty, and the new part is already in the archive, so later
  // steps can treat it like one that came with the package.
  EXPECT_EQ(reader.sharedStrings.size(), 0u);
  EXPECT_EQ(workbook->sharedStringsTarget, "sharedStrings.xml");
  EXPECT_TRUE(reader.archive.contains("xl/sharedStrings.xml"));
  EXPECT_EQ(workbook->definedNames.size(), 1u);

  // The package's ids are rId100 (styles), rId101 (a relationship to the
  // part that is missing) and rId1 (the sheet).
  pugi::xml_node rels = reader.findPart("xl/_rels/workbook.xml.rels")->root();
  // The new relationship is appended, so it is the last child. Its id is one above the highest
  // number in use: 101 gives rId102.
  pugi::xml_node added = rels.last_child();
  EXPECT_STREQ(added.attribute("Id").value(), "rId102");
  EXPECT_STREQ(added.attribute("Target").value(), "sharedStrings.xml");
  pugi::xml_node types = reader.findPart("[Content_Types].xml")->root();
  // The content types part names parts from the package root with a leading slash, whereas the
  // relationship's target above is relative to the workbook's folder.
  EXPECT_STREQ(types.last_child().attribute("PartName").value(), "/xl/sharedStrings.xml");
  EXPECT_STREQ(reader.findPart("xl/sharedStrings.xml")->root().name(), "sst");

  SheetList sheets = sheetsByName(*workbook);
  ASSERT_NE(sheets[0]->findCell(0, 0), nullptr);
  // The cell refers to string 0 of an empty table. The cell itself is kept, without content, and
  // reading does not fail.
  EXPECT_FALSE(sheets[0]->findCell(0, 0)->content);
}

TEST(PackageReadingTest, MalformedWorkbookWidePartsFailNamingThePart) {
  // One damaged text replaces three different parts in turn, so the message stays the same and
  // just the part named in the error may change.
  for (const char* path : {"[Content_Types].xml", "xl/_rels/workbook.xml.rels", "xl/workbook.xml"}) {
    SCOPED_TRACE(path);
    auto error = failureOf<ExcelFormatException>(
        TestPackage().sheet("S", worksheetXml("")).part(path, "<Types><Default/></Typo>").build());
    // The position counts bytes from zero: "<Types>" takes 7 and "<Default/>" takes 10, so the
    // wrong end tag starts at byte 17.
    EXPECT_EQ(error.message(), "Malformed XML at byte 17: the end tag </Typo> where </Types> belongs.");
    EXPECT_EQ(error.part(), path);
  }
}

// The workbook's relationships are read from the tokenizer's events when
// the part is spelt the usual way and from its parsed document otherwise:
// either way references in attribute values are resolved.
TEST(PackageReadingTest, WorkbookRelationshipsResolveReferencesInEitherSpelling) {
  const std::string pkg = "http://schemas.openxmlformats.org/package/2006/relationships";
  // "&#49;" and "&#x31;" both stand for the character "1", so the id must read as rId1 and the
  // target as worksheets/sheet1.xml. Left unresolved, the id would not match the sheet's r:id and
  // the sheet would have no cells.
  auto relationships = [](const std::string& prefix) {
    return "<" + prefix + "Relationship Id=\"rId100\" Type=\"" + kRelNs + "/styles\" Target=\"styles.xml\"/><" +
           prefix + "Relationship Id=\"rId&#49;\" Type=\"" + kRelNs +
           "/worksheet\" Target=\"worksheets/sheet&#x31;.xml\"/>";
  };
  // The first spelling makes the namespace the default one, while the second binds it to a prefix,
  // which sends the part through its parsed document.
  const std::string spellings[] = {
      "<Relationships xmlns=\"" + pkg + "\">" + relationships("") + "</Relationships>",
      "<pr:Relationships xmlns:pr=\"" + pkg + "\">" + relationships("pr:") + "</pr:Relationships>"};
  for (const std::string& rels : spellings) {
    SCOPED_TRACE(rels);
    auto workbook = decodeWorkbook(TestPackage()
                                       .sheet("S", worksheetXml("<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>"))
                                       .part("xl/_rels/workbook.xml.rels", rels)
                                       .build());
    // rId101 is the shared strings part made in memory.
    EXPECT_EQ(xlsxReaderOf(*workbook).relationshipIds, (std::vector<std::string>{"rId100", "rId1", "rId101"}));
    SheetList sheets = sheetsByName(*workbook);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->cellCount(), 1u);
    EXPECT_EQ(workbook->sheetPartPaths.at("S"), "xl/worksheets/sheet1.xml");
  }
}

// A workbook of many sheets would keep three documents of an element per
// sheet; they are read and dropped, and parsed again when asked for.
TEST(PackageReadingTest, WorkbookWidePartsAreNotKeptButFoundOnRequest) {
  auto workbook = decodeWorkbook(TestPackage().sheet("S", worksheetXml("")).build());
  XlsxReader& reader = xlsxReaderOf(*workbook);
  for (const char* path : {"[Content_Types].xml", "xl/_rels/workbook.xml.rels", "xl/workbook.xml"}) {
    SCOPED_TRACE(path);
    // Checked before findPart is called, because that call parses the part and keeps the document.
    EXPECT_FALSE(reader.xmlParts.contains(path));
    XmlDocument* document = reader.findPart(path);
    ASSERT_NE(document, nullptr);
    // The same pointer comes back the second time, so changes made through one lookup are seen by
    // the next.
    EXPECT_EQ(reader.findPart(path), document);
  }
  EXPECT_STREQ(reader.findPart("xl/workbook.xml")->root().name(), "workbook");
  // The sheets are read after the three documents were parsed again, which shows that sheet
  // reading does not depend on when those are asked for.
  EXPECT_EQ(sheetsByName(*workbook).size(), 1u);
}

TEST(PackageReadingTest, PageBreaksAndSheetRelationships) {
  // rId2 has no Target and is passed over. The text stops inside the fourth element, so the part
  // is not well formed, yet the relationships before the break must survive.
  std::string sheetRels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"t/hyperlink\" Target=\"https://a.example\" TargetMode=\"External\"/>"
      "<Relationship Id=\"rId2\" Type=\"t/x\"/>"
      "<Relationship Id=\"rId3\" Type=\"t/drawing\" Target=\"../drawings/d.xml\"/>"
      "<Relationship Id=\"rId4\" Type";  // breaks off here
  auto workbook = decodeWorkbook(
      TestPackage()
          .sheet("S", worksheetXml("", "",
                                   "<rowBreaks><brk id=\"0\"/><brk id=\"5\"/><brk id=\"5\"/><brk id=\"x\"/></rowBreaks>"
                                   "<colBreaks><brk id=\"3\"/><brk/></colBreaks>"))
          .sheet("T", worksheetXml(""))
          .part("xl/worksheets/_rels/sheet1.xml.rels", sheetRels)
          .build());
  SheetList sheets = sheetsByName(*workbook);
  // Of the row ids 0, 5, 5 and "x", one break remains: 0 and "x" are dropped and the repeat falls
  // together in the set. The column break without an id is dropped as well.
  EXPECT_EQ(sheets[0]->rowBreaks, (std::set<int>{5}));
  EXPECT_EQ(sheets[0]->columnBreaks, (std::set<int>{3}));
  ASSERT_EQ(sheets[0]->relationships.size(), 2u);
  EXPECT_EQ(sheets[0]->relationships[0], (SheetRelationship{"rId1", "t/hyperlink", "https://a.example", "External"}));
  EXPECT_EQ(sheets[0]->relationships[1], (SheetRelationship{"rId3", "t/drawing", "../drawings/d.xml", std::nullopt}));
  // The second sheet has no relationships part at all, which is no error and leaves the list
  // empty.
  EXPECT_TRUE(sheets[1]->relationships.empty());
}

TEST(PackagePathsTest, TargetsAndRelationshipIds) {
  EXPECT_EQ(normalizeTarget("/xl/worksheets/sheet1.xml"), "worksheets/sheet1.xml");
  EXPECT_EQ(normalizeTarget("/other.xml"), "other.xml");
  EXPECT_EQ(normalizeTarget("worksheets/sheet1.xml"), "worksheets/sheet1.xml");
  // The owner's folder is one level deep: the first ".." empties the path and the second has
  // nothing left to remove.
  EXPECT_EQ(resolveTarget("xl/b.xml", "../../a.xml"), "a.xml");
  EXPECT_EQ(resolveTarget("xl/worksheets/s.xml", "/xl/media/i.png"), "xl/media/i.png");
  EXPECT_EQ(resolveTarget("xl/drawings/drawing1.xml", "../media/./image1.png"), "xl/media/image1.png");
  EXPECT_EQ(relsPartName("xl/worksheets/sheet1.xml"), "xl/worksheets/_rels/sheet1.xml.rels");
  // The highest number stands in the middle, and by text order "rId3" would come after "rId10", so
  // neither the last id nor the greatest string gives 11.
  EXPECT_EQ(nextRelationshipId({"rId2", "rId10", "rId3"}), 11);
  // Writers that name relationships otherwise do not stop the workbook.
  EXPECT_EQ(nextRelationshipId({"R1a2b", "rId4", "rIdX", "rel7"}), 5);
  EXPECT_EQ(nextRelationshipId({}), 1);
}

}  // namespace
}  // namespace qv::spreadsheet
