#!/usr/bin/python3
"""Reads every sheet of a workbook with openpyxl in read-only mode.

Prints the number of non-empty cells and the seconds the read took.
"""
import sys
import time

import openpyxl

start = time.perf_counter()
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
cells = 0
for sheet in book.worksheets:
    for row in sheet.iter_rows(values_only=True):
        cells += sum(1 for value in row if value is not None)
book.close()
print(cells, "%.6f" % (time.perf_counter() - start))
