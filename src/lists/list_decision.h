#pragma once
// Whether a file is taken as a checksum list, and with which algorithm and encoding: the
// header decides, else the extension, else (only when the user asked for a list) the
// selection in force.

#include <QByteArrayView>
#include <QLocale>
#include <QString>

#include "lists/list_header.h"

namespace velk {

enum TListSource : int {
  lsMissing,    // no file at the path: nothing changes
  lsNotAList,   // neither header nor extension, and not forced: an ordinary file
  lsHeader,     // the header named the algorithm and encoding
  lsExtension,  // the extension named the algorithm; the encoding is Hex
  lsInForce,    // forced: read with the selection in force, the boxes untouched
};

struct TListDecision {
  TListSource Source = lsNotAList;
  TListAlgorithm Selection;  // what the list is read with, when it is read
  bool Loads() const { return Source >= lsHeader; }
};

// The algorithm a header-less list with this file name's extension is read with, or -1.
int AlgorithmFromListExtension(const QString& path);

// The decision for an existing file whose first bytes are `head` (empty when they could not
// be read).
TListDecision DecideListLoad(const QString& path, QByteArrayView head, bool force, TListAlgorithm inForce,
                             const QLocale& locale = QLocale::system());

// Looks at the file itself: whether it exists (links followed; a folder is no file) and its
// first 32 bytes.
TListDecision DecideListLoad(const QString& path, bool force, TListAlgorithm inForce);

}  // namespace velk
