#include "platform/mapped_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/native_path.h"
#include "platform/readable_file.h"
#include "support/temp_files.h"

namespace velk {
namespace {

constexpr int64_t kPage = 4096;

// Three pages of a file mapped, the file then cut to one: the pages past its new end are gone.
class MappedFileCutShort : public testing::Test {
 protected:
  void SetUp() override {
    const QByteArray contents(3 * kPage, 'a');
    const QString path = Dir.Write(u"f.bin"_qs, contents);
    ASSERT_EQ(File.Open(path), 0);
    ASSERT_TRUE(Map.Map(File, 0, 3 * kPage));
    ASSERT_EQ(::truncate(NativeFromPath(path).constData(), kPage), 0);
  }

  // The byte at `offset`, read under the guard; -1 when the read failed.
  int ByteAt(int64_t offset) {
    volatile int byte = -1;
    const bool whole = ReadMapped([&] { byte = Map.Data()[offset]; });
    return whole ? byte : -1;
  }

  test::TTempFolder Dir;
  TReadableFile File;
  TMappedFile Map;
};

TEST(MappedFile, HoldsTheFileContents) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"f.bin"_qs, QByteArray("0123456789"));
  TReadableFile file;
  ASSERT_EQ(file.Open(path), 0);
  TMappedFile map;
  ASSERT_TRUE(map.Map(file, 3, 5));
  std::string seen;
  EXPECT_TRUE(ReadMapped([&] { seen.assign(reinterpret_cast<const char*>(map.Data()), 5); }));
  EXPECT_EQ(seen, "34567");
}

TEST(MappedFile, RefusesAFileWithNothingToMap) {
  TReadableFile closed;
  TMappedFile map;
  EXPECT_FALSE(map.Map(closed, 0, 10));
  EXPECT_EQ(map.Data(), nullptr);
}

// The read fails where the file no longer reaches, every time and on every thread, and the pages
// still there read on.
TEST_F(MappedFileCutShort, AReadPastTheNewEndFailsAndThePagesLeftReadOn) {
  EXPECT_EQ(ByteAt(2 * kPage), -1);
  EXPECT_EQ(ByteAt(0), 'a');
  EXPECT_EQ(ByteAt(2 * kPage + 1), -1);
  int onOtherThread = 0;
  std::thread([&] { onOtherThread = ByteAt(2 * kPage); }).join();
  EXPECT_EQ(onOtherThread, -1);
}

// A fault outside a guarded read is not VELK's to recover: the program ends as it would have,
// killed by the signal, or, under a sanitizer, by the sanitizer's own report.
TEST_F(MappedFileCutShort, AFaultOutsideAGuardedReadStillEndsTheProgram) {
  EXPECT_EQ(ByteAt(2 * kPage), -1);  // the handler is in place
  const volatile uint8_t* bytes = Map.Data();
  const auto endedByTheFault = [](int status) {
    return WIFSIGNALED(status) ? WTERMSIG(status) == SIGBUS : WIFEXITED(status) && WEXITSTATUS(status) != 0;
  };
  EXPECT_EXIT(static_cast<void>(bytes[2 * kPage]), endedByTheFault, "");
}

}  // namespace
}  // namespace velk
