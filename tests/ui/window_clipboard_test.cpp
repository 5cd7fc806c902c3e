#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStatusBar>
#include <QUrl>
#include <memory>

#include "support/temp_files.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;
using test::TTwoFiles;
using test::WaitForRun;

void SetClipboardText(const QString& text) {
  QApplication::clipboard()->setText(text);
  QCoreApplication::processEvents();
}

// Files on the clipboard, as a file manager copies them: their list, and their paths as text when
// `text` is given.
void SetClipboardFiles(const QList<QUrl>& urls, const QString& text = QString()) {
  auto* files = new QMimeData;
  files->setUrls(urls);
  if (!text.isNull()) files->setText(text);
  QApplication::clipboard()->setMimeData(files);
  QCoreApplication::processEvents();
}

// Clipboard data that counts every question asked of it: on X11 each one waits on the program
// that owns the clipboard.
class TCountingMimeData : public QMimeData {
 public:
  explicit TCountingMimeData(std::shared_ptr<int> questions) : Questions(std::move(questions)) {}
  bool hasFormat(const QString& format) const override {
    ++*Questions;
    return QMimeData::hasFormat(format);
  }
  QStringList formats() const override {
    ++*Questions;
    return QMimeData::formats();
  }

 protected:
  QVariant retrieveData(const QString& format, QMetaType type) const override {
    ++*Questions;
    return QMimeData::retrieveData(format, type);
  }

 private:
  std::shared_ptr<int> Questions;  // shared: the clipboard may outlive the test
};

TEST(WindowClipboard, OnlyAChangeNoticeAsksTheClipboard) {
  TTwoFiles f;
  TfrmMain& w = *f.W.Window;
  const TfrmMainProbe& p = f.P;
  test::TCountingClipboard& reader = test::CountClipboardReads(w);
  auto questions = std::make_shared<int>(0);
  auto* digest = new TCountingMimeData(questions);
  digest->setText(u"cbf43926"_qs);
  QApplication::clipboard()->setMimeData(digest);
  QCoreApplication::processEvents();
  EXPECT_EQ(reader.Reads, 1);
  EXPECT_GT(*questions, 0);
  *questions = 0;
  f.Select({1});
  f.Select({0});
  w.PopupMenuPopup();
  EXPECT_TRUE(p.Action(miPaste)->isEnabled());
  w.miPasteClick();
  EXPECT_EQ(p.Rows()[0].State, fsVerified);
  EXPECT_EQ(*questions, 0);

  auto* files = new TCountingMimeData(questions);
  files->setUrls({QUrl::fromLocalFile(f.Dir.Write(u"c.txt"_qs, QByteArray("c")))});
  QApplication::clipboard()->setMimeData(files);
  QCoreApplication::processEvents();
  *questions = 0;
  f.Select({});
  w.PopupMenuPopup();
  EXPECT_TRUE(p.Action(miPaste)->isEnabled());
  w.miPasteClick();
  WaitForRun(w);
  EXPECT_EQ(p.Rows().size(), 3u);
  EXPECT_EQ(*questions, 0);
  EXPECT_EQ(reader.Reads, 2);
}

// A reader whose reads arrive when the test gives them, as from an owner that takes its time.
class TLateClipboard : public TClipboardReader {
 public:
  QList<QClipboard::Mode> Asked;
  void Request(QClipboard::Mode mode) override { Asked.append(mode); }
  void Give(QClipboard::Mode mode, const QString& text) {
    TClipboardContent content;
    content.Text = text;
    Receiver(mode, content);
  }
};

TEST(WindowClipboard, AReadArrivesLaterAndPasteNeverTakesTheContentBefore) {
  TTwoFiles f;
  TfrmMain& w = *f.W.Window;
  auto late = std::make_unique<TLateClipboard>();
  TLateClipboard& reader = *late;
  f.P.SetClipboardReader(std::move(late));
  emit QApplication::clipboard()->dataChanged();
  ASSERT_EQ(reader.Asked, QList<QClipboard::Mode>{QClipboard::Clipboard});
  EXPECT_TRUE(f.P.ClipboardDigest().isEmpty());  // asked, not yet read
  reader.Give(QClipboard::Clipboard, u"cbf43926"_qs);
  EXPECT_EQ(f.P.ClipboardDigest(), u"cbf43926");
  EXPECT_EQ(f.Background(0).value<QColor>(), f.P.Look().MatchColor);

  // Another copy, whose read is on its way: Paste has nothing to take meanwhile, and the row
  // keeps its colour until the read says otherwise.
  emit QApplication::clipboard()->dataChanged();
  f.Select({1});
  w.PopupMenuPopup();
  EXPECT_FALSE(f.P.Action(miPaste)->isEnabled());
  w.miPasteClick();
  EXPECT_TRUE(f.P.Rows()[1].Target.Text().isEmpty());
  EXPECT_EQ(f.Background(0).value<QColor>(), f.P.Look().MatchColor);
  reader.Give(QClipboard::Clipboard, u"something else"_qs);
  EXPECT_NE(f.Background(0).value<QColor>(), f.P.Look().MatchColor);

  // A selection read that arrives after Follow Selected Text was turned off is let go.
  f.P.Action(miFollowSelection)->setChecked(true);
  emit QApplication::clipboard()->selectionChanged();
  ASSERT_EQ(reader.Asked.size(), 3);
  EXPECT_EQ(reader.Asked.back(), QClipboard::Selection);
  f.P.Action(miFollowSelection)->trigger();
  reader.Give(QClipboard::Selection, u"cbf43926"_qs);
  EXPECT_NE(f.Background(0).value<QColor>(), f.P.Look().MatchColor);
}

TEST(WindowClipboard, ACopiedDigestColoursItsRow) {
  TTwoFiles f;
  SetClipboardText(u"CRC-32: cbf43926"_qs);
  EXPECT_EQ(f.P.ClipboardDigest(), u"cbf43926");
  EXPECT_EQ(f.Background(0).value<QColor>(), f.P.Look().MatchColor);  // Hex: the case does not matter
  EXPECT_NE(f.Background(1).value<QColor>(), f.P.Look().MatchColor);
  SetClipboardText(u"something else"_qs);
  EXPECT_NE(f.Background(0).value<QColor>(), f.P.Look().MatchColor);
}

TEST(WindowClipboard, AnEmptyTextIsAnEmptyClipboard) {
  TTwoFiles f;
  SetClipboardText(u"cbf43926"_qs);
  ASSERT_EQ(f.P.ClipboardDigest(), u"cbf43926");
  SetClipboardText(QString());
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasText());  // offered, but empty
  EXPECT_TRUE(f.P.ClipboardDigest().isEmpty());
  EXPECT_NE(f.Background(0).value<QColor>(), f.P.Look().MatchColor);
  // Read, not asked again every 50 ms: a text put there without a change notice stays unseen.
  QSignalBlocker quiet(QApplication::clipboard());
  QApplication::clipboard()->setText(u"cbf43926"_qs);
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(f.P.ClipboardDigest().isEmpty());
}

TEST(WindowClipboard, CopyAndCopyPath) {
  TTwoFiles f;
  f.Select({0});
  f.W.Window->miCopyClick();
  EXPECT_EQ(QApplication::clipboard()->text(), u"CBF43926");
  f.Select({0, 1});
  f.W.Window->miCopyPathClick();
  EXPECT_EQ(QApplication::clipboard()->text(), f.P.Rows()[0].Path + u'\n' + f.P.Rows()[1].Path);
  f.W.Window->miCopyClick();
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith(u"a.txt\tCBF43926\nb.txt\t"_qs));
}

TEST(WindowClipboard, CopyKeysDoNothingWhileCopyIsDisabled) {
  TTwoFiles f;
  TfrmMain& w = *f.W.Window;
  const TfrmMainProbe& p = f.P;
  SetClipboardText(u"the user's text"_qs);
  f.Select({});
  p.ListView()->selectionModel()->setCurrentIndex(p.Model().index(0, 0), QItemSelectionModel::NoUpdate);
  ASSERT_FALSE(p.Action(miCopy)->isEnabled());
  QApplication::setActiveWindow(&w);
  p.ListView()->setFocus();
  // The list's own copy would put the focused cell ("a.txt") there.
  for (const auto& [key, name] : {std::pair{Qt::Key_C, "Ctrl+C"}, std::pair{Qt::Key_Insert, "Ctrl+Insert"}}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(p.ListView(), &press);
    EXPECT_EQ(QApplication::clipboard()->text(), u"the user's text") << name;
  }
}

TEST(WindowClipboard, PasteADigestOrFiles) {
  TTwoFiles f;
  SetClipboardText(u"cbf43926"_qs);
  f.Select({0});
  EXPECT_FALSE(f.P.VerdictPanelShown());
  f.W.Window->miPasteClick();
  EXPECT_EQ(f.P.Rows()[0].Target.Text(), u"cbf43926");
  EXPECT_EQ(f.P.Rows()[0].State, fsVerified);
  EXPECT_TRUE(f.P.VerdictPanelShown());
  EXPECT_EQ(f.P.VerdictPanelText(), u"1 verified");

  // Files on the clipboard: two are added, one checksum list is loaded.
  const QString c = f.Dir.Write(u"c.txt"_qs, QByteArray("c"));
  const QString d = f.Dir.Write(u"d.txt"_qs, QByteArray("d"));
  SetClipboardFiles({QUrl::fromLocalFile(c), QUrl::fromLocalFile(d)});
  f.Select({});
  f.W.Window->miPasteClick();
  WaitForRun(*f.W.Window);
  ASSERT_EQ(f.P.Rows().size(), 4u);
  EXPECT_EQ(f.P.Rows()[3].Path, d);

  const QString list = f.Dir.Write(u"sums.sha256"_qs, QByteArray("; SHA-256\r\n" + QByteArray(64, '0') + " *c.txt\r\n"));
  SetClipboardFiles({QUrl::fromLocalFile(list)});
  f.W.Window->miPasteClick();
  WaitForRun(*f.W.Window);
  ASSERT_EQ(f.P.Rows().size(), 1u);
  EXPECT_EQ(f.P.AlgorithmBox()->currentText(), u"SHA-256");
  EXPECT_EQ(f.P.Rows()[0].State, fsFailed);
}

// A browser or a download page copies web links as a list of URLs, which names no file to add.
TEST(WindowClipboard, PasteTakesTheDigestBesideWebLinks) {
  TTwoFiles f;
  TfrmMain& w = *f.W.Window;
  const QUrl link(u"https://example.org/a.iso"_qs);
  SetClipboardFiles({link}, u"CRC-32: cbf43926"_qs);
  f.Select({0});
  w.PopupMenuPopup();
  EXPECT_TRUE(f.P.Action(miPaste)->isEnabled());
  w.miPasteClick();
  EXPECT_EQ(f.P.Rows()[0].Target.Text(), u"cbf43926");
  EXPECT_EQ(f.P.Rows()[0].State, fsVerified);

  // The link's own text is no digest: nothing to paste.
  SetClipboardFiles({link}, link.toString());
  f.Select({1});
  w.PopupMenuPopup();
  EXPECT_FALSE(f.P.Action(miPaste)->isEnabled());
  w.miPasteClick();
  EXPECT_TRUE(f.P.Rows()[1].Target.Text().isEmpty());

  // A local file among the links is added, and the text beside it left alone.
  const QString c = f.Dir.Write(u"c.txt"_qs, QByteArray("c"));
  SetClipboardFiles({link, QUrl::fromLocalFile(c)}, u"cbf43926"_qs);
  w.miPasteClick();
  WaitForRun(w);
  ASSERT_EQ(f.P.Rows().size(), 3u);
  EXPECT_EQ(f.P.Rows()[2].Path, c);
  EXPECT_TRUE(f.P.Rows()[1].Target.Text().isEmpty());
}

TEST(WindowClipboard, PasteKeepsWhatTheListGave) {
  test::TTempFolder dir;
  test::TTestWindow w = MakeWindow();
  TfrmMain& window = *w.Window;
  const TfrmMainProbe p(window);
  const QString sha256Of123456789 = u"15E2B0D3C33891EBB0F1EF609EC419420C20E320CE94C65FBC8C3312448EB225"_qs;
  const QString a = dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  const QString list = dir.Write(u"sums.sha256"_qs, sha256Of123456789.toLatin1() + " *a.txt\n");
  ASSERT_TRUE(window.LoadChecksumList(list, true));
  WaitForRun(window);
  ASSERT_EQ(p.Rows()[0].State, fsVerified);
  p.ListView()->selectionModel()->select(p.Model().index(0, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);

  // A file manager's copy: the file list and its paths as text. The files are added; the text
  // is never taken as the selected row's digest.
  const QString c = dir.Write(u"c.txt"_qs, QByteArray("c"));
  SetClipboardFiles({QUrl::fromLocalFile(c)}, c);
  window.miPasteClick();
  WaitForRun(window);
  ASSERT_EQ(p.Rows().size(), 2u);
  EXPECT_EQ(p.Rows()[1].Path, c);
  EXPECT_EQ(p.Rows()[0].Target.Text(), sha256Of123456789);
  EXPECT_EQ(p.Rows()[0].State, fsVerified);
  EXPECT_TRUE(w.Dialogs->Questions.isEmpty());

  // The list's digest in lower case changes nothing that matters: not asked.
  p.ListView()->selectionModel()->select(p.Model().index(0, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  SetClipboardText(sha256Of123456789.toLower());
  window.miPasteClick();
  EXPECT_TRUE(w.Dialogs->Questions.isEmpty());
  EXPECT_EQ(p.Rows()[0].State, fsVerified);

  // Another digest over the list's is asked about, No first.
  SetClipboardText(QString(64, u'0'));
  w.Dialogs->ConfirmAnswer = false;
  window.miPasteClick();
  ASSERT_EQ(w.Dialogs->Questions.size(), 1);
  EXPECT_EQ(w.Dialogs->Presets.value(0), anNo);
  EXPECT_TRUE(w.Dialogs->Questions[0].contains(u"a.txt"));
  EXPECT_EQ(p.Rows()[0].Target.Text(), sha256Of123456789.toLower());
  EXPECT_EQ(p.Rows()[0].State, fsVerified);
  EXPECT_TRUE(w.Dialogs->Questions[0].contains(u"The checksum list gave a.txt another digest"))
      << w.Dialogs->Questions[0].toStdString();
  w.Dialogs->ConfirmAnswer = true;
  window.miPasteClick();
  EXPECT_EQ(p.Rows()[0].Target.Text(), QString(64, u'0'));
  EXPECT_EQ(p.Rows()[0].State, fsFailed);

  // A row the list never named: its pasted Target is asked about in words that say so.
  p.ListView()->selectionModel()->select(p.Model().index(1, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  window.miPasteClick();
  ASSERT_EQ(w.Dialogs->Questions.size(), 2);  // it had no Target
  SetClipboardText(QString(64, u'1'));
  window.miPasteClick();
  ASSERT_EQ(w.Dialogs->Questions.size(), 3);
  EXPECT_EQ(w.Dialogs->Questions[2],
            u"Paste: c.txt already has another digest, pasted before. Replace it with the one on the clipboard?");
}

// Paths of thousands of characters are taken from a paste and a drop alike, up to the longest
// the system opens; longer ones are named in one message.
TEST(WindowClipboard, LongPathsAreTakenAndTooLongOnesNamed) {
  test::TTempFolder dir;
  test::TTestWindow w = MakeWindow();
  TfrmMain& window = *w.Window;
  const TfrmMainProbe p(window);
  QString deep;
  while (deep.size() < 2100) deep += QString(200, u'd') + u'/';
  const QString taken = dir.Write(deep + u"deep.txt"_qs, QByteArray("x"));
  const QString tooLong = dir.PathOf(deep + deep + deep + u"toolong.txt"_qs);
  ASSERT_GT(taken.size(), 2047);
  const QList<QUrl> urls{QUrl::fromLocalFile(taken), QUrl::fromLocalFile(tooLong)};

  SetClipboardFiles(urls);
  window.miPasteClick();
  WaitForRun(window);
  ASSERT_EQ(p.Rows().size(), 1u);
  EXPECT_EQ(p.Rows()[0].Path, taken);
  EXPECT_NE(p.Rows()[0].State, fsError);
  ASSERT_EQ(w.Dialogs->Errors.size(), 1);
  EXPECT_TRUE(w.Dialogs->Errors[0].contains(u"toolong.txt")) << w.Dialogs->Errors[0].toStdString();

  window.miClearAllClick();
  QMimeData dropped;
  dropped.setUrls(urls);
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  QCoreApplication::processEvents();  // the drop is taken once the drag has ended
  WaitForRun(window);
  ASSERT_EQ(p.Rows().size(), 1u);
  EXPECT_EQ(p.Rows()[0].Path, taken);
  ASSERT_EQ(w.Dialogs->Errors.size(), 2);
  EXPECT_TRUE(w.Dialogs->Errors[1].contains(u"toolong.txt"));
}

// A window of 200 files in CRC-32, far more than its list shows at once.
struct TLongList {
  test::TTempFolder Dir;
  test::TTestWindow W = MakeWindow();
  TfrmMain& Window = *W.Window;
  TfrmMainProbe P{Window};
  TLongList() {
    test::Select(Window, alCrc32);
    for (int i = 0; i < 200; ++i) Dir.Write(u"files/f%1.txt"_qs.arg(i, 3, 10, QChar(u'0')), QByteArray::number(i));
    W.Dialogs->Folders = {Dir.PathOf(u"files"_qs)};
    Window.miAddFolderClick();
    WaitForRun(Window);
  }
  bool Shown(int row) const {
    return P.ListView()->viewport()->rect().intersects(P.ListView()->visualRect(P.Model().index(row, 0)));
  }
  QString Note() const { return Window.statusBar()->currentMessage(); }
  int RowOf(const QString& digest) const {
    for (size_t i = 0; i < P.Rows().size(); ++i)
      if (P.Rows()[i].Digest.Text() == digest) return int(i);
    return -1;
  }
};

TEST(WindowClipboard, ANewDigestScrollsItsRowIntoViewAndSaysWhatItMatches) {
  TLongList f;
  TfrmMain& w = f.Window;
  const TfrmMainProbe& p = f.P;
  ASSERT_EQ(p.Rows().size(), 200u);
  ASSERT_FALSE(f.Shown(199));
  SetClipboardText(p.Rows()[199].Digest.Text().toLower());
  EXPECT_TRUE(f.Shown(199));
  EXPECT_EQ(f.Note(), u"The clipboard's digest matches "_qs + p.Rows()[199].Name().toString());

  // A sort leaves the list where the user scrolled it; the same text copied again is a new copy,
  // which finds its row again.
  const QString digest = p.Rows()[199].Digest.Text();
  p.ListView()->scrollToTop();
  w.ListViewColumnClick(lcSize);  // the row stays below the rows in view
  EXPECT_EQ(p.ListView()->verticalScrollBar()->value(), 0);
  w.statusBar()->clearMessage();
  SetClipboardText(digest);
  EXPECT_TRUE(f.Shown(f.RowOf(digest)));
  EXPECT_EQ(f.Note(), u"The clipboard's digest matches "_qs + p.Rows()[size_t(f.RowOf(digest))].Name().toString());

  SetClipboardText(u"SHA-256: "_qs + QString(8, u'0'));  // a CRC-32 digest, but no file's
  EXPECT_EQ(f.Note(), u"The clipboard's digest matches no file");
  SetClipboardText(u"a line of text"_qs);
  EXPECT_TRUE(f.Note().isEmpty());
}

TEST(WindowClipboard, ADigestCopiedBeforeItsFilesIsFoundOnceTheyAreIn) {
  TLongList f;
  TfrmMain& w = f.Window;
  const QString digest = f.P.Rows()[199].Digest.Text();
  const QString name = f.P.Rows()[199].Name().toString();
  QByteArray sums = "; CRC-32\r\n";
  for (const TFileEntry& row : f.P.Rows())
    sums += row.Digest.Text().toLatin1() + " *files/" + row.Name().toString().toUtf8() + "\r\n";
  const QString list = f.Dir.Write(u"sums.txt"_qs, sums);

  w.miClearAllClick();
  SetClipboardText(digest.toLower());
  ASSERT_TRUE(f.Note().isEmpty());  // nothing to match yet
  // Added by the user, or loaded as a list: the run's end looks for the digest on the clipboard.
  for (const bool load : {false, true}) {
    SCOPED_TRACE(load ? "list loaded" : "folder added");
    if (load) {
      w.miClearAllClick();
      ASSERT_TRUE(w.LoadChecksumList(list, true));
    } else {
      w.miAddFolderClick();
    }
    WaitForRun(w);
    ASSERT_EQ(f.P.Rows().size(), 200u);
    EXPECT_TRUE(f.Shown(f.RowOf(digest)));
    EXPECT_EQ(f.Note(), u"The clipboard's digest matches "_qs + name);
  }
}

TEST(WindowClipboard, SelectedDigestsAreFollowedUntilTurnedOff) {
  TLongList f;
  TfrmMain& w = f.Window;
  const TfrmMainProbe& p = f.P;
  test::TCountingClipboard& reader = test::CountClipboardReads(w);
  reader.Selection.Text = p.Rows()[150].Digest.Text();
  emit QApplication::clipboard()->selectionChanged();
  EXPECT_TRUE(f.Shown(150));
  EXPECT_EQ(f.Note(), u"The clipboard's digest matches "_qs + p.Rows()[150].Name().toString());
  EXPECT_EQ(p.Model().data(p.Model().index(150, 1), Qt::BackgroundRole).value<QColor>(), p.Look().MatchColor);
  EXPECT_TRUE(p.ClipboardDigest().isEmpty());  // Paste still takes the clipboard's own

  reader.Selection.Text = u"words selected for another reason"_qs;
  emit QApplication::clipboard()->selectionChanged();
  EXPECT_EQ(p.Look().Shades.ClipboardDigest, p.Rows()[150].Digest.Text());

  p.Action(miFollowSelection)->trigger();
  EXPECT_TRUE(p.Look().Shades.ClipboardDigest.isEmpty());
  EXPECT_TRUE(f.Note().isEmpty());
  const int reads = reader.Reads;
  reader.Selection.Text = p.Rows()[199].Digest.Text();
  emit QApplication::clipboard()->selectionChanged();
  EXPECT_EQ(reader.Reads, reads);
  EXPECT_FALSE(f.Shown(199));
}

}  // namespace
}  // namespace velk
