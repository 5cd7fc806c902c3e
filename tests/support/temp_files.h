#pragma once
// A temporary folder per test, with helpers to put files in it.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "support/qt_print.h"

namespace velk::test {

class TTempFolder {
 public:
  TTempFolder();
  // Full path of `relative` inside the folder (no file is made).
  QString PathOf(const QString& relative) const;
  // Writes `contents` to `relative` (folders made as needed) and returns the full path.
  QString Write(const QString& relative, const QByteArray& contents) const;
  QString Write(const QString& relative, const std::vector<uint8_t>& contents) const;
  QString MakeFolder(const QString& relative) const;
  // A device every write to fails with "No space left on device". As root, a node of the
  // folder's own: code that wrongly replaced its target would otherwise replace /dev/full.
  // Empty when root cannot make one.
  QString FullDevice() const;

 private:
  QTemporaryDir Dir;
};

}  // namespace velk::test
