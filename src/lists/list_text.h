#pragma once
// A checksum list as text: its encoding, and its lines.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

namespace velk {

// UTF-8 after the mark EF BB BF, UTF-16 little-endian after FF FE, big-endian after FE FF, and
// UTF-8 (the system code page) without a mark. Nothing is lost: a byte that is not valid
// UTF-8 becomes the same escape file names use, so a name that is no valid UTF-8 still finds
// its file, and a lone last byte of a UTF-16 text is dropped, every whole unit kept.
QString DecodeListText(QByteArrayView bytes);

// The lines of `text`, ended by CR LF, a lone LF or a lone CR. A last line without an end
// counts; an empty tail after the last end is no line. In a text that holds an LF, a lone CR
// in a line that already reads as "digest  name" (StartsGnuTextLine) is part of the name, as
// b3sum writes it. The views point into `text`.
QList<QStringView> SplitListLines(QStringView text);

}  // namespace velk
