#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QThread>
#include <QTimeZone>
#include <QRegularExpression>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <atomic>
#include <functional>
#include <thread>
#include <termios.h>
#include <unistd.h>

#include "cli/cli_commands.h"
#include "cli/cli_list_output.h"
#include "cli/cli_options.h"
#include "cli_process.h"
#include "support/temp_files.h"
#include "support/test_signer.h"

namespace velk {
namespace {

using test::RunVelkCli;
using test::TCliResult;

QByteArray ReadBack(FILE* f) {
  fflush(f);
  rewind(f);
  QByteArray bytes;
  char buffer[4096];
  while (const size_t n = fread(buffer, 1, sizeof buffer, f)) bytes.append(buffer, qsizetype(n));
  fclose(f);
  return bytes;
}

// velk-cli's run in this process, on a thread of its own. GCC's thread sanitizer stops seeing
// the ordering a thread gives (its unlocks, its releases) once that thread has started a child
// through QProcess, which starts it sharing the parent's memory; the tests before these start
// children from the main thread, and a run there would be reported as racing with itself.
int RunCliOnItsOwnThread(const TCliOptions& options, FILE* out, FILE* err) {
  int exit = 0;
  std::thread([&] { exit = RunCli(options, out, err); }).join();
  return exit;
}

// velk-cli run in this process with room for `rows` rows only, reading a checked list
// `partBytes` at a time (0: whole).
TCliResult RunWithRoom(const QStringList& args, size_t rows, qsizetype partBytes = qsizetype(1) << 20) {
  TCliParse parsed = ParseCliArguments(args);
  EXPECT_TRUE(parsed.Options) << parsed.Error.toStdString();
  if (!parsed.Options) return {};
  parsed.Options->RowsInMemory = rows;
  parsed.Options->ListPartBytes = partBytes;
  FILE* out = tmpfile();
  FILE* err = tmpfile();
  const int exit = RunCliOnItsOwnThread(*parsed.Options, out, err);
  return {exit, ReadBack(out), ReadBack(err)};
}

// A pseudo-terminal whose far end reads what velk-cli draws on it.
struct TTerminal {
  int Master = -1;
  FILE* Near = nullptr;
  TTerminal() {
    Master = posix_openpt(O_RDWR | O_NOCTTY);
    if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0) return;
    const int near = open(ptsname(Master), O_RDWR | O_NOCTTY);
    if (near < 0) return;
    termios raw;
    tcgetattr(near, &raw);
    cfmakeraw(&raw);
    tcsetattr(near, TCSANOW, &raw);
    Near = fdopen(near, "w");
  }
  ~TTerminal() {
    if (Near) fclose(Near);
    if (Master >= 0) close(Master);
  }
  QByteArray Drawn() const {
    fflush(Near);
    fcntl(Master, F_SETFL, O_NONBLOCK);
    QByteArray bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = read(Master, buffer, sizeof buffer)) > 0) bytes.append(buffer, qsizetype(n));
    return bytes;
  }
};

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The generated-on time of a list's header is the time of writing.
QByteArray WithoutHeader(const QByteArray& list) { return list.mid(list.indexOf('\n')); }

// A tree of many rows across several batches of 7: files in nested folders, files that cannot
// be read among them.
struct TManyRows {
  test::TTempFolder Dir;
  QString Root;
  TManyRows() {
    Root = Dir.MakeFolder(u"tree"_qs);
    for (int folder = 0; folder < 6; ++folder) {
      const QString name = QStringLiteral("tree/d%1").arg(folder);
      Dir.MakeFolder(name);
      for (int i = 0; i < 9 + folder; ++i)
        Dir.Write(QStringLiteral("%1/f%2").arg(name).arg(i), QByteArray::number(folder * 100 + i).repeated(i + 1));
      // A link to nothing: an error row in the middle of a batch.
      QFile::link(Dir.PathOf(u"nowhere"_qs), Dir.PathOf(QStringLiteral("%1/broken").arg(name)));
    }
  }
};

TEST(RowsInMemory, AWalkLongerThanTheRoomGivesTheSameOutput) {
  TManyRows tree;
  const QStringList forms[] = {{u"-a"_qs, u"sha-256"_qs}, {u"-a"_qs, u"md5"_qs, u"--gnu"_qs},
                               {u"-a"_qs, u"crc-32"_qs, u"--csv"_qs}};
  for (const QStringList& form : forms) {
    SCOPED_TRACE(form.join(u' ').toStdString());
    const TCliResult whole = RunVelkCli(form + QStringList{tree.Root});
    for (const size_t room : {size_t(1), size_t(7)}) {
      const TCliResult streamed = RunWithRoom(form + QStringList{tree.Root}, room);
      EXPECT_EQ(streamed.Exit, 1);  // the links to nothing
      EXPECT_EQ(streamed.Exit, whole.Exit);
      EXPECT_EQ(streamed.Out, whole.Out);
      EXPECT_EQ(streamed.Err, whole.Err);
      EXPECT_EQ(streamed.Out.count('\n'), whole.Out.count('\n'));
    }
  }
}

TEST(RowsInMemory, TheOutputFileIsWrittenAsTheRowsFinish) {
  TManyRows tree;
  // Written into the walked tree: neither the old list nor the one being written is a row.
  const QString list = tree.Dir.Write(u"tree/d2/list.sha256"_qs, QByteArray("old"));
  const TCliResult whole = RunVelkCli({u"-a"_qs, u"sha-256"_qs, u"-o"_qs, list, tree.Root});
  const QByteArray wholeList = Contents(list);
  const TCliResult streamed = RunWithRoom({u"-a"_qs, u"sha-256"_qs, u"-o"_qs, list, tree.Root}, 7);
  EXPECT_EQ(streamed.Exit, 1);
  EXPECT_EQ(streamed.Out, QByteArray());
  EXPECT_EQ(streamed.Err, whole.Err);
  const QByteArray written = Contents(list);
  EXPECT_EQ(WithoutHeader(written), WithoutHeader(wholeList));
  EXPECT_FALSE(written.contains("list.sha256"));
  EXPECT_TRUE(written.endsWith("; Files: 75\r\n")) << written.right(40).constData();
  EXPECT_EQ(QDir(tree.Root + u"/d2"_qs).entryList(QDir::Files | QDir::Hidden).filter(u"list"_qs),
            QStringList{u"list.sha256"_qs});  // no temporary file left

  // A file that cannot be written keeps the run's lines and fails it at the end.
  const QString folder = tree.Dir.MakeFolder(u"taken"_qs);
  const TCliResult refused = RunWithRoom({u"-a"_qs, u"sha-256"_qs, u"-o"_qs, folder, tree.Root}, 7);
  EXPECT_EQ(refused.Exit, 1);
  EXPECT_TRUE(refused.Err.startsWith(whole.Err)) << refused.Err.constData();
  EXPECT_TRUE(refused.Err.endsWith("velk-cli: " + folder.toUtf8() + ": Is a directory\n")) << refused.Err.constData();
}

TEST(RowsInMemory, TheListHeaderTellsWhenTheWritingEnded) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"list.sha256"_qs, QByteArray("old"));
  const TLocaleText texts(QLocale::c(), QTimeZone::utc());
  TCliStream unused(stdout);
  TCliListOutput list(path, {false, false, {}, dir.PathOf({}), dir.PathOf({})}, unused, texts);
  TFileEntry row(dir.PathOf(u"a"_qs));
  row.Digest = u"00"_qs;
  list.Add(row);
  // A run that takes a second: its list says when it ended, not when it began.
  const QString begun = texts.Now();
  while (texts.Now() == begun) QThread::msleep(20);
  const QString before = texts.Now();
  ASSERT_EQ(list.Finish(), 0);
  const QString after = texts.Now();
  const QByteArray written = Contents(path);
  const QByteArray header = written.first(written.indexOf('\r'));
  EXPECT_TRUE(header.endsWith(before.toUtf8()) || header.endsWith(after.toUtf8())) << header.constData();
  EXPECT_TRUE(written.endsWith("00 *a\r\n; Files: 1\r\n"));
}

// velk-cli run in this process on a list checked in parts, printing into a pipe of one page
// that is read only after `change` has run: the printing of the first row, which only the
// rows' pass does, waits for it, and the run cannot end before it.
TCliResult RunChangedMidway(const QStringList& args, const std::function<void()>& change) {
  TCliParse parsed = ParseCliArguments(args);
  EXPECT_TRUE(parsed.Options) << parsed.Error.toStdString();
  if (!parsed.Options) return {};
  parsed.Options->RowsInMemory = 1024;
  parsed.Options->ListPartBytes = 16 << 10;
  int pipeEnds[2];
  EXPECT_EQ(pipe(pipeEnds), 0);
  fcntl(pipeEnds[1], F_SETPIPE_SZ, 4096);
  TCliResult result{};
  std::thread reader([&] {
    char buffer[4096];
    ssize_t n;
    bool changed = false;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
      if (!changed) change();
      changed = true;
      result.Out.append(buffer, qsizetype(n));
    }
    close(pipeEnds[0]);
  });
  FILE* out = fdopen(pipeEnds[1], "w");
  FILE* err = tmpfile();
  result.Exit = RunCliOnItsOwnThread(*parsed.Options, out, err);
  fclose(out);
  reader.join();
  result.Err = ReadBack(err);
  return result;
}

// The rows are read again after a first pass decided the list: if the list is another by
// then, what was decided and what is checked disagree, and the check must not pass.
TEST(RowsInMemory, AListThatChangesWhileCheckedInPartsFailsAndWritesNoList) {
  test::TTempFolder dir;
  // Long names, so the rows printed are many times what the pipe holds.
  const QByteArray name = QByteArray(120, 'n');
  const QByteArray contents("contents");
  dir.Write(QString::fromLatin1(name), contents);
  const QByteArray line = QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex() + "  " + name + "\n";
  const QByteArray list = line.repeated(8000);
  struct Case {
    const char* why;
    std::function<void(const QString&)> change;
  };
  const Case cases[] = {
      {"emptied", [](const QString& path) { QFile(path).resize(0); }},
      {"cut short", [&](const QString& path) { QFile(path).resize(list.size() / 2); }},
      {"replaced by a copy of itself",
       [&](const QString& path) {
         const QString copy = dir.Write(u"copy"_qs, list);
         ASSERT_EQ(rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()), 0);
       }},
  };
  for (const Case& c : cases) {
    for (const QStringList& form : {QStringList{}, QStringList{u"--ignore-missing"_qs}}) {
      SCOPED_TRACE(std::string(c.why) + " " + form.join(u' ').toStdString());
      const QString path = dir.Write(u"list.sha256"_qs, list);
      const QString output = dir.Write(u"out.sha256"_qs, QByteArray("old"));
      const TCliResult result =
          RunChangedMidway(QStringList{u"-c"_qs, path, u"-o"_qs, output} + form, [&] { c.change(path); });
      EXPECT_EQ(result.Exit, 1);
      // A row torn where the list was cut may complain first.
      EXPECT_TRUE(result.Err.endsWith("velk-cli: " + path.toUtf8() + ": the list changed while it was being checked\n"))
          << result.Err.constData();
      EXPECT_FALSE(result.Out.contains("files:")) << result.Out.right(200).constData();
      EXPECT_EQ(Contents(output), QByteArray("old"));
      EXPECT_EQ(QDir(dir.PathOf({})).entryList(QDir::Files | QDir::Hidden).filter(u"out"_qs),
                QStringList{u"out.sha256"_qs});
    }
  }
}

// A pipe cannot be written again to put the time of the end in its header: its rows are sent
// as they come, not held in memory to the end.
TEST(RowsInMemory, AListWrittenToAPipeIsSentAsItsRowsFinish) {
  test::TTempFolder dir;
  const QString fifo = dir.PathOf(u"pipe"_qs);
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  std::atomic<qsizetype> received = 0;
  QByteArray got;
  std::thread reader([&] {
    const int fd = open(QFile::encodeName(fifo).constData(), O_RDONLY | O_CLOEXEC);
    char buffer[65536];
    ssize_t n;
    while (fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0) {
      got.append(buffer, qsizetype(n));
      received += n;
    }
    if (fd >= 0) close(fd);
  });
  const TLocaleText texts(QLocale::c(), QTimeZone::utc());
  TCliStream unused(stdout);
  int rows = 0;
  {
    TCliListOutput list(fifo, {false, false, {}, dir.PathOf({}), dir.PathOf({})}, unused, texts);
    TFileEntry row(dir.PathOf(u"a"_qs));
    row.Digest = u"00"_qs;
    // Some 8 MB of rows at most: the first of them reach the reader long before.
    while (received == 0 && rows < 1200000) {
      list.Add(row);
      ++rows;
    }
    EXPECT_LT(rows, 1200000) << "nothing was sent before the end";
    EXPECT_EQ(list.Finish(), 0);
  }
  reader.join();
  EXPECT_TRUE(got.first(got.indexOf('\n')).contains(" generated by VELK on ")) << got.left(80).constData();
  EXPECT_EQ(got.count("00 *a\r\n"), rows);
  const qsizetype foot = got.lastIndexOf("00 *a\r\n; Files: ") + 7;
  EXPECT_EQ(got.sliced(foot).replace(',', ""), "; Files: " + QByteArray::number(rows) + "\r\n");
}

// Lists checked a part at a time, longer than the rows kept in memory, against the same lists
// read whole: each decision that looks at every row, with the row that decides it among the
// last, and OK, FAILED and unreadable rows in every batch.
// Each list is read in its own folder, whole or in parts, and velk-cli stays in the folder it
// started in, from which the next list is named.
TEST(RowsInMemory, ListsInOtherFoldersAreReadInTheirOwnFolders) {
  test::TTempFolder dir;
  const QString before = QDir::currentPath();
  QStringList lists;
  for (const QString& folder : {u"one"_qs, u"two"_qs}) {
    const QByteArray contents = "in " + folder.toUtf8();
    dir.Write(folder + u"/a.txt"_qs, contents);
    const QByteArray digest = QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex();
    lists.append(dir.Write(folder + u"/list.txt"_qs,
                           "; SHA-256\r\n" + digest + " *a.txt\r\n" + QByteArray(64, '0') + " *gone.txt\r\n"));
  }
  const QByteArray oneList = "a.txt: OK\n1 file: 1 OK, 0 FAILED, 0 could not be read\n";
  for (const qsizetype partBytes : {qsizetype(0), qsizetype(16)}) {
    SCOPED_TRACE(partBytes);
    const TCliResult r = RunWithRoom(QStringList{u"--ignore-missing"_qs, u"-c"_qs} + lists, 4, partBytes);
    EXPECT_EQ(r.Exit, 0) << r.Err.constData();
    EXPECT_EQ(r.Out, oneList + oneList);
    EXPECT_EQ(QDir::currentPath(), before);
  }
}

TEST(RowsInMemory, AListCheckedInPartsGivesWhatTheWholeListGives) {
  test::TTempFolder dir;
  QList<QByteArray> names, contents;
  for (int i = 0; i < 20; ++i) {
    // The last file is the smallest, whose digest says which algorithm made a bare list.
    contents.append(QByteArray(100 - 3 * i, char('a' + i)));
    names.append("f" + QByteArray::number(i));
    dir.Write(QString::fromLatin1(names.back()), contents.back());
  }
  const auto line = [&](int i, QCryptographicHash::Algorithm algorithm, const QByteArray& tag = {}) {
    const QByteArray digest = QCryptographicHash::hash(contents[i], algorithm).toHex();
    return tag.isEmpty() ? digest + "  " + names[i] + "\n" : tag + " (" + names[i] + ") = " + digest + "\n";
  };
  const auto list = [&](const std::function<QByteArray(int)>& lineOf) {
    QByteArray bytes;
    for (int i = 0; i < 20; ++i) bytes += lineOf(i);
    return bytes;
  };
  struct Case {
    const char* why;
    QByteArray list;
    QByteArray shows;  // in the output or on standard error, so the case is what it says
    QString name = u"list.txt"_qs;
  };
  const QByteArray mixed = list([&](int i) {
    if (i % 5 == 1) return "0" + line(i, QCryptographicHash::Sha256).sliced(1);
    if (i % 5 == 3) return line(i, QCryptographicHash::Sha256).replace("  f", "  gone") + "junk\n";
    return line(i, QCryptographicHash::Sha256);
  });
  // Rows added before and after a clear-signed message, signed by a key the user does not have
  // (so the signature changes no verdict).
  const test::TTestSigner signer(test::TestKey(u"good-secret.asc"_qs));
  if (!signer.Ready()) GTEST_SKIP() << "gpg is not installed";
  QByteArray message;
  for (int i = 5; i <= 15; ++i) message += line(i, QCryptographicHash::Sha256);
  message = signer.ClearSigned(message);
  ASSERT_FALSE(message.isEmpty());
  const QByteArray tampered = list([&](int i) {
    if (i == 5) return message;
    return i > 5 && i <= 15 ? QByteArray() : line(i, QCryptographicHash::Sha256);
  });
  const Case cases[] = {
      {"OK, FAILED and missing files in every batch, and junk lines", mixed, "FAILED"},
      {"rows added around a clear-signed message", tampered, "9 lines outside the signed text"},
      // The first pass must look past its first row for a message that begins later.
      {"the same, named as a SHA-256 list", tampered, "9 lines outside the signed text", u"signed.sha256"_qs},
      {"the one-blank form, decided by the first line for every part",
       list([&](int i) {
         QByteArray l = line(i, QCryptographicHash::Sha256);
         return i == 0 || i % 6 == 5 ? l.replace("  ", " ") : l;
       }),
       "No such file"},
      // Its name decides: the first pass reads no further than its first row.
      {"the same, named as a SHA-256 list", mixed, "FAILED", u"list.sha256"_qs},
      {"the tags of the last rows outnumber those of the first, whose own algorithm verifies them",
       list([&](int i) { return i < 8 ? line(i, QCryptographicHash::Md5, "MD5")
                                      : line(i, QCryptographicHash::Sha256, "SHA256"); }),
       "f0: OK"},
      {"b2sum -l 256 lines after -l 512 lines, one of each changed",
       list([&](int i) {
         QByteArray l = line(i, i < 10 ? QCryptographicHash::Blake2b_512 : QCryptographicHash::Blake2b_256);
         if (i == 4 || i == 14) l[0] = l[0] == '0' ? '1' : '0';
         return l;
       }),
       "f19: OK", u"B2SUMS"_qs},
      {"the last row's file is the smallest, and its digest names the algorithm",
       list([&](int i) { return line(i, i < 10 ? QCryptographicHash::Sha256 : QCryptographicHash::Sha3_256); }),
       "Read as SHA3-256"},
      {"the smallest file changed: the next ones tell the algorithm",
       list([&](int i) { return i == 19 ? QByteArray(40, 'a') + "  f19\n" : line(i, QCryptographicHash::Sha1); }),
       "Read as SHA-1: the digests match it"},
      {"no file tells the algorithm, and every digest is as long as SHA-1's",
       list([&](int i) { return QByteArray(40, 'a') + "  " + names[i] + "\n"; }),
       "Read as SHA-1: the algorithm could not be told"},
      {"no file tells the algorithm, and the last row's digest has another length",
       list([&](int i) { return QByteArray(i == 19 ? 32 : 40, 'a') + "  " + names[i] + "\n"; }),
       "Read as SHA-256: the algorithm could not be told"},
      {"no file of the list is there, which --ignore-missing fails",
       list([&](int i) { return line(i, QCryptographicHash::Sha256).replace("  f", "  gone"); }), "gone"},
      {"every digest FAILs and is as long as those of other algorithms",
       list([&](int i) { return QByteArray(64, 'a') + "  " + names[i] + "\n"; }), "64-digit digests are also"},
  };
  const QStringList forms[] = {{}, {u"--quiet"_qs, u"--warn"_qs}, {u"--ignore-missing"_qs, u"--strict"_qs}};
  for (const Case& c : cases) {
    const QString path = dir.Write(c.name, c.list);
    for (const QStringList& form : forms) {
      SCOPED_TRACE(std::string(c.why) + " " + form.join(u' ').toStdString());
      // SHA-256 in force, velk-cli's default: an -a given would leave the digests no say.
      const QStringList args = QStringList{u"-c"_qs, path} + form;
      const TCliResult whole = RunWithRoom(args, 32768, 0);
      if (form.isEmpty()) {
        EXPECT_TRUE(whole.Out.contains(c.shows) || whole.Err.contains(c.shows)) << whole.Out.constData();
      }
      for (const size_t room : {size_t(1), size_t(7)}) {
        for (const qsizetype part : {qsizetype(16), qsizetype(1) << 20}) {
          const TCliResult inParts = RunWithRoom(args, room, part);
          EXPECT_EQ(inParts.Exit, whole.Exit);
          EXPECT_EQ(inParts.Out, whole.Out);
          EXPECT_EQ(inParts.Err, whole.Err);
        }
      }
    }
  }

  // The list written as the rows are checked.
  const QString path = dir.Write(u"list.txt"_qs, cases[0].list);
  const QString output = dir.PathOf(u"out.sha256"_qs);
  RunWithRoom({u"-c"_qs, path, u"-o"_qs, output}, 32768, 0);
  const QByteArray wholeList = Contents(output);
  EXPECT_TRUE(wholeList.contains("; FAILED\r\n"));
  RunWithRoom({u"-c"_qs, path, u"-o"_qs, output}, 7, 16);
  EXPECT_EQ(WithoutHeader(Contents(output)), WithoutHeader(wholeList));
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// On a terminal a list is still checked in parts: a first pass counts the rows and their bytes
// for the progress line, and what is printed stays the same.
TEST(RowsInMemory, AListCheckedInPartsOnATerminalCountsEveryRowForItsProgress) {
  test::TTempFolder dir;
  QByteArray list;
  for (int i = 0; i < 20; ++i) {
    const QByteArray contents(100 + i, char('a' + i));
    const QByteArray name = "f" + QByteArray::number(i);
    if (i % 4 != 3) dir.Write(QString::fromLatin1(name), contents);  // every fourth is missing: 1,635 bytes there
    list += QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex() + "  " + name + "\n";
  }
  const QString path = dir.Write(u"list.sha256"_qs, list);
  for (const auto& [form, rows] : {std::pair{QStringList{}, 20}, std::pair{QStringList{u"--ignore-missing"_qs}, 15}}) {
    SCOPED_TRACE(form.join(u' ').toStdString());
    const QStringList args = QStringList{u"-c"_qs, path} + form;
    const TCliResult whole = RunWithRoom(args, 32768, 0);
    TTerminal terminal;
    ASSERT_TRUE(terminal.Near) << "no pseudo-terminal";
    TCliParse parsed = ParseCliArguments(args);
    ASSERT_TRUE(parsed.Options);
    parsed.Options->RowsInMemory = 7;
    parsed.Options->ListPartBytes = 16;
    FILE* out = tmpfile();
    EXPECT_EQ(RunCliOnItsOwnThread(*parsed.Options, out, terminal.Near), whole.Exit);
    EXPECT_EQ(ReadBack(out), whole.Out);
    const QString drawn = QString::fromUtf8(terminal.Drawn());
    const QRegularExpression progress(u"(\\d+)/(\\d+) files, (?:(\\S+ \\S+) of (\\S+ \\S+), )?"_qs);
    int lines = 0;
    for (const QRegularExpressionMatch& m : progress.globalMatch(drawn)) {
      ++lines;
      EXPECT_EQ(m.captured(2).toInt(), rows) << drawn.toStdString();
      if (!m.captured(4).isEmpty()) {
        EXPECT_EQ(m.captured(4), u"1.59 KB"_qs) << drawn.toStdString();
      }
    }
    EXPECT_GT(lines, 0) << drawn.toStdString();
  }
}

}  // namespace
}  // namespace velk
