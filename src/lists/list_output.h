#pragma once
// The bytes of a written list or CSV file: UTF-8 with the byte order mark, every line (the
// last one too) ended by CR LF.

#include <QByteArray>
#include <QString>

namespace velk {

class TListOutput {
 public:
  TListOutput();
  // Escaped bytes of names that are not valid UTF-8 are written back as those bytes, so the
  // reader finds the same files again.
  void AddLine(const QString& line);
  QByteArray Take() { return std::move(Bytes); }

 private:
  QByteArray Bytes;
};

}  // namespace velk
