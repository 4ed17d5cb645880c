#!/usr/bin/python3
"""Writes the .xls benchmark input into the folder given as the argument.

rows65536.xls  65,536 rows x 10 columns, as LibreOffice saves them in the
               Excel 97-2003 format: shared strings (two text columns, one
               of 65,536 distinct names, one of 40 team names), RK and
               MULRK whole numbers and hundredths, NUMBER decimals, and one
               formula column filled down (SHRFMLA)

rows65536_values.xls  the same without the formula column: the cells a
               reader that passes over formulas reads too, for a like
               comparison with one

With a second argument N it writes rowsN.xls and rowsN_values.xls instead:
N rows of the same layout, 65,536 rows a sheet (the format's limit),
further sheets after it.

The workbook is first written as .xlsx (the standard library only); LibreOffice
headless converts it once. The .xls is kept between runs.
"""
import os
import random
import subprocess
import sys
import tempfile
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"
ROWS = 65536
TEAMS = ["Team %02d" % i for i in range(40)]


def sheet_xml(strings, first, count, rng, formulas):
    """Rows first+1 .. first+count of the workbook, numbered 1.. on their sheet."""
    rows = []
    for r in range(1, count + 1):
        name = strings.setdefault("Player %05d" % (first + r), len(strings))
        team = strings.setdefault(TEAMS[r % len(TEAMS)], len(strings))
        goals = rng.randint(0, 40)
        # One shared formula filled down the column, as a spreadsheet
        # program keeps a dragged formula; LibreOffice writes it as SHRFMLA.
        if r == 1:
            formula = '<f t="shared" ref="I1:I%d" si="0">E1+F1*2</f>' % count
        else:
            formula = '<f t="shared" si="0"/>'
        cells = [
            '<c r="A%d" t="s"><v>%d</v></c>' % (r, name),
            '<c r="B%d"><v>%d</v></c>' % (r, r),
            '<c r="C%d"><v>%.2f</v></c>' % (r, rng.randint(0, 99999) / 100),
            '<c r="D%d"><v>%r</v></c>' % (r, rng.random() * 1000),
            '<c r="E%d"><v>%d</v></c>' % (r, goals),
            '<c r="F%d"><v>%d</v></c>' % (r, rng.randint(0, 40)),
            '<c r="G%d"><v>%d</v></c>' % (r, rng.randint(0, 90)),
            '<c r="H%d"><v>%d</v></c>' % (r, rng.randint(1990, 2010)),
            '<c r="I%d">%s<v>0</v></c>' % (r, formula),
            '<c r="J%d" t="s"><v>%d</v></c>' % (r, team),
        ]
        if not formulas:
            del cells[8]
        rows.append('<row r="%d">%s</row>' % (r, "".join(cells)))
    return '<worksheet xmlns="%s"><sheetData>%s</sheetData></worksheet>' % (MAIN, "".join(rows))


def write_xlsx(path, total, formulas):
    strings = {}
    rng = random.Random(26)
    counts = [min(ROWS, total - first) for first in range(0, total, ROWS)]
    sheets = [sheet_xml(strings, sum(counts[:i]), count, rng, formulas) for i, count in enumerate(counts)]
    items = "".join("<si><t>%s</t></si>" % text for text in strings)
    names = ["Players"] + ["Players %d" % (i + 1) for i in range(1, len(sheets))]
    parts = {
        "[Content_Types].xml": '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        + "".join('<Override PartName="/xl/worksheets/sheet%d.xml" '
                  'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' % (i + 1)
                  for i in range(len(sheets))) +
        '<Override PartName="/xl/sharedStrings.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>',
        "_rels/.rels": '<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/officeDocument" '
        'Target="xl/workbook.xml"/></Relationships>' % (PKG_REL, REL),
        "xl/workbook.xml": '<workbook xmlns="%s" xmlns:r="%s"><sheets>%s</sheets></workbook>' % (
            MAIN, REL, "".join('<sheet name="%s" sheetId="%d" r:id="rIdS%d"/>' % (name, i + 1, i + 1)
                               for i, name in enumerate(names))),
        "xl/_rels/workbook.xml.rels": '<Relationships xmlns="%s">%s<Relationship Id="rId2" Type="%s/sharedStrings" '
        'Target="sharedStrings.xml"/></Relationships>' % (PKG_REL, "".join(
            '<Relationship Id="rIdS%d" Type="%s/worksheet" Target="worksheets/sheet%d.xml"/>' % (i + 1, REL, i + 1)
            for i in range(len(sheets))), REL),
        "xl/sharedStrings.xml": '<sst xmlns="%s" uniqueCount="%d">%s</sst>' % (MAIN, len(strings), items),
    }
    for i, sheet in enumerate(sheets):
        parts["xl/worksheets/sheet%d.xml" % (i + 1)] = sheet
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, content in parts.items():
            archive.writestr(name, content)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/tmp/xls_bench"
    total = int(sys.argv[2]) if len(sys.argv) > 2 else ROWS
    os.makedirs(folder, exist_ok=True)
    for name, formulas in (("rows%d" % total, True), ("rows%d_values" % total, False)):
        target = os.path.join(folder, name + ".xls")
        if os.path.exists(target):
            continue
        with tempfile.TemporaryDirectory() as work:
            source = os.path.join(work, name + ".xlsx")
            write_xlsx(source, total, formulas)
            subprocess.run(["soffice", "--headless", "--convert-to", "xls", "--outdir", work, source], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.replace(os.path.join(work, name + ".xls"), target)


if __name__ == "__main__":
    main()
