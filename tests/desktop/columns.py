"""Prints the column headers of the table of the given name, one a line, as a screen reader reads them when the
keyboard moves from column to column."""

import sys

import pyatspi

from accessible import find

table = find(sys.argv[1], "table").queryTable()
for column in range(table.nColumns):
    header = table.getColumnHeader(column)
    print(header.name if header is not None else table.getColumnDescription(column))
