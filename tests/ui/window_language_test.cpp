#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QMenuBar>
#include <QToolBar>

#include "lang/language_file.h"
#include "lang/language_table.h"
#include "support/temp_files.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;

// Every text a language can change, as the window shows it.
QStringList Texts(TfrmMain& window) {
  const TfrmMainProbe w(window);
  QStringList texts;
  for (TWindowCommand a : {miVelkLng, miLoadList, miAddFiles, miAddFolder, miRefreshAll, miSaveAs, miSelectVerified,
                           miSelectFailed, miSelectDuplicates, miSelectAll, miInvertSelection, miClearAll, miExit,
                           miAlwaysOnTop, miUppercaseHashes, miExactSizes, miSortByHash, miEnableMT, miShowToolbar,
                           miShowEncoding, miShowGridlines, miBandedRows, miFont, miHomepage, miAbout, miOpen,
                           miShowInFolder, miCopy, miCopyPath, miPaste, miSearchOnVirusTotal, miRemove,
                           miMoveToRecycleBin, miUndo})
    texts << w.Action(a)->text();
  for (TWindowCommand button : {miLoadList, miAddFiles, miAddFolder, miRefreshAll, miSaveAs, miClearAll})
    texts << w.Action(button)->toolTip();
  for (TWindowCommand m : {miFile, miOptions, miColors, miLanguage, miHelp}) texts << w.Action(m)->menu()->title();
  texts << w.AlgorithmBox()->toolTip() << w.EncodingBox()->toolTip();
  for (int id = 0; id < kColumnCount; ++id) texts << w.Model().Caption(id);
  const TStatusWords& status = w.StatusWords();
  texts << status.Loading << status.Selected << status.Total << status.Files.One << status.Files.Many;
  // The texts added after the first 51 keys.
  texts << w.LanguageTag() << w.Action(miStop)->text() << status.Files.Few << w.ToolBar()->windowTitle();
  for (const QString& state : w.Look().StateTexts) texts << state;
  const TSizeUnits& units = status.Units;
  texts << units.Bytes.One << units.Bytes.Few << units.Bytes.Many
        << QStringList(units.Multiples.begin(), units.Multiples.end());
  const TPluralText& otherLines = w.OtherLinesWords();
  texts << otherLines.One << otherLines.Few << otherLines.Many << w.FontColorTitle()
        << w.Action(miFollowSelection)->text();
  const TMatchWords& match = w.MatchWords();
  texts << match.Name << match.Files.One << match.Files.Few << match.Files.Many << match.None << w.LongPathsHeading();
  return texts;
}

TEST(WindowLanguage, RussianChangesTheTableTextsAndNotTheDigestCaption) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  const QStringList english = Texts(*window);
  EXPECT_EQ(p.Action(miLoadList)->toolTip(), u"Load List...");
  window->miRussianClick();
  EXPECT_TRUE(p.Action(miRussian)->isChecked());
  EXPECT_EQ(p.Action(miCopy)->text(), u"&Скопировать SHA-256");
  EXPECT_EQ(p.Model().Caption(lcDigest), u"SHA-256");
  EXPECT_EQ(p.Model().Caption(lcTarget), u"Цель");
  EXPECT_EQ(p.StatusWords().Selected, u"Выбрано:");
  EXPECT_EQ(p.Action(miLoadList)->toolTip(), u"Загрузить список...");
  EXPECT_EQ(p.Action(miVelkLng)->text(), u"&velk.lng");
  EXPECT_EQ(p.Action(miEnglish)->text(), u"&English");
  EXPECT_NE(Texts(*window), english);
}

TEST(WindowLanguage, ALanguageFileChangesExactlyTheTextsItGives) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  p.SetLanguagePaths({dir.PathOf(u"missing.lng"_qs), dir.PathOf(u"velk.lng"_qs)});
  window->miVelkLngClick();  // no file yet: nothing changes, English stays checked
  EXPECT_TRUE(p.Action(miEnglish)->isChecked());

  dir.Write(u"velk.lng"_qs, QByteArray("[frmMain]\nmiFile=Fichier\nlcPath=Chemin\nmiVelkLng=Fran\xC3\xA7" "ais\n"));
  QStringList expected = Texts(*window);
  expected.replace(expected.indexOf(u"&File"_qs), u"Fichier"_qs);
  expected.replace(expected.indexOf(u"Path"_qs), u"Chemin"_qs);
  expected.replace(expected.indexOf(u"&velk.lng"_qs), u"Français"_qs);
  // The toolbar's hints are copied from the captions, so Load List's takes its ellipsis.
  expected.replace(expected.indexOf(u"Load List..."_qs), u"Load List\u2026"_qs);
  window->miVelkLngClick();
  EXPECT_TRUE(p.Action(miVelkLng)->isChecked());
  EXPECT_EQ(Texts(*window), expected);
}

// Looked at each time the Language menu opens: a file made or removed meanwhile counts.
TEST(WindowLanguage, TheFileItemIsEnabledOnlyWhileAFileCanBeRead) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  EXPECT_TRUE(p.Action(miLanguage)->menu()->toolTipsVisible());
  const QStringList paths = {dir.PathOf(u"beside/velk.lng"_qs), dir.PathOf(u"config/velk.lng"_qs)};
  p.SetLanguagePaths(paths);
  const auto opened = [&] {
    emit p.Action(miLanguage)->menu()->aboutToShow();
    return p.Action(miVelkLng)->isEnabled();
  };
  const auto tipNamesBoth = [&] {
    const QString tip = p.Action(miVelkLng)->toolTip();
    return tip.contains(paths[0]) && tip.contains(paths[1]) && tip.indexOf(paths[0]) < tip.indexOf(paths[1]);
  };
  EXPECT_FALSE(opened());
  EXPECT_TRUE(tipNamesBoth());

  dir.MakeFolder(u"beside/velk.lng"_qs);  // a folder is no file to read
  EXPECT_FALSE(opened());

  const QString file = dir.Write(u"config/velk.lng"_qs, QByteArray("[frmMain]\nmiFile=Fichier\n"));
  EXPECT_TRUE(opened());
  EXPECT_EQ(p.Action(miVelkLng)->toolTip(), file);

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
  TfrmMainProbe p(*window);
  const QStringList english = Texts(*window);
  const QString large = SparseFile(dir, u"velk.lng"_qs, qint64(1) << 30);
  p.SetLanguagePaths({large});
  window->miVelkLngClick();
  ASSERT_EQ(dialogs->Errors.size(), 1);
  EXPECT_TRUE(dialogs->Errors[0].contains(large)) << dialogs->Errors[0].toStdString();
  EXPECT_TRUE(p.Action(miEnglish)->isChecked());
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
  TfrmMainProbe p(*window);
  p.SetLanguagePaths({dir.Write(u"velk.lng"_qs, file)});
  window->miVelkLngClick();
  ASSERT_TRUE(p.Action(miVelkLng)->isChecked());

  const QString caption = QString(99, u'w') + u'\u2026';
  for (const QString& text : {p.Action(miFile)->menu()->title(), p.Action(miExit)->text(),
                              p.Action(miLoadList)->toolTip(), p.Model().Caption(lcPath), p.StatusWords().Total,
                              p.Action(miVelkLng)->text()})
    EXPECT_EQ(text, caption);
  EXPECT_TRUE(p.Action(miCopy)->text().startsWith(caption + u" SHA-256"_qs));
  const QString tip = QString(999, u'w') + u'\u2026';
  EXPECT_EQ(p.AlgorithmBox()->toolTip(), tip);
  EXPECT_EQ(p.EncodingBox()->toolTip(), tip);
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
  TfrmMainProbe p(*window);
  AddFourBytes(dir, *dialogs, *window);
  TFileList rows = p.Rows();
  rows[0].State = fsFailed;
  p.ShowRows(std::move(rows));
  window->miSelectAllClick();
  const auto stateTip = [&] {
    return p.Model().data(p.Model().index(0, lcName), TFileListModel::StateTextRole).toString();
  };
  const auto sizeCell = [&] { return p.Model().data(p.Model().index(0, lcSize), Qt::DisplayRole).toString(); };
  const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  EXPECT_EQ(cancel(), u"Cancel");

  window->miRussianClick();
  EXPECT_EQ(p.StatusPanelText(0), u"Выбрано: 4 файла, 4 байта");
  EXPECT_EQ(p.StatusPanelText(1), u"Всего: 4 файла, 4 байта");
  EXPECT_EQ(p.VerdictPanelText(), u"не совпал 1 файл");
  EXPECT_EQ(sizeCell(), u"1 байт");
  EXPECT_EQ(stateTip(), u"Не совпадает");
  EXPECT_EQ(p.Action(miStop)->text(), u"Остановить");
  EXPECT_EQ(p.FontColorTitle(), u"Цвет шрифта");
  EXPECT_TRUE(ListFilters(dialogs->Texts).first().startsWith(u"Списки контрольных сумм (")) << ListFilters(dialogs->Texts).first().toStdString();
  EXPECT_EQ(cancel(), u"Отмена");

  window->miEnglishClick();
  EXPECT_EQ(p.StatusPanelText(0), u"Selected 4 files, 4 bytes");
  EXPECT_EQ(sizeCell(), u"1 bytes");
  EXPECT_EQ(p.VerdictPanelText(), u"1 failed");
  EXPECT_EQ(stateTip(), u"Failed");
  EXPECT_EQ(ListFilters(dialogs->Texts).last(), u"All Files (*)");
  EXPECT_EQ(cancel(), u"Cancel");
}

// A language file names its language, which chooses the plural rule and Qt's own texts, and may
// give the few form and the later keys; one that names no language counts as English does.
TEST(WindowLanguage, ALanguageFileGivesItsCodeAndItsForms) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  AddFourBytes(dir, *dialogs, *window);
  const auto useFile = [&](const QByteArray& text) {
    p.SetLanguagePaths({dir.Write(u"velk.lng"_qs, "[frmMain]\n" + text)});
    window->miEnglishClick();
    window->miVelkLngClick();
    EXPECT_TRUE(p.Action(miVelkLng)->isChecked());
  };
  useFile("lgCode=uk\nsbFile=файл\nsbFilesFew=файли\nsbFiles=файлів\nszBytesFew=байти\nmiStop=Зупинити\n");
  EXPECT_EQ(p.StatusPanelText(0), u"Selected 4 файли, 4 байти");
  EXPECT_EQ(p.Action(miStop)->text(), u"Зупинити");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Скасувати");

  useFile("sbFile=fichier\nsbFiles=fichiers\n");  // a file of the first keys only
  EXPECT_EQ(p.StatusPanelText(0), u"Selected 4 fichiers, 4 bytes");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel");
}

TEST(WindowLanguage, AFileAfterRussianKeepsRussianWhereItIsSilent) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  p.SetLanguagePaths({dir.Write(u"velk.lng"_qs, QByteArray("[frmMain]\nmiFile=Fichier\nsbTotal=\n"))});
  window->miRussianClick();
  window->miVelkLngClick();
  EXPECT_EQ(p.Action(miFile)->menu()->title(), u"Fichier");
  EXPECT_EQ(p.StatusWords().Total, QString());  // present and empty
  EXPECT_EQ(p.Action(miExit)->text(), u"Вы&ход");
}

// English is built in: from Russian or a language file it applies at once and the window stays,
// with the texts it started with (the toolbar's hints copied from the captions, as with any
// language) and the list it holds.
TEST(WindowLanguage, EnglishAppliesAtOnceAndKeepsTheWindow) {
  test::TTempFolder dir;
  const QString settings = test::FreshSettingsPath();
  auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, settings});
  TfrmMainProbe p(*window);
  p.SetLanguagePaths({dir.Write(u"velk.lng"_qs, QByteArray("[frmMain]\nmiVelkLng=Fichier\nmiExit=Quitter\n"))});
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
    EXPECT_TRUE(p.Action(miEnglish)->isChecked());
    EXPECT_EQ(Texts(*window), english);
    EXPECT_EQ(p.Action(miCopy)->text(), u"Copy SHA-256");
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


// The character after a single "&", as Qt underlines it and Alt reaches it; none without one.
QChar AccessKey(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i)
    if (caption[i] == u'&') {
      if (caption[i + 1] != u'&') return caption[i + 1].toLower();
      ++i;
    }
  return {};
}

// The menu bar and every menu reachable from it or from the popup menu, each with its items'
// captions (a submenu's title among them).
std::vector<std::pair<QString, QStringList>> Menus(TfrmMain& window) {
  const TfrmMainProbe p(window);
  std::vector<std::pair<QString, QStringList>> menus;
  std::vector<QWidget*> open = {window.menuBar(), p.PopupMenu()};
  while (!open.empty()) {
    QWidget* menu = open.back();
    open.pop_back();
    QStringList captions;
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      captions << item->text();
      if (item->menu()) open.push_back(item->menu());
    }
    menus.emplace_back(menu->objectName() + menu->metaObject()->className() + captions.value(0), captions);
  }
  return menus;
}

// Alt and a letter reach each item of a menu: in Russian every caption has its letter, a
// Cyrillic one where the caption is Russian, and in no language does a menu give one letter
// twice. A language file whose captions have no access keys is shown as it gives them.
TEST(WindowLanguage, MenusHaveAccessKeysNoneTakenTwice) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  const QString cyrillic = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя"_qs;
  const auto check = [&](bool everyItem) {
    for (const auto& [menu, captions] : Menus(*window)) {
      SCOPED_TRACE(menu.toStdString());
      QSet<QChar> taken;
      for (const QString& caption : captions) {
        const QChar key = AccessKey(caption);
        if (key.isNull()) {
          EXPECT_FALSE(everyItem) << caption.toStdString() << " has no access key";
          continue;
        }
        EXPECT_FALSE(taken.contains(key)) << caption.toStdString() << " takes a letter taken before";
        taken.insert(key);
        const bool russian =
            std::any_of(caption.begin(), caption.end(), [&](QChar c) { return cyrillic.contains(c.toLower()); }) &&
            !caption.contains(u'(');  // "Russian (Русский)" is the language's English name
        if (everyItem && russian) {
          EXPECT_TRUE(cyrillic.contains(key)) << caption.toStdString();
        }
      }
    }
  };
  {
    SCOPED_TRACE("English");
    check(false);
    for (TWindowCommand m : {miFile, miOptions, miColors, miLanguage, miHelp})
      EXPECT_FALSE(AccessKey(p.Action(m)->menu()->title()).isNull()) << p.Action(m)->menu()->title().toStdString();
  }
  {
    SCOPED_TRACE("Russian");
    window->miRussianClick();
    check(true);
    // The hints of the toolbar's buttons and the titles of dialogs read without the marks.
    EXPECT_EQ(p.Action(miLoadList)->toolTip(), u"Загрузить список...");
    dialogs->ConfirmAnswer = false;
    dialogs->Files = {dir.Write(u"a"_qs, QByteArray("1"))};
    window->miAddFilesClick();
    test::WaitForRun(*window);
    test::SelectRows(*window, {0});
    window->miMoveToRecycleBinClick();
    ASSERT_EQ(dialogs->Questions.size(), 1);
    EXPECT_TRUE(dialogs->Questions[0].startsWith(u"Переместить в корзину: "_qs)) << dialogs->Questions[0].toStdString();
  }
  {
    SCOPED_TRACE("a language file without access keys");
    p.SetLanguagePaths({dir.Write(u"velk.lng"_qs, QByteArray("[frmMain]\nmiFile=Datei\nmiOptions=Optionen\n"
                                                             "miLoadList=Liste laden...\nmiExit=Beenden\n"))});
    window->miVelkLngClick();
    ASSERT_TRUE(p.Action(miVelkLng)->isChecked());
    EXPECT_EQ(p.Action(miFile)->menu()->title(), u"Datei");
    EXPECT_EQ(p.Action(miLoadList)->text(), u"Liste laden...");
    check(false);
  }
}

}  // namespace
}  // namespace velk
