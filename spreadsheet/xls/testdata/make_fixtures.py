#!/usr/bin/python3
"""Writes the small .xls fixtures of the reader's tests: each workbook is made
as .xlsx with openpyxl and saved as Excel 97-2003 by LibreOffice headless.

Run from anywhere: /usr/bin/python3 make_fixtures.py (Debian's python3-openpyxl
and libreoffice-calc-nogui). The tests never run LibreOffice; they read the
committed .xls files.
"""
import datetime
import os
import shutil
import subprocess
import tempfile
import zipfile

import openpyxl
from openpyxl.styles import Alignment, Font, PatternFill

HERE = os.path.dirname(os.path.abspath(__file__))


def roster(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Roster"
    sheet.append(["Name", "Number", "Height", "Joined", "Captain", "Dues", "Label"])
    players = [
        ("Zoë Ångström", 7, 1.72, datetime.date(2020, 1, 1), True, 25.5),
        ("Łukasz", 12, 1.8, datetime.date(2024, 2, 29), False, 0),
        ("Bo", -3, 1.655, datetime.date(1999, 12, 31), False, 1234567.25),
        ("Ana", 100000, 2, datetime.date(2023, 6, 15), True, -40),
    ]
    for row, player in enumerate(players, start=2):
        sheet.append(list(player))
        sheet.cell(row, 7, f'=IF(E{row},"captain","player")')
    for row in range(2, 6):
        sheet.cell(row, 8, f"=B{row}*2+C{row}")
    sheet["A1"].font = Font(bold=True)
    sheet["F2"].number_format = "0.00"
    sheet["A7"] = "Notes across three columns"
    sheet.merge_cells("A7:C8")
    sheet["A7"].alignment = Alignment(horizontal="center", wrap_text=True)
    sheet["D7"].fill = PatternFill("solid", fgColor="FFFF00")
    sheet.column_dimensions["A"].width = 24
    sheet.row_dimensions[7].height = 30
    for row in range(2, 6):
        sheet.cell(row, 4).number_format = "yyyy-mm-dd"

    totals = book.create_sheet("Season Totals")
    totals["A1"] = "Players"
    totals["B1"] = "=COUNTA(Roster!A2:A5)"
    totals["A2"] = "Dues"
    totals["B2"] = "=SUM(Roster!F2:F5)"
    totals["A3"] = "Error"
    totals["B3"] = "=1/0"
    hidden = book.create_sheet("Hidden")
    hidden.sheet_state = "hidden"
    hidden["A1"] = 1
    book.save(path)


MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"


def write_package(path, sheet_xml, strings, workbook_properties=""):
    """A minimal package written part by part: openpyxl has no shared formulas."""
    items = "".join('<si><t xml:space="preserve">%s</t></si>' % text for text in strings)
    parts = {
        "[Content_Types].xml": '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/sharedStrings.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
        '<Override PartName="/xl/styles.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/></Types>',
        "_rels/.rels": '<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/officeDocument" '
        'Target="xl/workbook.xml"/></Relationships>' % (PKG_REL, REL),
        "xl/workbook.xml": '<workbook xmlns="%s" xmlns:r="%s">%s<sheets><sheet name="Games" sheetId="1" r:id="rId1"/>'
        "</sheets></workbook>" % (MAIN, REL, workbook_properties),
        "xl/_rels/workbook.xml.rels": '<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/worksheet" '
        'Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="%s/sharedStrings" '
        'Target="sharedStrings.xml"/><Relationship Id="rId3" Type="%s/styles" Target="styles.xml"/>'
        "</Relationships>" % (PKG_REL, REL, REL, REL),
        "xl/styles.xml": '<styleSheet xmlns="%s"><numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy-mm-dd"/>'
        '</numFmts><fonts count="1"><font><sz val="10"/><name val="Arial"/></font></fonts>'
        '<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/>'
        '</fill></fills><borders count="1"><border/></borders><cellXfs count="2">'
        '<xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>'
        '<xf numFmtId="164" fontId="0" fillId="0" borderId="0" applyNumberFormat="1"/></cellXfs></styleSheet>' % MAIN,
        "xl/worksheets/sheet1.xml": '<worksheet xmlns="%s"><sheetData>%s</sheetData></worksheet>' % (MAIN, sheet_xml),
        "xl/sharedStrings.xml": '<sst xmlns="%s" uniqueCount="%d">%s</sst>' % (MAIN, len(strings), items),
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, content in parts.items():
            archive.writestr(name, content)


def games(path):
    """Shared formulas filled down, booleans, errors, the 1904 date system,
    two-byte text and a shared-string table long enough to run on into
    CONTINUE records."""
    strings = ["Home", "Away", "\u041c\u043e\u0441\u043a\u0432\u0430 \u5317\u4eac", "x" * 9000]
    strings += ["Team %03d" % i for i in range(600)]
    rows = []
    for r in range(1, 41):
        formula = ('<f t="shared" ref="D1:D40" si="0">B1-C1</f>' if r == 1 else '<f t="shared" si="0"/>')
        total = ('<f t="shared" ref="E1:E40" si="1">SUM($B$1:B1)</f>' if r == 1 else '<f t="shared" si="1"/>')
        cells = [
            '<c r="A%d" t="s"><v>%d</v></c>' % (r, 4 + r),
            '<c r="B%d"><v>%d</v></c>' % (r, r % 7),
            '<c r="C%d"><v>%d</v></c>' % (r, r % 5),
            '<c r="D%d">%s<v>%d</v></c>' % (r, formula, r % 7 - r % 5),
            '<c r="E%d">%s<v>0</v></c>' % (r, total),
            '<c r="F%d" t="b"><v>%d</v></c>' % (r, r % 2),
            '<c r="G%d" s="1"><v>%d</v></c>' % (r, 43831 + r),
        ]
        rows.append('<row r="%d">%s</row>' % (r, "".join(cells)))
    rows.append('<row r="42"><c r="A42" t="s"><v>2</v></c><c r="B42" t="s"><v>3</v></c>'
                '<c r="C42" t="e"><v>#N/A</v></c><c r="D42"><f>1/0</f><v>0</v></c>'
                '<c r="E42" t="str"><f>A42&amp;"!"</f><v></v></c></row>')
    write_package(path, "".join(rows), strings, '<workbookPr date1904="1"/>')


def convert(source, folder):
    subprocess.run(["soffice", "--headless", "--convert-to", "xls", "--outdir", folder, source],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    with tempfile.TemporaryDirectory() as work:
        for name, make in [("roster", roster), ("games", games)]:
            source = os.path.join(work, name + ".xlsx")
            make(source)
            convert(source, work)
            shutil.copy(os.path.join(work, name + ".xls"), os.path.join(HERE, name + ".xls"))


if __name__ == "__main__":
    main()
