/* Reads every cell of every sheet of an .xls workbook with FreeXL.
 * Prints the number of non-empty cells and the seconds the read took, as
 * the other peers do. Compiled by compare_xls.sh. */
#include <freexl.h>
#include <stdio.h>
#include <time.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const double start = now();
  const void* book = NULL;
  if (freexl_open(argv[1], &book) != FREEXL_OK) return 1;
  unsigned int sheets = 0;
  freexl_get_info(book, FREEXL_BIFF_SHEET_COUNT, &sheets);
  unsigned long cells = 0;
  for (unsigned short s = 0; s < sheets; ++s) {
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(book, s) != FREEXL_OK) return 1;
    if (freexl_worksheet_dimensions(book, &rows, &columns) != FREEXL_OK) return 1;
    for (unsigned int r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < columns; ++c) {
        FreeXL_CellValue value;
        if (freexl_get_cell_value(book, r, c, &value) == FREEXL_OK && value.type != FREEXL_CELL_NULL) ++cells;
      }
    }
  }
  freexl_close(book);
  printf("%lu %.6f\n", cells, now() - start);
  return 0;
}
