#!/usr/bin/python3
"""Writes the benchmark workbooks into the folder given as the argument.

rows100k.xlsx    100,000 rows x 10 columns: 5 shared-string columns, 2 whole
                 numbers, 2 dates, 1 decimal; a styles part with 200 formats
numeric1000.xlsx 1,000 x 1,000 decimal numbers
strings1m.xlsx   1,000,000 unique shared strings, each used by one cell
merges10k.xlsx   20,000 rows x 4 columns with 10,000 merged ranges
sheets20k.xlsx   20,000 sheets of one cell each
empty.xlsx       one sheet without cells: the process's own baseline

With "--rows N PATH" it writes only PATH: rows100k's layout with N rows
(200,000 a sheet, further sheets after it).

The parts are written directly (the standard library only), as a
spreadsheet program lays them out.
"""
import os
import sys
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"
SHEET_ROWS = 200_000


def column(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(65 + rest) + name
    return name


def styles(count):
    xfs = ['<xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>', '<xf numFmtId="14" fontId="0" fillId="0" borderId="0"/>']
    fmts = []
    for i in range(2, count):
        fmt = 164 + i
        code = "0.%s" % ("0" * (i % 6 + 1)) if i % 2 else "yyyy-mm-dd hh:mm:%02d" % (i % 60)
        fmts.append('<numFmt numFmtId="%d" formatCode="%s"/>' % (fmt, code))
        xfs.append('<xf numFmtId="%d" fontId="%d" fillId="%d" borderId="0" applyNumberFormat="1"/>' % (fmt, i % 3, i % 2))
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<styleSheet xmlns="%s">'
            '<numFmts count="%d">%s</numFmts>'
            '<fonts count="3"><font><sz val="11"/><name val="Calibri"/></font><font><b/><sz val="11"/></font>'
            '<font><i/><color rgb="FFFF0000"/><sz val="10"/></font></fonts>'
            '<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>'
            '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
            '<cellXfs count="%d">%s</cellXfs></styleSheet>') % (MAIN, len(fmts), "".join(fmts), len(xfs), "".join(xfs))


def write_package(path, sheet_xml, strings, style_count=2, sheet_count=1):
    """sheet_xml: every sheet's content, or a list of one content a sheet."""
    if isinstance(sheet_xml, list):
        sheet_count = len(sheet_xml)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                   + "".join('<Override PartName="/xl/worksheets/sheet%d.xml" ContentType="application/vnd.openxmlformats-'
                             'officedocument.spreadsheetml.worksheet+xml"/>' % (i + 1) for i in range(sheet_count)) +
                   '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
                   '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
                   '</Types>')
        z.writestr("_rels/.rels",
                   '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s"><Relationship Id="rId1" '
                   'Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % (PKG_REL, REL))
        z.writestr("xl/workbook.xml",
                   '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="%s" xmlns:r="%s"><sheets>%s</sheets></workbook>'
                   % (MAIN, REL, "".join('<sheet name="%s" sheetId="%d" r:id="%s"/>' % (sheet_name(i), i + 1, sheet_rel(i))
                                         for i in range(sheet_count))))
        z.writestr("xl/_rels/workbook.xml.rels",
                   '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s">'
                   '<Relationship Id="rId2" Type="%s/styles" Target="styles.xml"/>'
                   '<Relationship Id="rId3" Type="%s/sharedStrings" Target="sharedStrings.xml"/>%s'
                   '</Relationships>' % (PKG_REL, REL, REL, "".join(
                       '<Relationship Id="%s" Type="%s/worksheet" Target="worksheets/sheet%d.xml"/>' % (sheet_rel(i), REL, i + 1)
                       for i in range(sheet_count))))
        z.writestr("xl/styles.xml", styles(style_count))
        z.writestr("xl/sharedStrings.xml",
                   '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>'
                   % (MAIN, len(strings), len(strings), "".join("<si><t>%s</t></si>" % s for s in strings)))
        for i in range(sheet_count):
            z.writestr("xl/worksheets/sheet%d.xml" % (i + 1),
                       '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="%s" xmlns:r="%s">%s</worksheet>'
                       % (MAIN, REL, sheet_xml[i] if isinstance(sheet_xml, list) else sheet_xml))


def sheet_name(index):
    return "Data" if index == 0 else "Data %d" % (index + 1)


def sheet_rel(index):
    return "rId1" if index == 0 else "rId%d" % (index + 3)


def rows(path, count):
    """rows100k's layout with count rows, at most 200,000 a sheet (a sheet
    part of 1,000,000 such rows would pass the reader's limit on an entry)."""
    names = ["Player %d" % i for i in range(5000)]
    sheets = []
    for first in range(0, count, SHEET_ROWS):
        rows = []
        for r in range(1, min(SHEET_ROWS, count - first) + 1):
            cells = []
            for c in range(10):
                ref = "%s%d" % (column(c), r)
                if c < 5:
                    cells.append('<c r="%s" t="s"><v>%d</v></c>' % (ref, ((first + r) * 5 + c) % len(names)))
                elif c < 7:
                    cells.append('<c r="%s"><v>%d</v></c>' % (ref, (first + r) * 7 + c))
                elif c < 9:
                    cells.append('<c r="%s" s="1"><v>%d</v></c>' % (ref, 40000 + (first + r) % 8000))
                else:
                    cells.append('<c r="%s" s="%d"><v>%s</v></c>' % (ref, 3 + 2 * (r % 98), (first + r) / 8.0 + 0.001))
            rows.append('<row r="%d">%s</row>' % (r, "".join(cells)))
        sheets.append("<sheetData>%s</sheetData>" % "".join(rows))
    write_package(path, sheets[0] if len(sheets) == 1 else sheets, names, 200)


def rows100k(path):
    rows(path, 100_000)


def numeric1000(path):
    rows = []
    for r in range(1, 1001):
        rows.append('<row r="%d">%s</row>' % (r, "".join(
            '<c r="%s%d"><v>%s</v></c>' % (column(c), r, (r * 1000 + c) * 0.37) for c in range(1000))))
    write_package(path, "<sheetData>%s</sheetData>" % "".join(rows), [])


def strings1m(path):
    strings = ["unique text number %07d" % i for i in range(1_000_000)]
    rows = ('<row r="%d"><c r="A%d" t="s"><v>%d</v></c></row>' % (r + 1, r + 1, r) for r in range(1_000_000))
    write_package(path, "<sheetData>%s</sheetData>" % "".join(rows), strings)


def merges10k(path):
    rows = []
    for r in range(1, 20_001):
        rows.append('<row r="%d">%s</row>' % (r, "".join(
            '<c r="%s%d"><v>%d</v></c>' % (column(c), r, r + c) for c in range(4))))
    merges = "".join('<mergeCell ref="A%d:B%d"/>' % (2 * i + 1, 2 * i + 2) for i in range(10_000))
    write_package(path, '<sheetData>%s</sheetData><mergeCells count="10000">%s</mergeCells>'
                  % ("".join(rows), merges), [])


def sheets20k(path):
    write_package(path, '<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>', [], sheet_count=20_000)


def empty(path):
    write_package(path, "<sheetData/>", [])


def main():
    if sys.argv[1] == "--rows":
        count, path = int(sys.argv[2]), sys.argv[3]
        if not os.path.exists(path):
            rows(path, count)
        return
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in [("rows100k", rows100k), ("numeric1000", numeric1000), ("strings1m", strings1m),
                       ("merges10k", merges10k), ("sheets20k", sheets20k), ("empty", empty)]:
        path = os.path.join(folder, name + ".xlsx")
        if not os.path.exists(path):
            make(path)


if __name__ == "__main__":
    main()
