#include "lists/list_decision.h"

#include <errno.h>

#include "core/algorithm_catalogue.h"
#include "platform/readable_file.h"

namespace velk {

int AlgorithmFromListExtension(const QString& path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  if (dot < 0 || dot < path.lastIndexOf(u'/')) return -1;
  return AlgorithmForListExtension(QStringView(path).mid(dot));
}

TListDecision DecideListLoad(const QString& path, QByteArrayView head, bool force, TListAlgorithm inForce,
                             const QLocale& locale) {
  if (const std::optional<TListAlgorithm> header = SniffListHeader(head, locale)) return {lsHeader, *header};
  if (const int algorithm = AlgorithmFromListExtension(path); algorithm >= 0)
    return {lsExtension, {algorithm, enHex}};
  if (force) return {lsInForce, inForce};
  return {lsNotAList, {}};
}

TListDecision DecideListLoad(const QString& path, bool force, TListAlgorithm inForce) {
  TFileAttributes attributes;
  if (!ReadPathAttributes(path, attributes)) return {lsMissing, {}};
  TReadableFile file;
  const int error = file.Open(path);
  if (error == EISDIR) return {lsMissing, {}};
  // A file that exists but cannot be opened is not sniffed: its extension decides.
  uint8_t head[kListHeaderBytes];
  int64_t got = 0;
  if (error == 0) got = std::max<int64_t>(file.Read(head, sizeof head), 0);
  return DecideListLoad(path, QByteArrayView(head, got), force, inForce);
}

}  // namespace velk
