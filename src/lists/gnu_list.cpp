/*
 * Writes checksum lists in the bare "digest  name" form. GnuListApplies tells which digest choices
 * may use it, GnuListLine builds one row's line, and GnuListBytes joins the lines of the rows not
 * in error while counting the rest. IsSumsName and SumsNameMismatchText handle list names that
 * already name an algorithm.
 */
#include "lists/gnu_list.h"

#include "core/algorithm_catalogue.h"
#include "lists/gnu_escape.h"
#include "lists/list_decision.h"
#include "lists/list_paths.h"
#include "platform/native_path.h"

namespace velk {

bool GnuListApplies(const TDigestChoice& choice) {
  if (choice.Encoding != enHex) return false;
  switch (choice.Algorithm) {
    case alMd4: case alMd5: case alSha1: case alSha224: case alSha256: case alSha384: case alSha512:
    case alSha3_224: case alSha3_256: case alSha3_384: case alSha3_512:
    case alBlake2b160: case alBlake2b256: case alBlake2b384: case alBlake2b512: case alBlake2s256: case alBlake3:
    case alCrc32: case alCrc32c: case alRipemd160: case alTiger: case alWhirlpool:
    case alXxh32: case alXxh64: case alXxh3_128:
      return true;
    default:
      return false;
  }
}

QByteArray GnuListLine(const TFileEntry& row, const QString& path, TAlgorithm algorithm) {
  // BLAKE3 lines keep CRs as they are; every other algorithm escapes them.
  const TCarriageReturns returns = algorithm == alBlake3 ? TCarriageReturns::AsIs : TCarriageReturns::Escaped;
  const bool escape = path.contains(u'\\') || path.contains(u'\n') ||
                      (returns == TCarriageReturns::Escaped && path.contains(u'\r'));
  const QString name = escape ? GnuEscaped(path, returns) : path;
  // The digest goes out in lower case, the name in its native bytes, and each line ends in LF.
  return (escape ? QByteArray("\\") : QByteArray()) + row.Digest.toLatin1().toLower() + "  " + NativeFromPath(name) + '\n';
}

TGnuList GnuListBytes(const TFileList& rows, const TListPlace& place, TAlgorithm algorithm) {
  TGnuList list;
  for (const TFileEntry& row : rows) {
    if (row.State == fsError)
      ++list.LeftOut;
    else
      list.Bytes += GnuListLine(row, ListedPath(row.Path, place.ListFolder, place.RelativeBase), algorithm);
  }
  return list;
}

bool IsSumsName(const QString& path) {
  // The file name is compared with each pattern that has no "*", ignoring letter case.
  const QString fileName = path.mid(path.lastIndexOf(u'/') + 1);
  // The list name patterns without a wildcard are the SUMS names.
  for (const QString& pattern : ListNamePatterns())
    if (!pattern.contains(u'*') && fileName.compare(pattern, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString SumsNameMismatchText(const QString& path, const QString& algorithm) {
  return QStringLiteral("%1 names a list of %2 digests, not of %3: choose that algorithm, or another name.")
      .arg(path.mid(path.lastIndexOf(u'/') + 1), AlgorithmName(AlgorithmFromListExtension(path).value()), algorithm);
}

QString LeftOutText(int64_t count) {
  // Only a count of exactly 1 takes the singular; 0 takes the plural.
  return count == 1 ? QStringLiteral("1 file that could not be read was left out.")
                    : QStringLiteral("%1 files that could not be read were left out.").arg(count);
}

}  // namespace velk
