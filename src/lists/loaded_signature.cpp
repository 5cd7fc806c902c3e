#include "lists/loaded_signature.h"

#include <QFile>

#include "lists/list_signature.h"

namespace velk {

TSignatureVerdict CheckLoadedListSignature(const QString& path, const TListDigest& digest, const TKeyrings& keyrings) {
  TSignatureVerdict failed;
  failed.State = ssBad;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    failed.Why = path + QStringLiteral(": ") + file.errorString();
    return failed;
  }
  const QByteArray bytes = file.readAll();
  if (ListDigestOf(bytes) != digest) {
    failed.Why = ListChangedText();
    return failed;
  }
  return CheckListSignature(path, bytes, {}, keyrings);
}

}  // namespace velk
