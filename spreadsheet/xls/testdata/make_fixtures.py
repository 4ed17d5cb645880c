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


def convert(source, folder):
    subprocess.run(["soffice", "--headless", "--convert-to", "xls", "--outdir", folder, source],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    with tempfile.TemporaryDirectory() as work:
        for name, make in [("roster", roster)]:
            source = os.path.join(work, name + ".xlsx")
            make(source)
            convert(source, work)
            shutil.copy(os.path.join(work, name + ".xls"), os.path.join(HERE, name + ".xls"))


if __name__ == "__main__":
    main()
