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


def main():
    os.makedirs(SEEDS, exist_ok=True)
    roster(os.path.join(HERE, "openpyxl_roster.xlsx"))
    roster(os.path.join(SEEDS, "roster.xlsx"))
    tiny(os.path.join(SEEDS, "tiny.xlsx"))


if __name__ == "__main__":
    main()
