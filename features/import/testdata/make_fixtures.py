#!/usr/bin/env python3
"""Writes the small workbook fixtures of the import tests (run from this
folder). Each is a minimal SpreadsheetML package written by hand, so every
cell kind is exactly what the test expects; roster30.xlsx is made by
LibreOffice from roster30.csv (see the end)."""
import subprocess
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"

# Style 0 general, 1 a date (14), 2 a time (20, h:mm), 3 a date-time (22),
# 4 a filled cell with no value format (a stray styled cell).
STYLES = f"""<styleSheet xmlns="{MAIN}">
<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>
<fills count="3"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>
<fill><patternFill patternType="solid"><fgColor rgb="FFFFFF00"/></patternFill></fill></fills>
<borders count="1"><border/></borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="5"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>
<xf numFmtId="14" fontId="0" fillId="0" borderId="0" applyNumberFormat="1"/>
<xf numFmtId="20" fontId="0" fillId="0" borderId="0" applyNumberFormat="1"/>
<xf numFmtId="22" fontId="0" fillId="0" borderId="0" applyNumberFormat="1"/>
<xf numFmtId="0" fontId="0" fillId="2" borderId="0" applyFill="1"/></cellXfs>
</styleSheet>"""


def column_letters(index):
    letters = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        letters = chr(65 + rest) + letters
    return letters


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def cell(ref, value):
    """value: str (inline text), bool, int/float, ("style", n, number),
    ("formula", text), ("blank", style)."""
    if isinstance(value, bool):
        return f'<c r="{ref}" t="b"><v>{int(value)}</v></c>'
    if isinstance(value, (int, float)):
        return f'<c r="{ref}"><v>{value}</v></c>'
    if isinstance(value, str):
        return f'<c r="{ref}" t="inlineStr"><is><t xml:space="preserve">{escape(value)}</t></is></c>'
    kind = value[0]
    if kind == "style":
        return f'<c r="{ref}" s="{value[1]}"><v>{value[2]}</v></c>'
    if kind == "formula":
        return f'<c r="{ref}" t="str"><f>{escape(value[1])}</f><v>{escape(value[2])}</v></c>'
    if kind == "blank":
        return f'<c r="{ref}" s="{value[1]}"/>'
    raise ValueError(kind)


def sheet_xml(rows):
    """rows: {row number from 1: {column index from 0: value}}"""
    body = []
    for number in sorted(rows):
        cells = "".join(cell(f"{column_letters(c)}{number}", v) for c, v in sorted(rows[number].items()))
        body.append(f'<row r="{number}">{cells}</row>')
    return f'<worksheet xmlns="{MAIN}"><sheetData>{"".join(body)}</sheetData></worksheet>'


def write_workbook(name, sheets):
    """sheets: list of (sheet name, rows)"""
    with zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED) as z:
        overrides = "".join(
            f'<Override PartName="/xl/worksheets/sheet{i + 1}.xml" '
            'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            for i in range(len(sheets)))
        z.writestr("[Content_Types].xml",
                   '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   '<Override PartName="/xl/workbook.xml" '
                   'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                   '<Override PartName="/xl/styles.xml" '
                   'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
                   f'{overrides}</Types>')
        z.writestr("_rels/.rels",
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   f'<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/>'
                   '</Relationships>')
        entries = "".join(f'<sheet name="{n}" sheetId="{i + 1}" r:id="rId{i + 1}"/>' for i, (n, _) in enumerate(sheets))
        z.writestr("xl/workbook.xml", f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>{entries}</sheets></workbook>')
        rels = "".join(f'<Relationship Id="rId{i + 1}" Type="{REL}/worksheet" Target="worksheets/sheet{i + 1}.xml"/>'
                       for i in range(len(sheets)))
        rels += f'<Relationship Id="rId{len(sheets) + 1}" Type="{REL}/styles" Target="styles.xml"/>'
        z.writestr("xl/_rels/workbook.xml.rels",
                   f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">{rels}</Relationships>')
        z.writestr("xl/styles.xml", STYLES)
        for i, (_, rows) in enumerate(sheets):
            z.writestr(f"xl/worksheets/sheet{i + 1}.xml", sheet_xml(rows))


# The header in row 3 under two empty rows, and one cell of every kind.
write_workbook("header_row3.xlsx", [("Roster", {
    1: {0: ("blank", 4)},
    3: {0: "Player Name", 1: "Email", 2: "Jersey Number", 3: "Position", 4: "Joined", 5: "Kickoff", 6: "Paid",
        7: "Updated", 8: "Ratio", 9: "Tiny"},
    4: {0: "Avery\nStone", 1: "avery@example.com", 2: 14.0, 3: "  Center ", 4: ("style", 1, 45356),
        5: ("style", 2, 0.7708333333333334), 6: True, 7: ("style", 3, 45356.5), 8: 2.5, 9: ("style", 0, "1E-7")},
    6: {0: "Blake Moss", 1: "blake@example.com", 2: 7, 3: ("formula", 'UPPER("wing")', "WING")},
})])

write_workbook("second_sheet.xlsx", [("Empty", {}), ("Players", {
    1: {0: "player_name", 1: "email"},
    2: {0: "Casey Lin", 1: "casey@example.com"},
})])

write_workbook("formulas_only.xlsx", [("Calc", {
    1: {0: ("formula", '"player_name"', "player_name"), 1: ("formula", '"email"', "email")},
    2: {0: ("formula", 'A1&"x"', "player_namex")},
})])

# 700 players and one filled, empty cell at XFD (the last column).
rows = {1: {0: "player_name", 1: "email"}}
for n in range(2, 702):
    rows[n] = {0: f"Player {n - 1}", 1: f"player{n - 1}@example.com"}
rows[5][16383] = ("blank", 4)
write_workbook("stray_styled_cell.xlsx", [("Roster", rows)])

# A roster as LibreOffice saves it.
with open("roster30.csv", "w") as f:
    f.write("player_name,email,jersey_number,position\n")
    for n in range(1, 31):
        f.write(f"Player {n},player{n}@example.com,{n},{'Forward' if n % 2 else 'Defense'}\n")
subprocess.run(["soffice", "--headless", "--convert-to", "xlsx", "roster30.csv"], check=True)

# The same roster with one address a user has to fix (line 10).
with open("/tmp/roster30_onefix.csv", "w") as f:
    f.write("player_name,email,jersey_number,position\n")
    for n in range(1, 31):
        email = f"player{n}-at-example.com" if n == 9 else f"player{n}@example.com"
        f.write(f"Player {n},{email},{n},{'Forward' if n % 2 else 'Defense'}\n")
subprocess.run(["soffice", "--headless", "--convert-to", "xlsx", "--outdir", ".", "/tmp/roster30_onefix.csv"],
               check=True)
