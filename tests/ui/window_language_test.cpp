#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QToolBar>

#include "lang/language_file.h"
#include "lang/language_table.h"
#include "support/temp_files.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;

// Every text a language can change, as the window shows it.
QStringList Texts(const TfrmMain& w) {
  QStringList texts;
  for (QAction* a : {w.miVelkLng, w.miLoadList, w.miAddFiles, w.miAddFolder, w.miRefreshAll, w.miSaveAs,
                     w.miSelectVerified, w.miSelectFailed, w.miSelectDuplicates, w.miSelectAll, w.miInvertSelection,
                     w.miClearAll, w.miExit, w.miAlwaysOnTop, w.miUppercaseHashes, w.miExactSizes, w.miSortByHash,
                     w.miEnableMT, w.miShowToolbar, w.miShowEncoding, w.miShowGridlines, w.miBandedRows, w.miFont,
                     w.miHomepage, w.miAbout, w.miOpen, w.miShowInFolder, w.miCopy, w.miCopyPath, w.miPaste,
                     w.miSearchOnVirusTotal, w.miRemove, w.miMoveToRecycleBin})
    texts << a->text();
  for (QAction* button : {w.miLoadList, w.miAddFiles, w.miAddFolder, w.miRefreshAll, w.miSaveAs, w.miClearAll})
    texts << button->toolTip();
  for (QMenu* m : {w.miFile, w.miOptions, w.miColors, w.miLanguage, w.miHelp}) texts << m->title();
  texts << w.cbAlgorithm->toolTip() << w.cbEncoding->toolTip();
  for (int id = 0; id < kColumnCount; ++id) texts << w.Model->Caption(id);
  texts << w.StatusWords.Loading << w.StatusWords.Selected << w.StatusWords.Total << w.StatusWords.Files.One
        << w.StatusWords.Files.Many;
  // The texts added after the first 51 keys.
  texts << w.LanguageTag << w.miStop->text() << w.StatusWords.Files.Few << w.ToolBar->windowTitle();
  for (const QString& state : w.Look.StateTexts) texts << state;
  const TSizeUnits& units = w.StatusWords.Units;
  texts << units.Bytes.One << units.Bytes.Few << units.Bytes.Many << QStringList(units.Multiples.begin(), units.Multiples.end());
  texts << w.OtherLinesWords.One << w.OtherLinesWords.Few << w.OtherLinesWords.Many << w.FontColorTitle << w.miFollowSelection->text();
  const TMatchWords& match = w.MatchWords;
  texts << match.Name << match.Files.One << match.Files.Few << match.Files.Many << match.None << w.LongPathsHeading;
  return texts;
}

TEST(WindowLanguage, RussianChangesTheTableTextsAndNotTheDigestCaption) {
  auto [dialogs, window, shell] = MakeWindow();
  const QStringList english = Texts(*window);
  EXPECT_EQ(window->miLoadList->toolTip(), u"Load List...");
  window->miRussianClick();
  EXPECT_TRUE(window->miRussian->isChecked());
  EXPECT_EQ(window->miCopy->text(), u"Скопировать SHA-256");
  EXPECT_EQ(window->Model->Caption(lcDigest), u"SHA-256");
  EXPECT_EQ(window->Model->Caption(lcTarget), u"Цель");
  EXPECT_EQ(window->StatusWords.Selected, u"Выбрано:");
  EXPECT_EQ(window->miLoadList->toolTip(), u"Загрузить список...");
  EXPECT_EQ(window->miVelkLng->text(), u"velk.lng");
  EXPECT_EQ(window->miEnglish->text(), u"English");
  EXPECT_NE(Texts(*window), english);
}

TEST(WindowLanguage, ALanguageFileChangesExactlyTheTextsItGives) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  window->LanguagePaths = {dir.PathOf(u"missing.lng"_qs), dir.PathOf(u"velk.lng"_qs)};
  window->miVelkLngClick();  // no file yet: nothing changes, English stays checked
  EXPECT_TRUE(window->miEnglish->isChecked());

  dir.Write(u"velk.lng"_qs, QByteArray("[frmMain]\nmiFile=Fichier\nlcPath=Chemin\nmiVelkLng=Fran\xC3\xA7" "ais\n"));
  QStringList expected = Texts(*window);
  expected.replace(expected.indexOf(u"&File"_qs), u"Fichier"_qs);
  expected.replace(expected.indexOf(u"Path"_qs), u"Chemin"_qs);
  expected.replace(expected.indexOf(u"velk.lng"_qs), u"Français"_qs);
  // The toolbar's hints are copied from the captions, so Load List's takes its ellipsis.
  expected.replace(expected.indexOf(u"Load List..."_qs), u"Load List\u2026"_qs);
  window->miVelkLngClick();
  EXPECT_TRUE(window->miVelkLng->isChecked());
  EXPECT_EQ(Texts(*window), expected);
}

// Looked at each time the Language menu opens: a file made or removed meanwhile counts.
TEST(WindowLanguage, TheFileItemIsEnabledOnlyWhileAFileCanBeRead) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  EXPECT_TRUE(window->miLanguage->toolTipsVisible());
  window->LanguagePaths = {dir.PathOf(u"beside/velk.lng"_qs), dir.PathOf(u"config/velk.lng"_qs)};
  const auto opened = [&] {
    emit window->miLanguage->aboutToShow();
    return window->miVelkLng->isEnabled();
  };
  const auto tipNamesBoth = [&] {
    const QString tip = window->miVelkLng->toolTip();
    return tip.contains(window->LanguagePaths[0]) && tip.contains(window->LanguagePaths[1]) &&
           tip.indexOf(window->LanguagePaths[0]) < tip.indexOf(window->LanguagePaths[1]);
  };
  EXPECT_FALSE(opened());
  EXPECT_TRUE(tipNamesBoth());

  dir.MakeFolder(u"beside/velk.lng"_qs);  // a folder is no file to read
  EXPECT_FALSE(opened());

  const QString file = dir.Write(u"config/velk.lng"_qs, QByteArray("[frmMain]\nmiFile=Fichier\n"));
  EXPECT_TRUE(opened());
  EXPECT_EQ(window->miVelkLng->toolTip(), file);

  ASSERT_TRUE(QFile::remove(file));
  EXPECT_FALSE(opened());
  EXPECT_TRUE(tipNamesBoth());
}

// A sparse file: as large as the size it reports, without taking the disk space.
QString SparseFile(const test::TTempFolder& dir, const QString& name, qint64 size) {
  const QString path = dir.Write(name, QByteArray("[frmMain]\nmiFile=Fichier\n"));
  QFile file(path);
  EXPECT_TRUE(file.resize(size));
  return path;
}

TEST(WindowLanguage, AFileTooLargeIsNotReadAndEnglishStays) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  const QStringList english = Texts(*window);
  window->LanguagePaths = {SparseFile(dir, u"velk.lng"_qs, qint64(1) << 30)};
  window->miVelkLngClick();
  ASSERT_EQ(dialogs->Errors.size(), 1);
  EXPECT_TRUE(dialogs->Errors[0].contains(window->LanguagePaths[0])) << dialogs->Errors[0].toStdString();
  EXPECT_TRUE(window->miEnglish->isChecked());
  EXPECT_EQ(Texts(*window), english);
}

// Every value as long as a language file may give it: captions are cut to 100 characters with
// an ellipsis, tips to 1,000.
TEST(WindowLanguage, LongTextsAreCutWhereTheyAreShown) {
  test::TTempFolder dir;
  QByteArray file = "[frmMain]\n";
  for (const TLanguageEntry& entry : LanguageTable())
    file += QByteArray(entry.Key) + '=' + QByteArray(kMaxLanguageText, 'w') + '\n';
  auto [dialogs, window, shell] = MakeWindow();
  window->LanguagePaths = {dir.Write(u"velk.lng"_qs, file)};
  window->miVelkLngClick();
  ASSERT_TRUE(window->miVelkLng->isChecked());

  const QString caption = QString(99, u'w') + u'\u2026';
  for (const QString& text : {window->miFile->title(), window->miExit->text(), window->miLoadList->toolTip(),
                              window->Model->Caption(lcPath), window->StatusWords.Total, window->miVelkLng->text()})
    EXPECT_EQ(text, caption);
  EXPECT_TRUE(window->miCopy->text().startsWith(caption + u" SHA-256"_qs));
  const QString tip = QString(999, u'w') + u'\u2026';
  EXPECT_EQ(window->cbAlgorithm->toolTip(), tip);
  EXPECT_EQ(window->cbEncoding->toolTip(), tip);
}

// Four files of a byte each, all selected.
void AddFourBytes(test::TTempFolder& dir, test::TFakeDialogs& dialogs, TfrmMain& window) {
  for (const char16_t* name : {u"a", u"b", u"c", u"d"}) dialogs.Files << dir.Write(QString::fromUtf16(name), "x");
  window.miAddFilesClick();
  test::WaitForRun(window);
  window.miSelectAllClick();
}

// Russian counts in three forms; Qt's own dialogs and buttons speak the language in force.
TEST(WindowLanguage, RussianCountsInItsFormsAndQtsOwnTextsFollow) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  AddFourBytes(dir, *dialogs, *window);
  window->FileList[0].State = fsFailed;
  const auto stateTip = [&] { return window->Model->data(window->Model->index(0, lcName), TFileListModel::StateTextRole).toString(); };
  const auto sizeCell = [&] { return window->Model->data(window->Model->index(0, lcSize), Qt::DisplayRole).toString(); };
  const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  EXPECT_EQ(cancel(), u"Cancel");

  window->miRussianClick();
  EXPECT_EQ(window->StatusPanel0->text(), u"Выбрано: 4 файла, 4 байта");
  EXPECT_EQ(window->StatusPanel1->text(), u"Всего: 4 файла, 4 байта");
  EXPECT_EQ(sizeCell(), u"1 байт");
  EXPECT_EQ(stateTip(), u"Не совпадает");
  EXPECT_EQ(window->miStop->text(), u"Остановить");
  EXPECT_EQ(window->FontColorTitle, u"Цвет шрифта");
  EXPECT_TRUE(ListFilters(dialogs->Texts).first().startsWith(u"Списки контрольных сумм (")) << ListFilters(dialogs->Texts).first().toStdString();
  EXPECT_EQ(cancel(), u"Отмена");

  window->miEnglishClick();
  EXPECT_EQ(window->StatusPanel0->text(), u"Selected 4 files, 4 bytes");
  EXPECT_EQ(sizeCell(), u"1 bytes");
  EXPECT_EQ(stateTip(), u"Failed");
  EXPECT_EQ(ListFilters(dialogs->Texts).last(), u"All Files (*)");
  EXPECT_EQ(cancel(), u"Cancel");
}

// A language file names its language, which chooses the plural rule and Qt's own texts, and may
// give the few form and the later keys; one that names no language counts as English does.
TEST(WindowLanguage, ALanguageFileGivesItsCodeAndItsForms) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  AddFourBytes(dir, *dialogs, *window);
  const auto useFile = [&](const QByteArray& text) {
    window->LanguagePaths = {dir.Write(u"velk.lng"_qs, "[frmMain]\n" + text)};
    window->miEnglishClick();
    window->miVelkLngClick();
    EXPECT_TRUE(window->miVelkLng->isChecked());
  };
  useFile("lgCode=uk\nsbFile=файл\nsbFilesFew=файли\nsbFiles=файлів\nszBytesFew=байти\nmiStop=Зупинити\n");
  EXPECT_EQ(window->StatusPanel0->text(), u"Selected 4 файли, 4 байти");
  EXPECT_EQ(window->miStop->text(), u"Зупинити");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Скасувати");

  useFile("sbFile=fichier\nsbFiles=fichiers\n");  // a file of the first keys only
  EXPECT_EQ(window->StatusPanel0->text(), u"Selected 4 fichiers, 4 bytes");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel");
}

TEST(WindowLanguage, AFileAfterRussianKeepsRussianWhereItIsSilent) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  window->LanguagePaths = {dir.Write(u"velk.lng"_qs, QByteArray("[frmMain]\nmiFile=Fichier\nsbTotal=\n"))};
  window->miRussianClick();
  window->miVelkLngClick();
  EXPECT_EQ(window->miFile->title(), u"Fichier");
  EXPECT_EQ(window->StatusWords.Total, QString());  // present and empty
  EXPECT_EQ(window->miExit->text(), u"Выход");
}

// English is built in: from Russian or a language file it applies at once and the window stays,
// with the texts it started with (the toolbar's hints copied from the captions, as with any
// language) and the list it holds.
TEST(WindowLanguage, EnglishAppliesAtOnceAndKeepsTheWindow) {
  test::TTempFolder dir;
  const QString settings = test::FreshSettingsPath();
  auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, settings});
  window->LanguagePaths = {dir.Write(u"velk.lng"_qs, QByteArray("[frmMain]\nmiVelkLng=Fichier\nmiExit=Quitter\n"))};
  QStringList english = Texts(*window);
  window->miEnglishClick();  // English already: nothing
  EXPECT_EQ(Texts(*window), english);
  english.replace(english.indexOf(u"Load List..."_qs), u"Load List\u2026"_qs);

  const std::pair<const char*, void (TfrmMain::*)()> others[] = {{"from Russian", &TfrmMain::miRussianClick},
                                                                 {"from a language file", &TfrmMain::miVelkLngClick}};
  for (const auto& [from, click] : others) {
    SCOPED_TRACE(from);
    (window.get()->*click)();
    ASSERT_NE(Texts(*window), english);
    window->miEnglishClick();
    EXPECT_TRUE(window->miEnglish->isChecked());
    EXPECT_EQ(Texts(*window), english);
    EXPECT_EQ(window->miCopy->text(), u"Copy SHA-256");
  }
  EXPECT_TRUE(dialogs->Informations.isEmpty());
  EXPECT_TRUE(window->isVisible());

  window->close();
  QFile file(settings);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::optional<TSettingsRecord> saved = DecodeSettings(file.readAll());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->LanguageCode, 0);
}

}  // namespace
}  // namespace velk
