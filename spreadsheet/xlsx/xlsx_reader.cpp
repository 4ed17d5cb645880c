#include "spreadsheet/xlsx/xlsx_reader.h"

#include "spreadsheet/xlsx/hyperlinks.h"
#include "spreadsheet/xlsx/merged_cells.h"
#include "spreadsheet/xlsx/sheet_relationships.h"
#include "spreadsheet/xlsx/worksheet_part.h"

#include <algorithm>
#include <stdexcept>

namespace qv::spreadsheet {

XlsxReader::XlsxReader(Workbook& owner, ZipArchive package) : workbook(owner), archive(std::move(package)) {}

void XlsxReader::readSheetParts(Workbook& owner, const std::string& sheetName) {
    auto found = pendingSheetElements.find(sheetName);
    if (found == pendingSheetElements.end()) return;
    pugi::xml_node element = found->second;
    pendingSheetElements.erase(found);
    auto& pending = owner.pendingSheets;
    pending.erase(std::remove(pending.begin(), pending.end(), sheetName), pending.end());

    readWorksheetPart(*this, element);
    readMergedCells(*this, sheetName);
    readSheetRelationships(*this, sheetName);
    readHyperlinks(*this, sheetName);
    readPageBreaks(*this, sheetName);
}

void XlsxReader::noteRelationshipId(const std::string& id) {
    if (relationshipIdSet_.insert(id).second) relationshipIds.push_back(id);
}

XmlDocument* XlsxReader::findPart(const std::string& path) {
    auto found = xmlParts.find(path);
    return found == xmlParts.end() ? nullptr : &found->second;
}

XlsxReader& xlsxReaderOf(Workbook& workbook) {
    auto* reader = dynamic_cast<XlsxReader*>(workbook.reader.get());
    if (!reader) throw std::logic_error("The workbook was not opened from an .xlsx package");
    return *reader;
}

}  // namespace qv::spreadsheet
