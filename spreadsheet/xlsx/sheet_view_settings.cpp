/*
 * Copies a sheet's display and protection switches from its parsed part into the worksheet. Each
 * reader takes an element located beforehand, or a child of the sheet properties, and leaves the
 * sheet untouched when there is nothing to read. They write separate fields and use nothing from
 * one another, so no order among them is needed here.
 */
#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xlsx/element_values.h"
#include "spreadsheet/xlsx/sheet_settings_readers.h"
#include "spreadsheet/xml/xml_queries.h"

#include <array>

// The sheet view, protection, tab colour and outline settings: one element
// each, read attribute by attribute.
namespace qv::spreadsheet {

namespace {

// Both frozen states become one kind, and their topLeftCell is not carried over; a split pane
// keeps it. A missing state equals none of the words, so it gives no pane even where xSplit or
// ySplit is written.
std::optional<SheetPane> paneOf(pugi::xml_node pane) {
  auto state = attributeValue(pane, "state");
  auto xSplit = wholeAttribute(pane, "xSplit");
  auto ySplit = wholeAttribute(pane, "ySplit");
  if (state == "frozen" || state == "frozenSplit")
    return SheetPane{SheetPaneKind::frozen, xSplit, ySplit, std::nullopt};
  if (state == "split") return SheetPane{SheetPaneKind::split, xSplit, ySplit, textAttribute(pane, "topLeftCell")};
  return std::nullopt;
}

}  // namespace

void readSheetView(const SheetPart& part) {
  pugi::xml_node view = part.elements.sheetView;
  if (!view) return;
  // A view without a pane element also goes through paneOf, where the missing state gives none.
  part.sheet.sheetView = SheetView{.showGridLines = isNotZero(view, "showGridLines"),
                                   .showRowColHeaders = isNotZero(view, "showRowColHeaders"),
                                   .zoomScale = wholeAttribute(view, "zoomScale"),
                                   .pane = paneOf(childElement(view, "pane"))};
}

void readSheetProtection(const SheetPart& part) {
  pugi::xml_node element = part.elements.sheetProtection;
  if (!element) return;
  // An action is allowed when its switch is written "0": the file's
  // switches say what protection forbids. Objects and scenarios are the
  // other way round, allowed unless "1".
  static constexpr std::array<std::pair<SheetProtectionOption, std::string_view>, 11> kForbiddenUnlessZero{{
      {SheetProtectionOption::formatCells, "formatCells"},
      {SheetProtectionOption::formatColumns, "formatColumns"},
      {SheetProtectionOption::formatRows, "formatRows"},
      {SheetProtectionOption::insertColumns, "insertColumns"},
      {SheetProtectionOption::insertRows, "insertRows"},
      {SheetProtectionOption::insertHyperlinks, "insertHyperlinks"},
      {SheetProtectionOption::deleteColumns, "deleteColumns"},
      {SheetProtectionOption::deleteRows, "deleteRows"},
      {SheetProtectionOption::sort, "sort"},
      {SheetProtectionOption::autoFilter, "autoFilter"},
      {SheetProtectionOption::pivotTables, "pivotTables"},
  }};
  SheetProtection protection{.isProtected = isOne(element, "sheet")};
  // Absence is not "0", so an unwritten switch leaves its action forbidden: sort="0" allows
  // sorting, and no sort attribute does not.
  for (const auto& [option, name] : kForbiddenUnlessZero)
    if (attributeValue(element, name) == "0") protection.allowed.insert(option);
  if (!isOne(element, "objects")) protection.allowed.insert(SheetProtectionOption::editObjects);
  if (!isOne(element, "scenarios")) protection.allowed.insert(SheetProtectionOption::editScenarios);
  // Stored as a whole, so permissions from an earlier value cannot mix with the new set.
  part.sheet.protection = std::move(protection);
}

void readTabColor(const SheetPart& part) {
  pugi::xml_node color = childElement(part.elements.sheetProperties, "tabColor");
  // A missing element and a theme index that gives no colour end alike, with the tab colour left
  // as it was.
  if (auto tab = sheetColorOf(part.sheet.workbook(), color)) part.sheet.tabColor = std::move(*tab);
}

void readOutlineSettings(const SheetPart& part) {
  pugi::xml_node outline = childElement(part.elements.sheetProperties, "outlinePr");
  if (!outline) return;
  // An attribute that is not written counts as on, so an empty outlinePr gives true for all three.
  part.sheet.outlineSettings = OutlineSettings{.summaryBelow = isNotZero(outline, "summaryBelow"),
                                               .summaryRight = isNotZero(outline, "summaryRight"),
                                               .showOutlineSymbols = isNotZero(outline, "showOutlineSymbols")};
}

}  // namespace qv::spreadsheet
