#!/usr/bin/python3
"""Writes players_limit.xlsx into the folder given: a players sheet of random
e-mails (so that it does not pack much smaller than its text), just under
the import's 10 MB limit, for bench_import_file_reading xlsx.
The parts are written directly with the standard library."""
import os
import random
import sys
import zipfile

LIMIT = 10 * 1024 * 1024
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"


def cell(ref, text):
    return f'<c r="{ref}" t="inlineStr"><is><t>{text}</t></is></c>'


def sheet(rows):
    out = [f'<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="{MAIN}"><sheetData>']
    header = ["player_name", "email", "jersey_number", "position"]
    out.append('<row r="1">' + "".join(cell(f"{c}1", h) for c, h in zip("ABCD", header)) + "</row>")
    rng = random.Random(7)
    for n in range(1, rows + 1):
        r = n + 1
        email = "".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(12)) + "@example.com"
        out.append(f'<row r="{r}">{cell(f"A{r}", f"Player {n}")}{cell(f"B{r}", email)}'
                   f'<c r="C{r}"><v>{n % 100}</v></c>{cell(f"D{r}", "Forward")}</row>')
    out.append("</sheetData></worksheet>")
    return "".join(out)


def write(path, rows):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                   '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
                   '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
                   '</Types>')
        z.writestr("_rels/.rels", f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{PKG}">'
                   f'<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr("xl/workbook.xml", f'<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="{MAIN}" xmlns:r="{REL}">'
                   '<sheets><sheet name="Players" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels", f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{PKG}">'
                   f'<Relationship Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>'
                   f'<Relationship Id="rId2" Type="{REL}/styles" Target="styles.xml"/></Relationships>')
        z.writestr("xl/styles.xml", f'<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="{MAIN}">'
                   '<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>'
                   '<fills count="1"><fill><patternFill patternType="none"/></fill></fills>'
                   '<borders count="1"><border/></borders>'
                   '<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellXfs></styleSheet>')
        z.writestr("xl/worksheets/sheet1.xml", sheet(rows))


folder = sys.argv[1] if len(sys.argv) > 1 else "/tmp"
path = os.path.join(folder, "players_limit.xlsx")
rows = 100000
write(path, rows)
# Grow to just under the limit: the size is close to linear in the rows.
rows = int(rows * LIMIT * 0.97 / os.path.getsize(path))
write(path, rows)
print(path, os.path.getsize(path), rows)
