/*
 * Tests selection conversion against test owners on a virtual X server. The cases cover an owner
 * that never answers, a missing owner, a wake that may cut a wait short, and answers that come
 * whole, in parts, refused or over the size limit. They also read a TARGETS answer as a list of
 * form names. Conversions that could wait long run inside test::UnderWatchdog. The last test needs
 * no server and checks the outcome when no display can be opened.
 */
#include "platform/x11_selection.h"

#include <gtest/gtest.h>

#include <atomic>

#include "support/pattern.h"
#include "x11/on_xvfb.h"
#include "x11/selection_owner.h"
#include "x11/watchdog.h"

namespace velk {
namespace {

using namespace std::chrono_literals;
using test::TSelectionOwner;
using Outcome = TSelectionOutcome;

// The cyclic test pattern of `bytes` bytes as a QByteArray, so a reply can be compared with == to
// what the owner served.
QByteArray Pattern(size_t bytes) {
  const std::vector<uint8_t> p = test::CyclePattern(bytes);
  return QByteArray(reinterpret_cast<const char*>(p.data()), qsizetype(p.size()));
}

using X11Selection = test::TOnXvfb;

TEST_F(X11Selection, AnOwnerThatNeverAnswersIsNoAnswer) {
  const TSelectionOwner silent(Display(), {"CLIPBOARD"});
  ASSERT_TRUE(silent.Holds());
  TX11Selection x(Display());
  ASSERT_TRUE(x.Connected());
  // The silent owner holds CLIPBOARD but never replies, so the 300 ms limit runs out with
  // soNoAnswer; PRIMARY has no owner at all and gives soNoOwner.
  EXPECT_EQ(test::UnderWatchdog([&] { return x.Convert("CLIPBOARD", "TARGETS", 300ms).Outcome; }),
            Outcome::soNoAnswer);
  EXPECT_EQ(x.Convert("PRIMARY", "TARGETS", 300ms).Outcome, Outcome::soNoOwner);
}

TEST_F(X11Selection, AWakeGivesUpTheWaitWhenTheCallerSays) {
  const TSelectionOwner silent(Display(), {"CLIPBOARD"});
  ASSERT_TRUE(silent.Holds());
  TX11Selection x(Display());
  std::atomic<bool> overtaken = false;
  x.Wake();  // a wake before the wait is not lost: the wait asks at once
  EXPECT_EQ(test::UnderWatchdog([&] { return x.Convert("CLIPBOARD", "TARGETS", 300ms, [] { return false; }).Outcome; }),
            Outcome::soNoAnswer)
      << "a wake the caller does not want leaves the wait as it was";
  // Set before the wake, so the callback the wait consults after waking already sees true, and
  // even an hour-long wait ends as soAbandoned.
  overtaken = true;
  x.Wake();
  EXPECT_EQ(test::UnderWatchdog([&] {
              return x.Convert("CLIPBOARD", "TARGETS", 1h, [&] { return overtaken.load(); }).Outcome;
            }),
            Outcome::soAbandoned);
}

TEST_F(X11Selection, AnswersWholeInPartsRefusedOrTooLarge) {
  // 300,000 bytes served in 65,536-byte parts makes five parts, the last one 37,856 bytes.
  const QByteArray big = Pattern(300'000);
  // One byte past kMaxSelectionBytes must give soTooLarge, whether it is served whole or in parts.
  const QByteArray tooBig = Pattern(size_t(kMaxSelectionBytes) + 1);
  struct TCase {
    const char* What;
    QByteArray Data;
    int PartBytes;
    QByteArray Asked;
    Outcome Expected;
  } cases[] = {
      {"whole", "cbf43926", 0, "UTF8_STRING", Outcome::soAnswered},
      {"in parts", big, 65536, "UTF8_STRING", Outcome::soAnswered},
      {"a form not offered", "cbf43926", 0, "STRING", Outcome::soRefused},
      {"too large whole", tooBig, 0, "UTF8_STRING", Outcome::soTooLarge},
      {"too large in parts", tooBig, 4 * 1024 * 1024, "UTF8_STRING", Outcome::soTooLarge},
  };
  // One connection serves every case; each iteration's owner takes CLIPBOARD for its own scope
  // only.
  TX11Selection x(Display());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The owner offers a single form, UTF8_STRING served as type UTF8_STRING; PartBytes 0 gives
    // the whole answer at once.
    const TSelectionOwner owner(Display(), {"CLIPBOARD"}, {{"UTF8_STRING", "UTF8_STRING", c.Data}}, c.PartBytes);
    const TSelectionReply reply = test::UnderWatchdog([&] { return x.Convert("CLIPBOARD", c.Asked, 5s); });
    EXPECT_EQ(reply.Outcome, c.Expected);
    // Only an answered case carries a type, format and data to check.
    if (c.Expected != Outcome::soAnswered) continue;
    EXPECT_EQ(reply.Type, "UTF8_STRING");
    EXPECT_EQ(reply.Format, 8);
    // Compared through EXPECT_TRUE, so a mismatch does not print arrays of up to 300,000 bytes.
    EXPECT_TRUE(reply.Data == c.Data);
  }
}

TEST_F(X11Selection, TargetNamesComeOnlyFromAListOfForms) {
  const TSelectionOwner owner(Display(), {"CLIPBOARD"},
                              {{"UTF8_STRING", "UTF8_STRING", "x"}, {"text/uri-list", "text/uri-list", "file:///x"}});
  TX11Selection x(Display());
  const TSelectionReply targets = x.Convert("CLIPBOARD", "TARGETS", 5s);
  ASSERT_EQ(targets.Outcome, Outcome::soAnswered);
  // TARGETS comes first, then the two forms in the order the owner offered them.
  EXPECT_EQ(x.TargetNames(targets), (QList<QByteArray>{"TARGETS", "UTF8_STRING", "text/uri-list"}));
  // A text where a list of forms belongs names none.
  EXPECT_TRUE(x.TargetNames(x.Convert("CLIPBOARD", "UTF8_STRING", 5s)).isEmpty());
}

// Display :999999 has no server, so the connection fails and Convert reports soNoDisplay.
TEST(X11SelectionNoServer, AServerThatIsNotThereIsNoDisplay) {
  TX11Selection x(":999999");
  EXPECT_FALSE(x.Connected());
  EXPECT_EQ(x.Convert("CLIPBOARD", "TARGETS", 1s).Outcome, Outcome::soNoDisplay);
}

}  // namespace
}  // namespace velk
