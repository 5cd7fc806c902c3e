#pragma once
// What a worker is given for its rows, and what it does with one claimed row: prepare it, hash
// its file, and give the verdict.
// Free functions, so tests run them without threads.

#include <QLocale>
#include <QString>
#include <atomic>

#include "core/digest_choice.h"
#include "core/file_entry.h"
#include "platform/file_type_name.h"
#include "platform/readable_file.h"

namespace velk {

struct TWorkArea;

// What every worker of a run receives, fixed for the worker's life, and what each of its rows is
// hashed by.
struct TWorkerParams {
  TDigestChoice Choice;  // what each row's digest is computed with, and how it is written
  // The folder a row's relative Path is opened from: the loaded list's, or the one the names
  // were given in. Empty leaves it to the process's current folder.
  QString Folder = {};
};

// The error of a row whose target holds a character no digest in the run's encoding has.
QString InvalidTargetText();

// Resets the row's results and fills in its name and type name.
void PrepareRow(TFileEntry& row, TFileTypeNames& typeNames);

// Opens (a relative Path in the run's Folder), reads and finishes the row's file, then sets the
// verdict; `locale` gives the
// upper-casing of the name test and the decimal separator of the content measures. Returns false when `stop`
// was raised while the file was read: the row is then abandoned, half done. A row whose target
// a list gave for another algorithm (ForeignTarget) is hashed and judged with that algorithm. A
// row whose target holds a character no digest in its encoding has (InvalidTargetText) is an
// error, its file never opened.
bool HashRow(TFileEntry& row, const TWorkerParams& params, TWorkArea& area, const QLocale& locale,
             const std::atomic<bool>* stop);

// HashRow from the point where the row's file is open.
bool HashOpenedRow(TFileEntry& row, TReadableFile& file, const TWorkerParams& params, TWorkArea& area,
                   const QLocale& locale, const std::atomic<bool>* stop);

// The verdict for a finished row that is not in error: the case option, then the target, or
// else the file name, decide the state.
void ApplyVerdict(TFileEntry& row, const TWorkerParams& params, const QLocale& locale);

}  // namespace velk
