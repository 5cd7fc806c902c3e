/*
 * Checks that ReadLanguageSource takes the first path in its list that exists as a file. It reads
 * that file only when its size is at most kMaxLanguageFileBytes. An absent path or a folder gives
 * Missing. A larger file gives TooLarge with empty bytes, and later paths are not tried. Sparse
 * files keep these large sizes cheap to create.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "lang/language_source.h"
#include "support/temp_files.h"

namespace velk {
namespace {

// A file of `size` bytes that takes no disk space: a language section, then zeros.
QString SparseFile(const test::TTempFolder& dir, const QString& name, qint64 size) {
  const QString path = dir.Write(name, QByteArray("[frmMain]\nmiFile=Fichier\n"));
  QFile file(path);
  // Resizing pads the file with zeros after the section; a failed resize fails the test, but the
  // path is still returned.
  EXPECT_TRUE(file.resize(size));
  return path;
}

TEST(LanguageSource, TheFirstFileThatExistsIsReadUpToTheLimit) {
  test::TTempFolder dir;
  const QString atLimit = SparseFile(dir, u"at.lng"_qs, kMaxLanguageFileBytes);
  const TLanguageSource source = ReadLanguageSource({dir.PathOf(u"missing.lng"_qs), atLimit});
  EXPECT_EQ(source.Status, TLanguageSource::Read);
  EXPECT_EQ(source.Path, atLimit);
  EXPECT_EQ(source.Bytes.size(), kMaxLanguageFileBytes);
  EXPECT_TRUE(source.Bytes.startsWith("[frmMain]"));

  EXPECT_EQ(ReadLanguageSource({dir.PathOf(u"missing.lng"_qs)}).Status, TLanguageSource::Missing);
  // A folder at the path counts as Missing, not as a file to read.
  EXPECT_EQ(ReadLanguageSource({dir.MakeFolder(u"folder.lng"_qs)}).Status, TLanguageSource::Missing);
}

TEST(LanguageSource, LargerFilesAreNotRead) {
  test::TTempFolder dir;
  // Both one byte over the limit and 1 GiB are checked, and each is refused in the same way.
  for (const qint64 size : {qint64(kMaxLanguageFileBytes) + 1, qint64(1) << 30}) {
    SCOPED_TRACE(size);
    const QString path = SparseFile(dir, u"large.lng"_qs, size);
    const TLanguageSource source = ReadLanguageSource({path, SparseFile(dir, u"small.lng"_qs, 100)});
    EXPECT_EQ(source.Status, TLanguageSource::TooLarge);
    EXPECT_EQ(source.Path, path);  // the file found first counts, even when it cannot be used
    EXPECT_TRUE(source.Bytes.isEmpty());
  }
  EXPECT_TRUE(LanguageFileTooLargeText(u"/x/velk.lng"_qs).contains(u"/x/velk.lng"));
}

}  // namespace
}  // namespace velk
