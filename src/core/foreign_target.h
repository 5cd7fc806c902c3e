#pragma once
// The target of a row whose list gave its digest for another algorithm than the one the list
// is read with: "TAG digest", the tag as the list wrote it. The row is an error, never a
// verdict: its digest cannot be compared with one of another algorithm. A digest never holds a
// blank, so an ordinary target cannot read as one of these.

#include <QString>
#include <QStringView>

namespace velk {

QString ForeignTarget(QStringView tag, QStringView digest);

// The tag of a foreign target; empty for an ordinary one.
QStringView ForeignTargetTag(QStringView target);

// The digest of a foreign target; an ordinary target as it is.
QStringView TargetDigest(QStringView target);

// The error text of such a row: "Another algorithm: SHA512".
QString AnotherAlgorithmText(QStringView tag);

}  // namespace velk
