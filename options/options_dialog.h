#pragma once

// Pieces of the options dialog (resource 106) shared by its files.

#include <windows.h>

#include <cstdint>

#include "options/options.h"
#include "options/value_tables.h"

// Everything the dialog does when it opens: centred on its owner, its window kept in
// options.hDialog, every text localised, the lists filled with the record's rows
// selected and the boxes checked from the record. OK stays disabled.
void InitOptionsDialog(HWND dialog, Options& options);

// Fills a language list with each row's localised name, in row order, and selects
// selectedRow (-1 selects nothing). Does nothing when list is null.
void FillLanguageCombo(HWND list, const LanguageEntry* table, int32_t rowCount, int32_t selectedRow);

// The table row selected in the dialog's list listId, or -1 when the dialog lacks the
// list, the list has no selection, or the selection is not a row of a table of rowCount
// rows. Never a value to index a table with unchecked.
int32_t SelectedTableRow(HWND dialog, int listId, int32_t rowCount);
