#!/usr/bin/python3
"""Writes the small .xlsx fixtures of the reader's tests and fuzz seeds.

Run from anywhere: /usr/bin/python3 make_fixtures.py (Debian's python3-openpyxl).
"""
import datetime
import os
import zipfile

import openpyxl
from openpyxl.styles import Alignment, Font, PatternFill
from openpyxl.worksheet.hyperlink import Hyperlink

HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = os.path.join(HERE, "fuzz", "decode_workbook")


def fixed_times(path):
    """Rewrites the archive with fixed timestamps so reruns give equal bytes."""
    with zipfile.ZipFile(path) as source:
        items = [(info, source.read(info)) for info in source.infolist()]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for info, data in items:
            info.date_time = (2024, 1, 1, 0, 0, 0)
            target.writestr(info, data)
    with zipfile.ZipFile(path) as check:
        names = check.namelist()
    # openpyxl writes its core properties with the current time.
    assert "xl/workbook.xml" in names


def roster(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Roster"
    sheet.append(["Name", "Number", "Born", "Paid", "Ratio"])
    sheet.append(["Ann Lee", 7, datetime.date(2012, 5, 17), True, 0.25])
    sheet.append(["Bo Chen", 11, datetime.datetime(2011, 9, 1, 14, 30), False, 1.5])
    sheet.append(["Ann Lee", 3, None, None, "=B2+B3"])
    sheet["A1"].font = Font(bold=True, color="FFFF0000", size=14)
    sheet["B1"].fill = PatternFill("solid", fgColor="FFFFFF00")
    sheet["C1"].alignment = Alignment(horizontal="center", wrap_text=True)
    sheet["F2"] = datetime.time(18, 0)
    sheet.merge_cells("A6:C7")
    sheet["A6"] = "Merged"
    sheet["A8"].hyperlink = "https://example.org/team"
    sheet["A8"] = "Team page"
    sheet.column_dimensions["A"].width = 24
    notes = book.create_sheet("Notes")
    notes["A1"] = "Second sheet"
    notes.sheet_view.rightToLeft = True
    book.create_sheet("Hidden").sheet_state = "hidden"
    book.save(path)
    fixed_times(path)


def tiny(path):
    book = openpyxl.Workbook()
    book.active["A1"] = "x"
    book.active["B2"] = 2.5
    book.save(path)
    fixed_times(path)


def handmade(path):
    """Parts openpyxl does not write: shared and rich strings, shared
    formulas, a theme colour, a date system and column definitions."""
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    parts = {
        "[Content_Types].xml": '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
        "xl/_rels/workbook.xml.rels":
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
            '<Relationship Id="rId2" Type="%s/styles" Target="styles.xml"/>'
            '<Relationship Id="rId3" Type="%s/sharedStrings" Target="/xl/sharedStrings.xml"/>'
            '</Relationships>' % (rel, rel, rel),
        "xl/workbook.xml":
            '<workbook xmlns="%s" xmlns:r="%s"><workbookPr date1904="1"/><sheets>'
            '<sheet name="Games" sheetId="1" r:id="rId1"/></sheets><definedNames>'
            '<definedName name="Scores">Games!$A$1:$C$3</definedName></definedNames></workbook>' % (main, rel),
        "xl/styles.xml":
            '<styleSheet xmlns="%s"><numFmts><numFmt numFmtId="164" formatCode="d/m/yyyy"/></numFmts>'
            '<fonts><font><sz val="11"/><color theme="1"/></font></fonts><fills><fill><patternFill/></fill></fills>'
            '<borders><border><left style="thin"><color indexed="8"/></left></border></borders>'
            '<cellXfs><xf/><xf numFmtId="164" borderId="0"><alignment wrapText="1"/></xf></cellXfs>'
            '<dxfs><dxf><font><b/></font></dxf></dxfs></styleSheet>' % main,
        "xl/sharedStrings.xml":
            '<sst xmlns="%s"><si><t>Home</t></si><si><r><rPr><b/><sz val="12"/><color rgb="FFFF0000"/></rPr>'
            '<t>Away</t></r><r><t xml:space="preserve"> team</t></r><rPh><t>x</t></rPh></si><si/></sst>' % main,
        "xl/worksheets/sheet1.xml":
            '<worksheet xmlns="%s" xmlns:r="%s"><sheetViews><sheetView rightToLeft="0"/></sheetViews>'
            '<cols><col min="1" max="3" width="12"/></cols><sheetData>'
            '<row r="1" ht="20"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" s="1"><v>45000</v></c></row>'
            '<row r="2"><c r="A2"><v>3</v></c><c r="B2"><f t="shared" si="0" ref="B2:B3">A2*2</f><v>6</v></c>'
            '<c r="C2" t="inlineStr"><is><t>note</t></is></c></row>'
            '<row r="3"><c r="A3"><v>4.5</v></c><c r="B3"><f t="shared" si="0"/><v>9</v></c>'
            '<c r="C3" t="e"><v>#N/A</v></c></row></sheetData>'
            '<mergeCells><mergeCell ref="C2:C3"/></mergeCells>'
            '<hyperlinks><hyperlink ref="A1" location="Games!C3"/></hyperlinks>'
            '<rowBreaks><brk id="2"/></rowBreaks></worksheet>' % (main, rel),
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for name, text in parts.items():
            info = zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0))
            target.writestr(info, text, zipfile.ZIP_DEFLATED)


def main():
    os.makedirs(SEEDS, exist_ok=True)
    roster(os.path.join(HERE, "openpyxl_roster.xlsx"))
    roster(os.path.join(SEEDS, "roster.xlsx"))
    tiny(os.path.join(SEEDS, "tiny.xlsx"))
    handmade(os.path.join(SEEDS, "handmade.xlsx"))


if __name__ == "__main__":
    main()
