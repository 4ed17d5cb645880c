/*
 * Free functions wrap XML fragments in their root elements, and TestPackage gathers sheets, parts
 * and workbook fragments through calls that chain. Nothing is assembled until parts() or build()
 * is called; parts() works on a copy, so a package can be built again after more changes. Strings
 * go into the XML unescaped, so a test can write markup, even broken markup, and must escape
 * special characters itself.
 */
#pragma once

// Builds small .xlsx packages in memory for the reader's tests: a valid
// minimal package whose parts a test replaces, drops or adds to.

#include "spreadsheet/zip/zip_test_builder.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qv::spreadsheet::testing {

inline constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves two ends: the r: prefix in worksheets and workbooks, and the stem of relationship types,
// to which a kind such as "/table" is added.
inline constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The before and after fragments become siblings of sheetData, for worksheet elements that stand
// ahead of it or follow it.
inline std::string worksheetXml(const std::string& sheetData, const std::string& before = "",
                                const std::string& after = "") {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"") + kMainNs + "\" xmlns:r=\"" +
         kRelNs + "\">" + before + "<sheetData>" + sheetData + "</sheetData>" + after + "</worksheet>";
}

// A relationships part holding the elements.
inline std::string relationshipsXml(const std::string& relationships) {
  return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + relationships +
         "</Relationships>";
}

// One relationship of the transitional type ending in the kind ("table").
inline std::string relationshipXml(const std::string& id, const std::string& kind, const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + std::string(kRelNs) + "/" + kind + "\" Target=\"" + target +
         "\"/>";
}

inline std::string sharedStringsXml(const std::string& items) {
  return std::string("<sst xmlns=\"") + kMainNs + "\">" + items + "</sst>";
}

inline std::string stylesXml(const std::string& body) {
  return std::string("<styleSheet xmlns=\"") + kMainNs + "\">" + body + "</styleSheet>";
}

// Two fonts, the usual two fills, one border and cellXfs with: 0 General,
// 1 date (id 14), 2 time (id 21), 3 custom date-time, 4 two decimals (id 2).
inline std::string defaultStyles() {
  // Cell format 3 is the only one with the second font (bold, red, 14 point Arial), and format 4
  // the only one with the second fill. Tests refer to formats by position, so new ones belong at
  // the end.
  return stylesXml(
      "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd hh:mm\"/></numFmts>"
      "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
      "<font><b/><sz val=\"14\"/><color rgb=\"FFFF0000\"/><name val=\"Arial\"/></font></fonts>"
      "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
      "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
      "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
      "<cellXfs count=\"5\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
      "<xf numFmtId=\"14\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
      "<xf numFmtId=\"21\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
      "<xf numFmtId=\"164\" fontId=\"1\" fillId=\"0\" borderId=\"0\"/>"
      "<xf numFmtId=\"2\" fontId=\"0\" fillId=\"1\" borderId=\"0\"/></cellXfs>");
}

class TestPackage {
 public:
  // These parts back the styles and sharedStrings relationships that parts() writes. Dropping one
  // with without() leaves its relationship in place, pointing at nothing.
  TestPackage() {
    m_parts["[Content_Types].xml"] =
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
    m_parts["xl/styles.xml"] = defaultStyles();
    m_parts["xl/sharedStrings.xml"] = sharedStringsXml("");
  }

  // Adds a sheet with its worksheet part at xl/worksheets/sheetN.xml.
  TestPackage& sheet(const std::string& name, const std::string& partXml) {
    // N is the sheet's place in the order of calls, from 1.
    m_sheets.push_back({name, partXml});
    return *this;
  }
  // Replaces a part already at the path, the defaults included. A worksheet path that sheet() also
  // fills is the exception: parts() writes the sheets later, so the sheet's XML wins.
  TestPackage& part(const std::string& path, std::string content) {
    m_parts[path] = std::move(content);
    return *this;
  }
  // Takes effect at the end of parts(), so it also removes generated parts and may be called
  // before the part is added.
  TestPackage& without(const std::string& path) {
    m_dropped.push_back(path);
    return *this;
  }
  // Extra children of the workbook element, after the sheets.
  TestPackage& workbookExtra(std::string xml) {
    // A second call replaces the first fragment instead of adding to it; the same goes for the two
    // setters below.
    m_workbookExtra = std::move(xml);
    return *this;
  }
  // The fragment goes ahead of the sheets element, while workbookExtra follows it.
  TestPackage& workbookProperties(std::string xml) {
    m_workbookProperties = std::move(xml);
    return *this;
  }
  // Extra Relationship elements of the workbook's relationships part.
  TestPackage& workbookRelationships(std::string xml) {
    m_workbookRelationships = std::move(xml);
    return *this;
  }

  std::map<std::string, std::string> parts() const {
    std::map<std::string, std::string> all = m_parts;
    // Ids 100 and 101 stay clear of the sheets, which take rId1, rId2 and so on. Extra
    // relationships need ids outside both groups.
    std::string rels =
        std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">") +
        "<Relationship Id=\"rId100\" Type=\"" + kRelNs + "/styles\" Target=\"styles.xml\"/>" +
        "<Relationship Id=\"rId101\" Type=\"" + kRelNs + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    std::string sheets;
    for (std::size_t i = 0; i < m_sheets.size(); ++i) {
      std::string n = std::to_string(i + 1);
      // Targets are relative to xl/, so the second sheet's worksheets/sheet2.xml is the part
      // stored below as xl/worksheets/sheet2.xml.
      rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRelNs + "/worksheet\" Target=\"worksheets/sheet" + n +
              ".xml\"/>";
      sheets += "<sheet name=\"" + m_sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
      all["xl/worksheets/sheet" + n + ".xml"] = m_sheets[i].second;
    }
    rels += m_workbookRelationships + "</Relationships>";
    // A test that supplies its own workbook or relationships part keeps it whole, and the
    // fragments set for that part are then unused.
    if (!all.contains("xl/_rels/workbook.xml.rels")) all["xl/_rels/workbook.xml.rels"] = rels;
    if (!all.contains("xl/workbook.xml")) {
      all["xl/workbook.xml"] = std::string("<workbook xmlns=\"") + kMainNs + "\" xmlns:r=\"" + kRelNs + "\">" +
                               m_workbookProperties + "<sheets>" + sheets + "</sheets>" + m_workbookExtra +
                               "</workbook>";
    }
    // Dropping comes last; any earlier, the generated parts would be put back.
    for (const std::string& path : m_dropped) all.erase(path);
    return all;
  }

  // Entries are added in path order, since the map is sorted, not in the order of the calls.
  std::string build() const {
    TestZipBuilder zip;
    for (const auto& [path, content] : parts()) zip.add(path, content);
    return zip.build();
  }

 private:
  std::map<std::string, std::string> m_parts;
  // Sheet name, then worksheet XML.
  std::vector<std::pair<std::string, std::string>> m_sheets;
  std::vector<std::string> m_dropped;
  std::string m_workbookExtra;
  std::string m_workbookProperties;
  std::string m_workbookRelationships;
};

}  // namespace qv::spreadsheet::testing
