#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <functional>

#include "engine/row_hasher.h"
#include "platform/error_text.h"
#include "platform/native_path.h"
#include "support/pattern.h"
#include "support/temp_files.h"

namespace velk {
namespace {

constexpr int kCrc32 = 13;
const TWorkerParams kCrc32Hex{kCrc32, 0, true, false};

struct THashed {
  TFileEntry Row;
  bool Finished;
};

THashed Hash(const QString& path, const TWorkerParams& params = kCrc32Hex, const std::atomic<bool>* stop = nullptr) {
  static TWorkArea area;
  static TFileTypeNames types;
  THashed h{TFileEntry(path), false};
  PrepareRow(h.Row, types);
  h.Finished = HashRow(h.Row, params, area, QLocale::c(), stop);
  return h;
}

QString Crc32Hex(const std::vector<uint8_t>& data) {
  return QStringLiteral("%1").arg(crc32_z(0, data.data(), data.size()), 8, 16, QChar(u'0')).toUpper();
}

TEST(RowHasher, FilesAroundTheReadBlockSize) {
  test::TTempFolder dir;
  for (size_t n : {size_t{0}, size_t{1}, kReadBlockSize - 1, kReadBlockSize, kReadBlockSize + 1, 2 * kReadBlockSize + 3}) {
    SCOPED_TRACE(n);
    const std::vector<uint8_t> data = test::RandomBytes(n, n);
    const THashed h = Hash(dir.Write(QStringLiteral("f%1.bin").arg(n), data));
    EXPECT_TRUE(h.Finished);
    EXPECT_EQ(h.Row.State, fsNone);
    EXPECT_EQ(h.Row.Digest, Crc32Hex(data));
    EXPECT_EQ(h.Row.Size, qint64(n));
    EXPECT_EQ(h.Row.Modified % 10000000, 0u);
    EXPECT_GT(h.Row.Modified, 0u);
    EXPECT_EQ(h.Row.Name, QStringLiteral("f%1.bin").arg(n));
    EXPECT_EQ(h.Row.DupGroup, -1);
  }
}

TEST(RowHasher, PreparationResetsTheResults) {
  TFileEntry row(u"/some/folder/archive.tar.gz"_qs, u"T"_qs);
  row.Size = 5;
  row.Modified = 9;
  row.State = fsFailed;
  TFileTypeNames types;
  PrepareRow(row, types);
  EXPECT_EQ(row.Name, u"archive.tar.gz");
  EXPECT_EQ(row.Size, -1);
  EXPECT_EQ(row.Modified, 0u);
  EXPECT_EQ(row.State, fsNone);
  EXPECT_EQ(row.DupGroup, -1);
  EXPECT_EQ(row.Target, u"T");
  EXPECT_FALSE(row.FileType.isEmpty());
  EXPECT_EQ(FileNamePart(u"/a/b/"_qs), QString());
  EXPECT_EQ(FileNamePart(u"plain"_qs), u"plain");
}

TEST(RowHasher, FilesThatCannotBeReadBecomeErrorRows) {
  test::TTempFolder dir;
  const QString folder = dir.MakeFolder(u"folder"_qs);
  const QString fifo = dir.PathOf(u"fifo"_qs);
  ASSERT_EQ(mkfifo(NativeFromPath(fifo).constData(), 0600), 0);
  const QString file = dir.Write(u"file"_qs, QByteArray("abc"));

  struct Case { QString path; int error; int64_t size; bool timeKnown; };
  const Case cases[] = {
      {dir.PathOf(u"missing"_qs), ENOENT, -1, false},
      {folder, EISDIR, 0, true},     // attributes still read
      {fifo, veNamedPipe, 0, true},  // never blocks the run
      {file + QChar(0) + u"junk"_qs, veInvalidFileName, -1, false},  // never opens "file"
      {file + u"/"_qs, ENOTDIR, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const THashed h = Hash(c.path);
    EXPECT_TRUE(h.Finished);
    EXPECT_EQ(h.Row.State, fsError);
    EXPECT_EQ(h.Row.Digest, ErrorText(c.error));
    EXPECT_EQ(h.Row.Size, c.size);
    EXPECT_EQ(h.Row.Modified != 0, c.timeKnown);
  }
  EXPECT_EQ(Hash(file + u"/"_qs).Row.Name, QString());
}

// A writer that changes the file between its opening and the end of its reading: the digest
// would belong to no version of it.
TEST(RowHasher, AFileThatChangesWhileItIsReadIsAnError) {
  test::TTempFolder dir;
  const auto setTime = [](const QString& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, NativeFromPath(path).constData(), times, 0), 0);
  };
  struct Case {
    const char* why;
    std::function<void(const QString&)> change;
    bool changed;
  };
  const Case cases[] = {
      {"left alone", [](const QString&) {}, false},
      {"grown", [](const QString& p) { ASSERT_EQ(truncate(NativeFromPath(p).constData(), 20), 0); }, true},
      {"truncated", [](const QString& p) { ASSERT_EQ(truncate(NativeFromPath(p).constData(), 3), 0); }, true},
      {"rewritten in place, same size", [&](const QString& p) { setTime(p, 2000000000); }, true},
  };
  static TWorkArea area;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const QString path = dir.Write(u"changing"_qs, QByteArray("0123456789"));
    setTime(path, 1000000000);
    TFileEntry row(path);
    TFileTypeNames types;
    PrepareRow(row, types);
    TReadableFile file;
    ASSERT_EQ(file.Open(path), 0);
    c.change(path);
    EXPECT_TRUE(HashOpenedRow(row, file, kCrc32Hex, area, QLocale::c(), nullptr));
    if (c.changed) {
      EXPECT_EQ(row.State, fsError);
      EXPECT_EQ(row.Digest, u"The file changed while it was being read");
      EXPECT_EQ(row.Size, -1);
    } else {
      EXPECT_EQ(row.State, fsNone);
      EXPECT_EQ(row.Size, 10);
    }
  }
}

TEST(RowHasher, AnIndexOutsideTheCatalogueIsAnInternalError) {
  test::TTempFolder dir;
  const QString file = dir.Write(u"file"_qs, QByteArray("abc"));
  for (int algorithm : {-1, 53, 1000}) {
    const THashed h = Hash(file, {algorithm, 0, false, false});
    EXPECT_EQ(h.Row.State, fsError);
    EXPECT_EQ(h.Row.Digest, u"Internal error");
    EXPECT_EQ(h.Row.Size, 0);           // nothing was read
    EXPECT_GT(h.Row.Modified, 0u);      // the file was opened
  }
  // Opening comes first: a missing file reports why it could not be opened.
  EXPECT_EQ(Hash(dir.PathOf(u"gone"_qs), {53, 0, false, false}).Row.Digest, ErrorText(ENOENT));
}

TEST(RowHasher, NamesThatAreNotUtf8AreHashed) {
  test::TTempFolder dir;
  const QString path = PathFromNative(NativeFromPath(dir.PathOf({})) + "latin1-\xE9.bin");
  const QByteArray native = NativeFromPath(path);
  FILE* out = fopen(native.constData(), "wb");
  ASSERT_NE(out, nullptr);
  fputs("123456789", out);
  fclose(out);
  const THashed h = Hash(path);
  EXPECT_EQ(h.Row.State, fsNone);
  EXPECT_EQ(h.Row.Digest, u"CBF43926");
}

TEST(RowHasher, StopBetweenBlocksAbandonsTheRow) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"big"_qs, test::CyclePattern(kReadBlockSize + 1));
  const std::atomic<bool> stop{true};
  EXPECT_FALSE(Hash(path, kCrc32Hex, &stop).Finished);
}

struct VerdictCase {
  const char* name;
  TWorkerParams params;
  QString digest, target, fileName;
  TFileState state;
  QString storedDigest;
};

TEST(RowHasher, Verdict) {
  const TWorkerParams hexLower{kCrc32, 0, true, true};
  const TWorkerParams hexUpper{kCrc32, 0, true, false};
  const TWorkerParams base64{kCrc32, 2, false, false};
  const VerdictCase cases[] = {
      {"lowered hex verifies against an upper-case target", hexLower, u"CBF43926"_qs, u"CBF43926"_qs, u"f"_qs, fsVerified, u"cbf43926"_qs},
      {"hex differs", hexUpper, u"CBF43926"_qs, u"CBF43927"_qs, u"f"_qs, fsFailed, u"CBF43926"_qs},
      {"Base64 is case-sensitive", base64, u"y/Q5Jg=="_qs, u"Y/q5jG=="_qs, u"f"_qs, fsFailed, u"y/Q5Jg=="_qs},
      {"Base64 equal", base64, u"y/Q5Jg=="_qs, u"y/Q5Jg=="_qs, u"f"_qs, fsVerified, u"y/Q5Jg=="_qs},
      {"name holds the digest in lower case", hexUpper, u"CBF43926"_qs, {}, u"video [cbf43926].mkv"_qs, fsVerified, u"CBF43926"_qs},
      {"name holds the digest in upper case", hexLower, u"CBF43926"_qs, {}, u"video [CBF43926].mkv"_qs, fsVerified, u"cbf43926"_qs},
      {"name without the digest", hexUpper, u"CBF43926"_qs, {}, u"video.mkv"_qs, fsNone, u"CBF43926"_qs},
      {"exact containment without CaseApplies", base64, u"y_Q5Jg"_qs, {}, u"Y_q5jg.bin"_qs, fsNone, u"y_Q5Jg"_qs},
      {"a target wins over the name", hexUpper, u"CBF43926"_qs, u"00000000"_qs, u"CBF43926.bin"_qs, fsFailed, u"CBF43926"_qs},
  };
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(c.name);
    TFileEntry row(u"/x/"_qs + c.fileName, c.target);
    row.Name = c.fileName;
    row.Digest = c.digest;
    ApplyVerdict(row, c.params, QLocale::c());
    EXPECT_EQ(row.State, c.state);
    EXPECT_EQ(row.Digest, c.storedDigest);
  }
}

}  // namespace
}  // namespace velk
