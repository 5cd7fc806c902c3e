#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "core/algorithm_catalogue.h"
#include "engine/read_pace.h"
#include "engine/row_hasher.h"
#include "engine/work_area.h"
#include "platform/error_text.h"
#include "platform/native_path.h"
#include "slow_clock.h"
#include "support/pattern.h"
#include "support/temp_files.h"

namespace velk {
namespace {

const TWorkerParams kCrc32Hex{{alCrc32, enHex}};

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
    EXPECT_EQ(h.Row.Digest.Text(), Crc32Hex(data));
    EXPECT_EQ(h.Row.Size, qint64(n));
    EXPECT_EQ(h.Row.Modified % 10000000, 0u);
    EXPECT_GT(h.Row.Modified, 0u);
    EXPECT_EQ(h.Row.Name(), QStringLiteral("f%1.bin").arg(n));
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
  EXPECT_EQ(row.Name(), u"archive.tar.gz");
  EXPECT_EQ(row.Size, -1);
  EXPECT_EQ(row.Modified, 0u);
  EXPECT_EQ(row.State, fsNone);
  EXPECT_EQ(row.DupGroup, -1);
  EXPECT_EQ(row.Target.Text(), u"T");
  EXPECT_FALSE(row.FileType.isEmpty());
  for (const auto& [path, name] : {std::pair{u"/a/b/"_qs, QString()}, std::pair{u"plain"_qs, u"plain"_qs}}) {
    TFileEntry other(path);
    EXPECT_TRUE(other.Name().isNull());  // no name before the row is prepared
    PrepareRow(other, types);
    EXPECT_EQ(other.Name(), name);
  }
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
    EXPECT_EQ(h.Row.Digest.Text(), ErrorText(c.error));
    EXPECT_EQ(h.Row.Size, c.size);
    EXPECT_EQ(h.Row.Modified != 0, c.timeKnown);
  }
  EXPECT_EQ(Hash(file + u"/"_qs).Row.Name(), QString());
}

// Until the clock the file system stamps change times with has moved past the file's, so a
// write right after it gets another change time.
void WaitForChangeTimeToPass(const QString& path) {
  struct stat st;
  ASSERT_EQ(stat(NativeFromPath(path).constData(), &st), 0);
  timespec now;
  do {
    std::this_thread::yield();
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
  } while (now.tv_sec < st.st_ctim.tv_sec || (now.tv_sec == st.st_ctim.tv_sec && now.tv_nsec <= st.st_ctim.tv_nsec));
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
      {"bytes at both ends rewritten, the modification time put back", [&](const QString& p) {
         // As rsync --inplace -t does, from another thread while the file is open for reading.
         std::thread writer([&] {
           const int fd = open(NativeFromPath(p).constData(), O_WRONLY);
           ASSERT_GE(fd, 0);
           EXPECT_EQ(pwrite(fd, "AB", 2, 0), 2);
           EXPECT_EQ(pwrite(fd, "YZ", 2, 8), 2);
           close(fd);
           setTime(p, 1000000000);
         });
         writer.join();
       }, true},
  };
  static TWorkArea area;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const QString path = dir.Write(u"changing"_qs, QByteArray("0123456789"));
    setTime(path, 1000000000);
    WaitForChangeTimeToPass(path);
    TFileEntry row(path);
    TFileTypeNames types;
    PrepareRow(row, types);
    TReadableFile file;
    ASSERT_EQ(file.Open(path), 0);
    c.change(path);
    EXPECT_TRUE(HashOpenedRow(row, file, kCrc32Hex, area, QLocale::c(), nullptr));
    if (c.changed) {
      EXPECT_EQ(row.State, fsError);
      EXPECT_EQ(row.Digest.Text(), u"The file changed while it was being read");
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
  for (int algorithm : {-1, int(kAlgorithmCount), 1000}) {
    const THashed h = Hash(file, {{TAlgorithm(algorithm), enHex}});
    EXPECT_EQ(h.Row.State, fsError);
    EXPECT_EQ(h.Row.Digest.Text(), u"Internal error");
    EXPECT_EQ(h.Row.Size, 0);           // nothing was read
    EXPECT_GT(h.Row.Modified, 0u);      // the file was opened
  }
  // Opening comes first: a missing file reports why it could not be opened.
  EXPECT_EQ(Hash(dir.PathOf(u"gone"_qs), {{kAlgorithmCount, enHex}}).Row.Digest.Text(), ErrorText(ENOENT));
}

// "abc" through every row of the catalogue: each row reaches its own kernel and member. The
// values agree with the published vectors and with openssl, b3sum and xxhsum where those have
// the algorithm.
TEST(RowHasher, EveryAlgorithmReachesItsOwnKernel) {
  test::TTempFolder dir;
  const QString file = dir.Write(u"abc"_qs, QByteArray("abc"));
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"Adler-32", "024d0127"},
      {"BLAKE2b-160", "384264f676f39536840523f284921cdc68b6846b"},
      {"BLAKE2b-256", "bddd813c634239723171ef3fee98579b94964e3bb1cb3e427262c8c068d52319"},
      {"BLAKE2b-384",
       "6f56a82c8e7ef526dfe182eb5212f7db9df1317e57815dbda46083fc30f54ee6c66ba83be64b302d7cba6ce15bb556f4"},
      {"BLAKE2b-512",
       "ba80a53f981c4d0d6a2797b69f12f6e94c212f14685ac4b74b12bb6fdbffa2d17d87c5392aab792dc252d5de4533cc9518d38aa8dbf1925ab92386edd4009923"},
      {"BLAKE2bp",
       "b91a6b66ae87526c400b0a8b53774dc65284ad8f6575f8148ff93dff943a6ecd8362130f22d6dae633aa0f91df4ac89aaff31d0f1b923c898e82025dedbdad6e"},
      {"BLAKE2s-128", "aa4938119b1dc7b87cbad0ffd200d0ae"},
      {"BLAKE2s-160", "5ae3b99be29b01834c3b508521ede60438f8de17"},
      {"BLAKE2s-224", "0b033fc226df7abde29f67a05d3dc62cf271ef3dfea4d387407fbd55"},
      {"BLAKE2s-256", "508c5e8c327c14e2e1a72ba34eeb452f37458b209ed63a294d999b4c86675982"},
      {"BLAKE2sp", "70f75b58f1fecab821db43c88ad84edde5a52600616cd22517b7bb14d440a7d5"},
      {"BLAKE3", "6437b3ac38465133ffb63b75273a8db548c558465d79db03fd359c6cd5bd9d85"},
      {"CRC-16", "9738"},
      {"CRC-32", "352441c2"},
      {"CRC-32C", "364b3fb7"},
      {"CRC-64", "2cd8094a1a277627"},
      {"Keccak-224", "c30411768506ebe1c2871b1ee2e87d38df342317300a9b97a95ec6a8"},
      {"Keccak-256", "4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45"},
      {"Keccak-288", "20ff13d217d5789fa7fc9e0e9a2ee627363ec28171d0b6c52bbd2f240554dbc94289f4d6"},
      {"Keccak-384",
       "f7df1165f033337be098e7d288ad6a2f74409d7a60b49c36642218de161b1f99f8c681e4afaf31a34db29fb763e3c28e"},
      {"Keccak-512",
       "18587dc2ea106b9a1563e32b3312421ca164c7f1f07bc922a9c83d77cea3a1e5d0c69910739025372dc14ac9642629379540c17e2a65b19d77aa511a9d00bb96"},
      {"MD4", "a448017aaf21d8525fc10ae87aa6729d"},
      {"MD5", "900150983cd24fb0d6963f7d28e17f72"},
      {"RIPEMD-160", "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc"},
      {"SHA-1", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"SHA-224", "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
      {"SHA-256", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"SHA-384", "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
      {"SHA-512",
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
      {"SHA-512/224", "4634270f707b6a54daae7530460842e20e37ed265ceee9a43e8924aa"},
      {"SHA-512/256", "53048e2681941ef99b2e29b76b4c7dabe4c2d0c634fc6d46e0e2f13107e7af23"},
      {"SHA3-224", "e642824c3f8cf24ad09234ee7d3c766fc9a3a5168d0c94ad73b46fdf"},
      {"SHA3-256", "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
      {"SHA3-384", "ec01498288516fc926459f58e2c6ad8df9b473cb0fc08c2596da7cf0e49be4b298d88cea927ac7f539f1edf228376d25"},
      {"SHA3-512",
       "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e10e116e9192af3c91a7ec57647e3934057340b4cf408d5a56592f8274eec53f0"},
      {"SHAKE128-64", "5881092dd818bf5c"},
      {"SHAKE128-128", "5881092dd818bf5cf8a3ddb793fbcba7"},
      {"SHAKE128-256", "5881092dd818bf5cf8a3ddb793fbcba74097d5c526a6d35f97b83351940f2cc8"},
      {"SHAKE128-512",
       "5881092dd818bf5cf8a3ddb793fbcba74097d5c526a6d35f97b83351940f2cc844c50af32acd3f2cdd066568706f509bc1bdde58295dae3f891a9a0fca578378"},
      {"SHAKE256-128", "483366601360a8771c6863080cc4114d"},
      {"SHAKE256-256", "483366601360a8771c6863080cc4114d8db44530f8f1e1ee4f94ea37e78b5739"},
      {"SHAKE256-512",
       "483366601360a8771c6863080cc4114d8db44530f8f1e1ee4f94ea37e78b5739d5a15bef186a5386c75744c0527e1faa9f8726e462a12a4feb06bd8801e751e4"},
      {"SHAKE256-1024",
       "483366601360a8771c6863080cc4114d8db44530f8f1e1ee4f94ea37e78b5739d5a15bef186a5386c75744c0527e1faa9f8726e462a12a4feb06bd8801e751e4"
       "1385141204f329979fd3047a13c5657724ada64d2470157b3cdc288620944d78dbcddbd912993f0913f164fb2ce95131a2d09a3e6d51cbfc622720d7a75c6334"},
      {"Tiger", "2aab1484e8c158f2bfb8c5ff41b57a525129131c957b5f93"},
      {"Tiger2", "f68d7bc5af4b43a06e048d7829560d4a9415658bb0b1f3bf"},
      {"Whirlpool",
       "4e2448a4c6f486bb16b6562c73b4020bf3043e3a731bce721ae1b303d97e6d4c7181eebdb6c57e277d0e34957114cbd6c797fc9d95d8b582d225292076d4eef5"},
      {"xxHash-32", "32d153ff"},
      {"xxHash-64", "44bc2cf5ad770999"},
      {"xxHash3-64", "78af5f94892f3950"},
      {"xxHash3-128", "06b05ab6733a618578af5f94892f3950"},
      {"Entropy", "1.5849625007211561"},
      {"LZ4", "733.33%"},
      {"Zstd", "533.33%"},
  };
  ASSERT_EQ(std::size(cases), size_t(kAlgorithmCount));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TAlgorithm> named = FindAlgorithmByName(QString::fromLatin1(c.name));
    ASSERT_TRUE(named);
    const TAlgorithm algorithm = *named;
    const THashed h = Hash(file, {{algorithm, enHex, true}});
    EXPECT_EQ(h.Row.State, fsNone);
    EXPECT_EQ(h.Row.Digest.Text(), QString::fromLatin1(c.text));
  }
}

// A row whose list gave it another algorithm (a tag) is hashed and judged with that one, in the
// encoding and byte order its digest is written in, whatever the list's. The digests of "abc"
// are the tools': md5sum, cksum --base64, xxhsum --little-endian, b2sum -l 96, openssl dgst.
TEST(RowHasher, ARowOfAnotherAlgorithmIsJudgedWithIt) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"abc"_qs, QByteArray("abc"));
  struct Case {
    QString target;
    TFileState state;
    QString digest;
  };
  const Case cases[] = {
      {u"MD5 900150983cd24fb0d6963f7d28e17f72"_qs, fsVerified, u"900150983CD24FB0D6963F7D28E17F72"_qs},
      {u"MD5 kAFQmDzST7DWlj99KOF/cg=="_qs, fsVerified, u"kAFQmDzST7DWlj99KOF/cg=="_qs},
      // Base64's letter case is part of the digest.
      {u"MD5 kAFQmDzST7DWlj99KOF/cG=="_qs, fsFailed, u"kAFQmDzST7DWlj99KOF/cg=="_qs},
      {u"XXH32_LE ff53d132"_qs, fsVerified, u"FF53D132"_qs},
      {u"XXH128_LE 50392f89945faf7885613a73b65ab006"_qs, fsVerified, u"50392F89945FAF7885613A73B65AB006"_qs},
      {u"BLAKE2b-96 48b4f1f9042a2d5033b382b5"_qs, fsVerified, u"48B4F1F9042A2D5033B382B5"_qs},
      {u"SHAKE-128 5881092dd818bf5cf8a3ddb793fbcba7"_qs, fsVerified, u"5881092DD818BF5CF8A3DDB793FBCBA7"_qs},
      {u"XXH32 32d153fe"_qs, fsFailed, u"32D153FF"_qs},
      // No SHAKE256 entry has this length: openssl's default length is hashed, and fails.
      {u"SHAKE-256 abcd"_qs, fsFailed,
       u"483366601360A8771C6863080CC4114D8DB44530F8F1E1EE4F94EA37E78B5739"_qs},
  };
  const auto area = std::make_unique<TWorkArea>();
  TFileTypeNames types;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    TFileEntry row(path, TDigestCell(c.target));
    PrepareRow(row, types);
    ASSERT_TRUE(HashRow(row, kCrc32Hex, *area, QLocale::c(), nullptr));
    EXPECT_EQ(row.State, c.state);
    EXPECT_EQ(row.Digest.Text(), c.digest);
    EXPECT_EQ(row.Size, 3);
  }
  // The letter case asked for applies to its Hex digest too.
  TFileEntry row(path, TDigestCell(u"XXH32_LE FF53D132"_qs));
  PrepareRow(row, types);
  ASSERT_TRUE(HashRow(row, {{alSha256, enBase64, true}}, *area, QLocale::c(), nullptr));
  EXPECT_EQ(row.State, fsVerified);
  EXPECT_EQ(row.Digest.Text(), u"ff53d132");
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
  EXPECT_EQ(h.Row.Digest.Text(), u"CBF43926");
}

// A relative Path is the file in the run's folder, joined byte for byte (a name or a folder
// that is no UTF-8 included); a full Path is the file it names, whatever the folder.
TEST(RowHasher, ARelativePathIsOpenedInTheRunsFolder) {
  test::TTempFolder dir;
  const QByteArray folder = NativeFromPath(dir.PathOf({})) + "/d\xE9";
  ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
  for (const QByteArray& name : {QByteArray("a\xFF.bin"), QByteArray("sub/b")}) {
    if (name.contains('/')) {
      ASSERT_EQ(mkdir((folder + "/sub").constData(), 0755), 0);
    }
    FILE* out = fopen((folder + "/" + name).constData(), "wb");
    ASSERT_NE(out, nullptr);
    fputs("123456789", out);
    fclose(out);
  }
  const QString other = dir.MakeFolder(u"other"_qs);
  struct Case {
    QString path, folder;
    QString digest;
  };
  const Case cases[] = {
      {PathFromNative("a\xFF.bin"), PathFromNative(folder + "/"), u"CBF43926"_qs},
      {u"sub/b"_qs, PathFromNative(folder), u"CBF43926"_qs},
      {PathFromNative(folder + "/sub/b"), other, u"CBF43926"_qs},
      {u"sub/b"_qs, other, ErrorText(ENOENT)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NativeFromPath(c.path).toStdString() + " in " + NativeFromPath(c.folder).toStdString());
    const THashed h = Hash(c.path, {{alCrc32, enHex}, c.folder});
    EXPECT_EQ(h.Row.Digest.Text(), c.digest);
    EXPECT_EQ(h.Row.Path, c.path);  // the row keeps its name as given
  }
}

TEST(RowHasher, StopBetweenBlocksAbandonsTheRow) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"big"_qs, test::CyclePattern(kReadBlockSize + 1));
  const std::atomic<bool> stop{true};
  EXPECT_FALSE(Hash(path, kCrc32Hex, &stop).Finished);
}

// Writes `bytes` of the pattern into the non-blocking pipe end `fd` as the reader takes them;
// gives up once `readerDone` is ready, so a reader that has left never holds the writer.
void Feed(int fd, size_t bytes, const std::shared_future<void>& readerDone) {
  const std::vector<uint8_t> data = test::CyclePattern(bytes);
  size_t done = 0;
  while (done < bytes) {
    const ssize_t n = ::write(fd, data.data() + done, bytes - done);
    if (n > 0) {
      done += size_t(n);
    } else if (readerDone.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready) {
      return;
    }
  }
}

// Standard input read from a pipe for as long as the object lives.
class TStandardInputFromPipe {
 public:
  int WriteEnd = -1;
  TStandardInputFromPipe() {
    int ends[2];
    EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    WriteEnd = ends[1];
    EXPECT_EQ(::fcntl(WriteEnd, F_SETFL, O_NONBLOCK), 0);
    ::dup2(ends[0], STDIN_FILENO);
    ::close(ends[0]);
  }
  ~TStandardInputFromPipe() {
    ::dup2(Saved, STDIN_FILENO);
    ::close(Saved);
    if (WriteEnd >= 0) ::close(WriteEnd);
  }

 private:
  const int Saved = ::dup(STDIN_FILENO);
};

// On slow storage the stop is seen within a piece, not after a whole block that takes
// seconds. The first step is slow; the stop comes as the second begins its read. The pipe holds
// the two steps' pieces, and the rest only once the test has seen whether the reader ended.
TEST(RowHasher, OnSlowStorageTheStopIsSeenWithinAPiece) {
  TStandardInputFromPipe pipe;
  TReadableFile input;
  ASSERT_EQ(input.OpenStandardInput(), 0);
  std::atomic<bool> stop{false};
  // A step reads the time as it begins, after its look at the stop, so the reader meets the stop
  // only once that step's read has returned.
  const test::TSlowClockThatStops clock(3, stop);  // the first step's two readings, then the second's first
  std::promise<void> done;
  const std::shared_future<void> readerDone = done.get_future().share();
  bool stoppedWithinPiece = false;
  std::thread writer([&] {
    Feed(pipe.WriteEnd, 2 * kSlowReadPiece, readerDone);
    stoppedWithinPiece = readerDone.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    Feed(pipe.WriteEnd, 2 * kReadBlockSize, readerDone);
    ::close(pipe.WriteEnd);
    pipe.WriteEnd = -1;
  });
  const auto area = std::make_unique<TWorkArea>();
  area->Pacing.Clock = &clock;
  TFileEntry row(u"-"_qs);
  const bool finished = HashOpenedRow(row, input, kCrc32Hex, *area, QLocale::c(), &stop);
  done.set_value();
  writer.join();
  EXPECT_FALSE(finished);
  EXPECT_TRUE(stoppedWithinPiece);
}

struct VerdictCase {
  const char* name;
  TWorkerParams params;
  QString digest, target, fileName;
  TFileState state;
  QString storedDigest;
};

TEST(RowHasher, Verdict) {
  const TWorkerParams hexLower{{alCrc32, enHex, true}};
  const TWorkerParams hexUpper{{alCrc32, enHex}};
  const TWorkerParams base64{{alCrc32, enBase64}};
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
    row.FindName();
    row.Digest = c.digest;
    ApplyVerdict(row, c.params, QLocale::c());
    EXPECT_EQ(row.State, c.state);
    EXPECT_EQ(row.Digest.Text(), c.storedDigest);
  }
}

}  // namespace
}  // namespace velk
