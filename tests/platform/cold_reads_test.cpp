// A look at the head of a file not in memory, as a dropped file is asked whether it is a list
// and the read-ahead stage asks whether its start is cached, leaves nothing behind that makes the
// system read ahead once the file is read on without read-ahead: on slow storage a worker's
// stop would wait for all of that.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/read_advice.h"
#include "platform/read_to_end.h"
#include "platform/readable_file.h"
#include "support/page_cache.h"
#include "support/pattern.h"
#include "support/temp_files.h"

namespace velk {
namespace {

constexpr size_t kStep = size_t(64) << 10;
constexpr int64_t kReadOn = int64_t(512) << 10;

TEST(ColdReads, ALookAtAFileHeadStartsNoReadingAhead) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"large"_qs, test::RandomBytes(size_t(16) << 20, 3));
  const std::vector<std::pair<const char*, std::function<void()>>> looks = {
      {"the first bytes read",
       [&] {
         TReadableFile file;
         ASSERT_EQ(file.Open(path), 0);
         QByteArray head;
         EXPECT_EQ(ReadFirst(file, head, 4096), 0);
         EXPECT_EQ(head.size(), 4096);
       }},
      {"the read-ahead stage's advice", [&] { EXPECT_EQ(AdviseWillRead(path, 4096).Bytes, 4096); }},
  };
  for (const auto& [name, look] : looks) {
    SCOPED_TRACE(name);
    if (!test::DropFromPageCache(path)) GTEST_SKIP() << "the file system keeps the file in memory";
    look();
    TReadableFile file;
    ASSERT_EQ(file.Open(path), 0);
    file.ReadOnlyWhatIsAsked(true);
    std::vector<uint8_t> buffer(kStep);
    for (int64_t at = 0; at < kReadOn; at += int64_t(kStep)) ASSERT_EQ(file.Read(buffer.data(), kStep), int64_t(kStep));
    // A few pages' slack, for the file system's own reading.
    EXPECT_LE(test::CachedBytes(path), kReadOn + (int64_t(16) << 10));
  }
}

}  // namespace
}  // namespace velk
