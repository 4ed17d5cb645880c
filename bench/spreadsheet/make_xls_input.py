#!/usr/bin/python3
"""Writes the .xls benchmark input into the folder given as the argument.

rows65536.xls  65,536 rows x 10 columns, as LibreOffice saves them in the
               Excel 97-2003 format: shared strings (two text columns, one
               of 65,536 distinct names, one of 40 team names), RK and
               MULRK whole numbers and hundredths, NUMBER decimals, and one
               formula column filled down (SHRFMLA)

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


def sheet_xml(strings):
    rng = random.Random(26)
    rows = []
    for r in range(1, ROWS + 1):
        name = strings.setdefault("Player %05d" % r, len(strings))
        team = strings.setdefault(TEAMS[r % len(TEAMS)], len(strings))
        goals = rng.randint(0, 40)
        # One shared formula filled down the column, as a spreadsheet
        # program keeps a dragged formula; LibreOffice writes it as SHRFMLA.
        if r == 1:
            formula = '<f t="shared" ref="I1:I%d" si="0">E1+F1*2</f>' % ROWS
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
        rows.append('<row r="%d">%s</row>' % (r, "".join(cells)))
    return '<worksheet xmlns="%s"><sheetData>%s</sheetData></worksheet>' % (MAIN, "".join(rows))


def write_xlsx(path):
    strings = {}
    sheet = sheet_xml(strings)
    items = "".join("<si><t>%s</t></si>" % text for text in strings)
    parts = {
        "[Content_Types].xml": '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/sharedStrings.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>',
        "_rels/.rels": '<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/officeDocument" '
        'Target="xl/workbook.xml"/></Relationships>' % (PKG_REL, REL),
        "xl/workbook.xml": '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="Players" sheetId="1" r:id="rId1"/>'
        "</sheets></workbook>" % (MAIN, REL),
        "xl/_rels/workbook.xml.rels": '<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/worksheet" '
        'Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="%s/sharedStrings" '
        'Target="sharedStrings.xml"/></Relationships>' % (PKG_REL, REL, REL),
        "xl/worksheets/sheet1.xml": sheet,
        "xl/sharedStrings.xml": '<sst xmlns="%s" uniqueCount="%d">%s</sst>' % (MAIN, len(strings), items),
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, content in parts.items():
            archive.writestr(name, content)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/tmp/xls_bench"
    os.makedirs(folder, exist_ok=True)
    target = os.path.join(folder, "rows65536.xls")
    if os.path.exists(target):
        return
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "rows65536.xlsx")
        write_xlsx(source)
        subprocess.run(["soffice", "--headless", "--convert-to", "xls", "--outdir", work, source], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.replace(os.path.join(work, "rows65536.xls"), target)


if __name__ == "__main__":
    main()
