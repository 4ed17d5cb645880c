#!/usr/bin/python3
"""Reads every sheet of an .xls workbook with xlrd (Debian's python3-xlrd).

Prints the number of non-empty cells and the seconds the read took.
"""
import sys
import time

import xlrd

start = time.perf_counter()
book = xlrd.open_workbook(sys.argv[1])
cells = 0
for sheet in book.sheets():
    for row in range(sheet.nrows):
        cells += sum(1 for kind in sheet.row_types(row) if kind not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK))
book.release_resources()
print(cells, "%.6f" % (time.perf_counter() - start))
