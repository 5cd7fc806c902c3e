#include "ui/x11_clipboard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryFile>

#include "support/qt_print.h"
#include "x11/child_process.h"
#include "x11/on_xvfb.h"
#include "x11/selection_owner.h"
#include "x11/watchdog.h"

namespace velk {
namespace {

using namespace std::chrono_literals;
using test::TSelectionOwner;
using TForms = QList<TSelectionOwner::TForm>;

TEST(X11Clipboard, TextOfEachFormAndOfNone) {
  const auto reply = [](const QByteArray& type, const QByteArray& data, int format = 8) {
    return TSelectionReply{TSelectionOutcome::soAnswered, type, format, data};
  };
  EXPECT_EQ(SelectionText(reply("UTF8_STRING", "SHA-256: \xE2\x9C\x93")), u"SHA-256: \u2713"_qs);
  EXPECT_EQ(SelectionText(reply("text/plain;charset=utf-8", "cbf43926")), u"cbf43926"_qs);
  EXPECT_EQ(SelectionText(reply("STRING", "caf\xE9")), u"caf\u00E9"_qs);  // Latin-1
  EXPECT_EQ(SelectionText(reply("UTF8_STRING", "cbf4\xFF\xFE")), u"cbf4\uFFFD\uFFFD"_qs);  // bad bytes
  EXPECT_TRUE(SelectionText(reply("INTEGER", QByteArray(4, '\0'), 32)).isNull());
  EXPECT_TRUE(SelectionText(reply("UTF8_STRING", QByteArray(4, 'a'), 32)).isNull());
  EXPECT_TRUE(SelectionText(reply("COMPOUND_TEXT", "abc")).isNull());
  EXPECT_TRUE(SelectionText(TSelectionReply{TSelectionOutcome::soNoAnswer, {}, 0, {}}).isNull());
}

using X11ClipboardOnAServer = test::TOnXvfb;

TEST_F(X11ClipboardOnAServer, ReadsTextAndFilesAndSaysWhenNoAnswerCame) {
  const TForms uris = {{"text/uri-list", "text/uri-list", "file:///a/b%20c\r\nhttps://example.org/\r\nfile:///d\r\n"},
                       {"UTF8_STRING", "UTF8_STRING", "/a/b c\n/d"}};
  const TForms gnome = {{"x-special/gnome-copied-files", "x-special/gnome-copied-files", "copy\nfile:///e%FF"}};
  struct TCase {
    const char* What;
    std::optional<TForms> Owner;  // none: no owner; an empty list: one that never answers
    QString Text;
    QStringList Files;
    bool OffersFiles;
    bool NoAnswer;
  } cases[] = {
      {"no owner", std::nullopt, {}, {}, false, false},
      {"an owner that never answers", TForms(), {}, {}, false, true},
      {"text", TForms{{"UTF8_STRING", "UTF8_STRING", "CRC-32: cbf43926"}}, u"CRC-32: cbf43926"_qs, {}, false, false},
      {"Latin-1 text only", TForms{{"STRING", "STRING", "caf\xE9"}}, u"caf\u00E9"_qs, {}, false, false},
      {"a file list beside its text", uris, u"/a/b c\n/d"_qs, {u"/a/b c"_qs, u"/d"_qs}, true, false},
      {"GNOME's file list", gnome, {}, {u"/e\xDCFF"_qs}, true, false},
      {"web links beside a digest",
       TForms{{"text/uri-list", "text/uri-list", "https://example.org/a.iso\r\n"}, {"UTF8_STRING", "UTF8_STRING", "cbf43926"}},
       u"cbf43926"_qs, {}, false, false},
      {"text of a wrong type", TForms{{"UTF8_STRING", "INTEGER", QByteArray(8, '\1'), 32}}, {}, {}, false, false},
  };
  TX11Selection x(Display());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    std::optional<TSelectionOwner> owner;
    if (c.Owner) owner.emplace(Display(), QList<QByteArray>{"CLIPBOARD"}, *c.Owner);
    const std::optional<TClipboardContent> read =
        test::UnderWatchdog([&] { return ReadX11Selection(x, "CLIPBOARD", 300ms); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Text, c.Text);
    EXPECT_EQ(read->Files.Paths, c.Files);
    EXPECT_EQ(read->OffersFiles, c.OffersFiles);
    EXPECT_EQ(read->NoAnswer, c.NoAnswer);
  }
}

TEST_F(X11ClipboardOnAServer, TextFromXclipShortOrSentInParts) {
  // Two megabytes are more than one request carries: xclip sends them in parts.
  const QByteArray big = QByteArray("0123456789abcdef").repeated(128 * 1024);
  TX11Selection x(Display());
  for (const QByteArray& text : {QByteArray("SHA-256: cbf43926"), big}) {
    SCOPED_TRACE(text.size());
    QTemporaryFile input;
    ASSERT_TRUE(input.open());
    ASSERT_EQ(input.write(text), text.size());
    input.close();
    std::optional<test::TChildProcess> xclip(
        std::in_place, std::vector<std::string>{"xclip", "-quiet", "-selection", "clipboard", input.fileName().toStdString()},
        std::vector<std::string>{"DISPLAY=" + Display().toStdString()});
    if (!xclip->Started()) GTEST_SKIP() << "xclip is not installed";
    const std::optional<TClipboardContent> read = test::UnderWatchdog([&] {
      // xclip takes the clipboard once it has read its input.
      while (x.Convert("CLIPBOARD", "TARGETS", 1s).Outcome == TSelectionOutcome::soNoOwner)
        std::this_thread::sleep_for(20ms);
      return ReadX11Selection(x, "CLIPBOARD", 5s);
    });
    xclip.reset();
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->NoAnswer);
    EXPECT_TRUE(read->Text == QString::fromLatin1(text));
  }
}

// What a reader gave its receiver, in order.
struct TReceived {
  QList<TClipboardContent> Reads;
  void WaitFor(qsizetype count) {
    test::UnderWatchdog([&] {
      while (Reads.size() < count) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    });
  }
};

TEST_F(X11ClipboardOnAServer, ANewerChangeOvertakesAReadStillWaiting) {
  TReceived received;
  // A patience no test waits out: only the newer request can end the first read.
  auto reader = std::make_unique<TX11Clipboard>(Display(), 1h);
  reader->SetReceiver([&](QClipboard::Mode mode, const TClipboardContent& content) {
    EXPECT_EQ(mode, QClipboard::Clipboard);
    received.Reads.append(content);
  });
  std::optional<TSelectionOwner> owner(std::in_place, Display(), QList<QByteArray>{"CLIPBOARD"});
  reader->Request(QClipboard::Clipboard);
  owner.emplace(Display(), QList<QByteArray>{"CLIPBOARD"}, TForms{{"UTF8_STRING", "UTF8_STRING", "cbf43926"}});
  reader->Request(QClipboard::Clipboard);
  received.WaitFor(1);
  QCoreApplication::processEvents();
  ASSERT_EQ(received.Reads.size(), 1);
  EXPECT_EQ(received.Reads[0].Text, u"cbf43926"_qs);

  // A reader that goes while its thread waits on a silent owner does not wait with it.
  owner.emplace(Display(), QList<QByteArray>{"CLIPBOARD"});
  reader->Request(QClipboard::Clipboard);
  test::UnderWatchdog([&] { reader.reset(); });
  QCoreApplication::processEvents();
  EXPECT_EQ(received.Reads.size(), 1);
}

}  // namespace
}  // namespace velk
