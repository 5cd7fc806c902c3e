/*
 * Writes a BagIt bag on disk for the tests. WriteBag makes data/ and bagit.txt and puts each
 * payload file under data/ by its raw byte name. It then writes one payload manifest per named
 * algorithm and bag-info.txt with the Payload-Oxum, and writes the tag manifest last.
 * WriteTagManifest hashes the folder's top-level files as they stand when it runs, so it must
 * follow every other tag file; a test that edits one calls it again. Manifest lines go through
 * EncodedBagPath, while names on disk are written unencoded.
 */
#include "support/bag_writer.h"

#include <QDir>
#include <QFile>

#include "platform/native_path.h"

namespace velk::test {
namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A file that cannot be opened throws, so the test stops at the bag it could not write.
  if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + path.toStdString());
  file.write(bytes);
}

// Each payload file's name written through native bytes, so a name need not be UTF-8.
void WritePayload(const QString& folder, const TBagPayload& file) {
  // The path stays bytes until the end, so a Name that is not UTF-8 reaches the file system
  // unchanged.
  const QByteArray path = NativeFromPath(folder) + "/data/" + file.Name;
  // Everything before the last '/': a Name "a/b/c" makes data/a/b first, and a Name with no '/'
  // gives data itself.
  const QByteArray parent = path.left(path.lastIndexOf('/'));
  QDir().mkpath(PathFromNative(parent));
  WriteFile(PathFromNative(path), file.Contents);
}

}  // namespace

QByteArray EncodedBagPath(const QByteArray& path) {
  QByteArray encoded;
  // Example: "a%b" plus LF becomes "a%25b%0A"; every other byte, spaces and non-UTF-8 bytes
  // included, is kept as it is.
  for (const char c : path) encoded += c == '%' ? "%25" : c == '\n' ? "%0A" : c == '\r' ? "%0D" : QByteArray(1, c);
  return encoded;
}

QByteArray HexDigest(const QByteArray& bytes, QCryptographicHash::Algorithm algorithm) {
  return QCryptographicHash::hash(bytes, algorithm).toHex();
}

void WriteTagManifest(const QString& folder) {
  QByteArray lines;
  // Only plain files, sorted by name: data/ is left out and the lines come in a stable order.
  const QStringList tagFiles = QDir(folder).entryList(QDir::Files, QDir::Name);
  for (const QString& name : tagFiles) {
    // The tag manifest lists neither itself nor any other tagmanifest file.
    if (name.startsWith(u"tagmanifest-")) continue;
    QFile file(folder + u'/' + name);
    file.open(QIODevice::ReadOnly);
    lines += HexDigest(file.readAll(), QCryptographicHash::Sha256) + ' ' + name.toUtf8() + '\n';
  }
  WriteFile(folder + QStringLiteral("/tagmanifest-sha256.txt"), lines);
}

void WriteBag(const QString& folder, const std::vector<TBagPayload>& payload,
              const std::vector<std::pair<QByteArray, QCryptographicHash::Algorithm>>& algorithms) {
  QDir().mkpath(folder + QStringLiteral("/data"));
  WriteFile(folder + QStringLiteral("/bagit.txt"), "BagIt-Version: 1.0\nTag-File-Character-Encoding: UTF-8\n");
  // Payload-Oxum is total bytes, then a dot and the file count: files of 3 and 5 bytes give "8.2".
  int64_t octets = 0;
  for (const TBagPayload& file : payload) {
    WritePayload(folder, file);
    octets += file.Contents.size();
  }
  // The name becomes part of the file name: ("sha256", Sha256) writes manifest-sha256.txt.
  for (const auto& [name, algorithm] : algorithms) {
    QByteArray lines;
    for (const TBagPayload& file : payload)
      lines += HexDigest(file.Contents, algorithm) + ' ' + EncodedBagPath("data/" + file.Name) + '\n';
    WriteFile(folder + QStringLiteral("/manifest-%1.txt").arg(QString::fromLatin1(name)), lines);
  }
  WriteFile(folder + QStringLiteral("/bag-info.txt"),
            "Bag-Software-Agent: VELK tests\nPayload-Oxum: " + QByteArray::number(octets) + '.' +
                QByteArray::number(qsizetype(payload.size())) + '\n');
  // Last, so it covers bagit.txt, bag-info.txt and every payload manifest.
  WriteTagManifest(folder);
}

}  // namespace velk::test
