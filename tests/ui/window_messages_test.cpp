#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QRegularExpression>
#include <QStatusBar>

#include "core/algorithm_catalogue.h"
#include "engine/cpu_features.h"
#include "lang/language_source.h"
#include "lists/checksum_list_reader.h"
#include "support/temp_files.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;
using test::WaitForRun;

// A file as large as `size` without taking the disk space, so a reader that checks the size
// first refuses it at once.
QString SparseFile(const test::TTempFolder& dir, const QString& name, qint64 size) {
  const QString path = dir.Write(name, QByteArray("x"));
  QFile file(path);
  EXPECT_TRUE(file.resize(size));
  return path;
}

// Every question, error, information and note the window shows on the way through its commands,
// "title: text", with `dir`'s path taken out (a fresh folder each time gives the same texts).
// The files have Russian names, so any Latin word left in the texts belongs to the texts.
QStringList Messages(TfrmMain& window, test::TFakeDialogs& dialogs, const test::TTempFolder& dir) {
  TfrmMainProbe p(window);
  window.miClearAllClick();
  dialogs.Errors.clear();
  dialogs.Informations.clear();
  dialogs.Questions.clear();
  QStringList notes;
  const auto loadList = [&](const QString& path) {
    dialogs.List = path;
    window.miLoadListClick();
    WaitForRun(window);
    notes << window.statusBar()->currentMessage();
  };
  dir.Write(u"альфа.txt"_qs, QByteArray("123456789"));
  dir.Write(u"бета.txt"_qs, QByteArray("b"));

  // A bare list read by its digests (CRC-32 is a checksum); a digest pasted over one from the list.
  loadList(dir.Write(u"суммы.txt"_qs, QByteArray("cbf43926  альфа.txt\n")));
  dialogs.ConfirmAnswer = false;
  QApplication::clipboard()->setText(u"12345678"_qs);
  QCoreApplication::processEvents();
  test::SelectRows(window, {0});
  window.miPasteClick();
  // The algorithm changed over rows that hold Targets.
  test::Select(window, alSha256);

  // A bare list of which nothing verified; saved over while a file failed.
  const QString failing = dir.Write(u"плохие.txt"_qs, QByteArray(QByteArray(64, '0') + "  бета.txt\n"));
  loadList(failing);
  dialogs.SaveAnswer = TSaveRequest{failing, {}, {}, {}, stList};
  window.miSaveAsClick();

  // The GNU list leaves out a file that could not be read; a SUMS name of another algorithm.
  dialogs.Files = {dir.Write(u"гамма.txt"_qs, QByteArray("g"))};
  window.miAddFilesClick();
  WaitForRun(window);
  test::Select(window, alSha256);
  QFile::remove(dir.PathOf(u"гамма.txt"_qs));
  window.miRefreshAllClick();
  WaitForRun(window);
  dialogs.SaveAnswer = TSaveRequest{dir.PathOf(u"SHA256SUMS"_qs), {}, {}, {}, stGnu};
  window.miSaveAsClick();
  dialogs.SaveAnswer = TSaveRequest{dir.PathOf(u"MD5SUMS"_qs), {}, {}, {}, stGnu};
  window.miSaveAsClick();

  // Files that are no list, or too large a list.
  dialogs.List = dir.Write(u"записка.txt"_qs, QByteArray("привет\n"));
  window.miLoadListClick();
  dialogs.List = SparseFile(dir, u"большой.sha256"_qs, kMaxListBytes + 1);
  window.miLoadListClick();

  // The trash: the question, and a file on a disk without a trash folder (/proc stands in).
  const QByteArray savedData = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", dir.PathOf(u"данные"_qs).toUtf8());
  window.miClearAllClick();
  dialogs.Files = {u"/proc/version"_qs};
  window.miAddFilesClick();
  WaitForRun(window);
  test::SelectRows(window, {0});
  dialogs.ConfirmAnswer = true;
  window.miMoveToRecycleBinClick();
  qputenv("XDG_DATA_HOME", savedData);

  // The language file: where it is looked for, and one too large.
  p.SetLanguagePaths({dir.PathOf(u"нет/velk.lng"_qs)});
  emit p.Action(miLanguage)->menu()->aboutToShow();
  notes << p.Action(miVelkLng)->toolTip();
  p.SetLanguagePaths({SparseFile(dir, u"язык/velk.lng"_qs, kMaxLanguageFileBytes + 1)});
  window.miVelkLngClick();

  window.miAboutClick();

  QStringList all = dialogs.Questions + dialogs.Errors + dialogs.Informations + notes;
  all.replaceInStrings(dir.PathOf({}), u"<папка>/"_qs);
  return all;
}

// The names a message may hold in any language: VELK, the algorithms and encodings, the
// processor's fast paths and the files the walk names.
QString WithoutNames(QString text) {
  QStringList names = {u"VELK"_qs, u"velk.lng"_qs, u"proc/version"_qs, u".txt"_qs, u"SHA256SUMS"_qs, u"MD5SUMS"_qs,
                       QString::fromStdString(FastPathNames(CpuFeatures()))};
  for (int a = 0; a < kAlgorithmCount; ++a) names << AlgorithmName(a);
  for (int e = 0; e < kEncodingCount; ++e) {
    const std::string_view name = EncodingName(TEncoding(e));
    names << QString::fromLatin1(name.data(), qsizetype(name.size()));
  }
  // The longest first: "SHA-256" before "SHA-2".
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& name : names)
    if (!name.isEmpty()) text.replace(name, u" "_qs);
  return text;
}

// Every message the window shows in Russian is Russian; back in English each reads as before,
// as velk-cli words it.
TEST(WindowMessages, EveryMessageReadsInTheLanguageInForce) {
  test::TTempFolder first, second, third;
  auto [dialogs, window, shell] = MakeWindow();
  const QStringList english = Messages(*window, *dialogs, first);
  // Each step showed its message: 4 questions, 5 errors, 2 informations and 3 notes.
  ASSERT_EQ(english.size(), 14) << english.join(u"\n---\n"_qs).toStdString();

  window->miRussianClick();
  const QStringList russian = Messages(*window, *dialogs, second);
  ASSERT_EQ(russian.size(), english.size()) << russian.join(u"\n---\n"_qs).toStdString();
  const QRegularExpression latinWord(u"[A-Za-z]*[a-z][A-Za-z]*"_qs);
  for (const QString& message : russian) {
    const QRegularExpressionMatch word = latinWord.match(WithoutNames(message));
    EXPECT_FALSE(word.hasMatch()) << "\"" << word.captured().toStdString() << "\" in " << message.toStdString();
  }

  window->miEnglishClick();
  EXPECT_EQ(Messages(*window, *dialogs, third), english);
}

}  // namespace
}  // namespace velk
