// The window design: commands, menus, toolbar, list and status bar, built in one place.
#include "ui/frmmain.h"

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QStatusBar>
#include <QTranslator>

#include "core/algorithm_catalogue.h"
#include "engine/cpu_features.h"
#include "platform/current_folder.h"
#include "platform/program_files.h"
#include "platform/taskbar_progress.h"
#include "ui/choice_box.h"
#include "ui/icons.h"
#include "ui/list_accessible.h"
#include "ui/list_font.h"
#include "ui/list_item_delegate.h"
#include "ui/program.h"

namespace velk {

TfrmMain::TfrmMain(QStringList arguments, std::unique_ptr<TDialogs> dialogs, std::unique_ptr<TShell> shell)
    : Dialogs(dialogs ? std::move(dialogs) : std::make_unique<TSystemDialogs>()),
      Shell(shell ? std::move(shell) : std::make_unique<TSystemShell>()),
      Taskbar(std::make_unique<TTaskbarProgress>()),
      Arguments(std::move(arguments)) {
  if (const std::string_view unsupported = UnsupportedCpuMessage(CpuFeatures()); !unsupported.empty())
    throw TVelkError(std::string(unsupported));
  NumCPUs = ProcessorCount();
  RelativeBase = CurrentFolder();
  LanguagePaths = LanguageFileCandidates();
  setWindowTitle(QStringLiteral("VELK"));
  setWindowIcon(AppIcon());
  setAcceptDrops(true);
  for (size_t i = 0; i < kStateCount; ++i) Look.StateIcons[i] = StateIcon(int(i));

  BuildCommands();
  BuildMenus();
  BuildToolBar();
  BuildListView();
  BuildStatusBar();
  ApplyColors();
  // The design's 800 x 500 is the client area, which the menu bar is not part of.
  resize(800, 500 + menuBar()->sizeHint().height());

  UpdateProgressTimer.setInterval(50);
  connect(&UpdateProgressTimer, &QTimer::timeout, this, [this] { Guard([this] { UpdateProgressTimerTimer(); }); });
  UseClipboardReader(MakeClipboardReader());
  // Also for VELK's own copies, which is wanted: a copied digest colours its row.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
          [this] { Guard([this] { RefreshClipboardDigest(); }); });
  // Text selected with the mouse (X11 and Wayland), where the platform has such a selection.
  connect(QGuiApplication::clipboard(), &QClipboard::selectionChanged, this,
          [this] { Guard([this] { RefreshSelectionDigest(); }); });

  // The popup menu belongs to the window too: a right click on the menu bar, the toolbar or
  // the status bar opens it, in place of Qt's own menu that could hide the toolbar.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { Guard([this, p] { ShowPopupMenu(mapToGlobal(p)); }); });
  // The window sees every key before the focused control does.
  qApp->installEventFilter(this);
  UpdateCommandStates();
  UpdateLanguageFileItem();
}

TfrmMain::~TfrmMain() {
  // No row storage may go while a worker can still write to it.
  ClosingFlag = true;
  ForgetSignatureCheck();
  WorkerRun.Stop();
  WorkerRun.Drain();
  // The widgets outlive the rows and the look (QWidget's destructor runs last) and may lay
  // out the list once more while they close: let them find no rows.
  Model->SetItemCount(0);
}

QAction* TfrmMain::Command(const QString& caption, const QKeySequence& shortcut, void (TfrmMain::*handler)()) {
  auto* action = new QAction(caption, this);
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WindowShortcut);
  if (handler)
    connect(action, &QAction::triggered, this, [this, handler] { Guard([this, handler] { (this->*handler)(); }); });
  return action;
}

void TfrmMain::BuildCommands() {
  for (const TCommandRow& row : Commands()) {
    QAction* action = Command(QString::fromUtf16(row.English), row.Shortcut.Sequence(), row.Handler);
    this->*row.Member = action;
    if (row.Icon) action->setIcon(CommandIcon(*row.Icon));
    action->setCheckable(row.Check != cmNone);
    action->setChecked(row.Check == cmOn);
    if (row.DesignHint) action->setToolTip(QString::fromUtf16(row.DesignHint));
    // The window owns the shortcuts, so they work wherever the focus is.
    if (!action->shortcut().isEmpty()) addAction(action);
  }
  CopyText = miCopy->text();
  miCopy->setText(CopyText + QStringLiteral(" SHA-256"));
  // Enabled only during a run, but always on the toolbar: the buttons and boxes after it stay
  // where they are when a run begins.
  miStop->setEnabled(false);
  for (int i = 0; i < 5; ++i) {
    miColorItems[i] = Command(u'&' + QString::number(i) + QStringLiteral("..."), QKeySequence());
    connect(miColorItems[i], &QAction::triggered, this, [this, i] { Guard([this, i] { miColorClick(i); }); });
  }
  auto* languages = new QActionGroup(this);
  for (QAction* language : {miEnglish, miRussian, miVelkLng}) languages->addAction(language);
}

void TfrmMain::BuildMenus() {
  // Access keys (Alt+F, Alt+O, Alt+H) on the same words; the submenus and their items have theirs.
  miFile = menuBar()->addMenu(QStringLiteral("&File"));
  miFile->addActions({miLoadList, miAddFiles, miAddFolder, miRefreshAll, miFindNewFiles});
  miFile->addSeparator();
  miFile->addAction(miSaveAs);
  miFile->addSeparator();
  miFile->addActions({miSelectVerified, miSelectFailed, miSelectNew, miSelectDuplicates, miSelectAll, miInvertSelection});
  miFile->addSeparator();
  miFile->addActions({miClearAll, miUndo});
  miFile->addSeparator();
  miFile->addAction(miExit);

  miOptions = menuBar()->addMenu(QStringLiteral("&Options"));
  miOptionsMenu = miOptions->menuAction();
  miOptions->addAction(miAlwaysOnTop);
  miOptions->addSeparator();
  miOptions->addActions({miUppercaseHashes, miExactSizes, miSortByHash});
  miOptions->addSeparator();
  miOptions->addActions({miEnableMT, miFollowSelection});
  miOptions->addSeparator();
  miOptions->addActions({miShowToolbar, miShowEncoding, miShowGridlines, miBandedRows, miFont});
  miColors = miOptions->addMenu(QStringLiteral("&Colors"));
  for (QAction* colour : miColorItems) miColors->addAction(colour);
  miOptions->addSeparator();
  miLanguage = miOptions->addMenu(QStringLiteral("&Language"));
  miLanguage->addActions({miEnglish, miRussian, miVelkLng});
  // The language-file item's tip says where the file is looked for, also while it is disabled.
  miLanguage->setToolTipsVisible(true);
  connect(miLanguage, &QMenu::aboutToShow, this, [this] { Guard([this] { UpdateLanguageFileItem(); }); });

  miHelp = menuBar()->addMenu(QStringLiteral("&Help"));
  miHelpMenu = miHelp->menuAction();
  miHelp->addAction(miHomepage);
  miHelp->addSeparator();
  miHelp->addAction(miAbout);

  PopupMenu = new QMenu(this);
  PopupMenu->addActions({miOpen, miShowInFolder});
  PopupMenu->addSeparator();
  PopupMenu->addActions({miCopy, miCopyPath, miPaste});
  PopupMenu->addSeparator();
  PopupMenu->addAction(miSearchOnVirusTotal);
  PopupMenu->addSeparator();
  PopupMenu->addActions({miRemove, miMoveToRecycleBin});
  PopupMenu->addSeparator();
  PopupMenu->addAction(miFindNewFiles);
  PopupMenu->addSeparator();
  PopupMenu->addAction(miUndo);
  PopupMenu->setDefaultAction(miOpen);
}

void TfrmMain::BuildToolBar() {
  ToolBar = addToolBar(QStringLiteral("Toolbar"));
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setMovable(false);
  ToolBar->setContextMenuPolicy(Qt::NoContextMenu);  // the window's popup menu
  for (const TCommandRow& row : Commands())
    if (row.ToolButton) ToolBar->addAction(this->*row.Member);
  ToolBar->addSeparator();

  cbAlgorithm = new TChoiceBox(ToolBar);
  for (const TAlgorithmInfo& info : AllAlgorithms()) cbAlgorithm->addItem(AlgorithmName(int(&info - AllAlgorithms().data())));
  cbAlgorithm->setCurrentIndex(kDefaultAlgorithm);
  cbAlgorithm->setMaxVisibleItems(16);
  // Styles that drop a box down as a menu (Fusion among them) show every item and ignore the
  // row count; a list popup keeps it.
  cbAlgorithm->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  cbAlgorithm->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ToolBar->addWidget(cbAlgorithm);

  auto* spacer = new QWidget(ToolBar);  // pnlSpacer
  spacer->setFixedWidth(6);
  ToolBar->addWidget(spacer);

  cbEncoding = new TChoiceBox(ToolBar);
  for (int i = 0; i < kEncodingCount; ++i) cbEncoding->addItem(QString::fromLatin1(EncodingName(TEncoding(i))));
  cbEncodingAction = ToolBar->addWidget(cbEncoding);
  cbEncodingAction->setVisible(false);

  // A screen reader names each box by its hint, not by the item it shows. On Linux a box's
  // accessible name is its current item, and its name comes from a label whose buddy it is:
  // that label is never shown, the hint stays the only visible text.
  for (const auto& [box, hint] : {std::pair{cbAlgorithm, "Algorithm"}, std::pair{cbEncoding, "Encoding"}}) {
    auto* label = new QLabel(ToolBar);
    label->setBuddy(box);
    label->hide();
    SetHint(box, QString::fromLatin1(hint));
  }
  ToolBar->setAccessibleName(QStringLiteral("Toolbar"));
  if (QWidget* more = OverflowButtonOf(ToolBar)) SetHint(more, QStringLiteral("More Commands"));
  for (QComboBox* box : {cbAlgorithm, cbEncoding})
    connect(box, &QComboBox::activated, this, [this] { Guard([this] { cbAlgorithmSelect(); }); });
}

void TfrmMain::BuildListView() {
  Model = new TFileListModel(FileList, Look, this);
  ListView = new QTreeView(this);
  // Screen readers read the flat list as a table, by row and column, not as a tree.
  QAccessible::installFactory(ListAccessibleFactory);
  ListView->setProperty(kTableViewProperty, true);
  ListView->setModel(Model);
  ListView->setAccessibleName(QStringLiteral("Files"));
  ListView->setRootIsDecorated(false);
  ListView->setItemsExpandable(false);
  ListView->setUniformRowHeights(true);  // a million rows scroll without measuring each
  ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView->setAllColumnsShowFocus(true);
  ListView->setFrameShape(QFrame::NoFrame);
  ListView->setContextMenuPolicy(Qt::CustomContextMenu);
  ListView->setItemDelegate(new TListItemDelegate(Look, ListView));
  QFont font(QStringLiteral("Consolas"));
  font.setPixelSize(12);
  ListView->setFont(InstalledListFont(font));

  QHeaderView* header = ListView->header();
  header->setSectionsMovable(true);
  header->setStretchLastSection(false);
  header->setFirstSectionMovable(true);
  for (int id = 0; id < kColumnCount; ++id) header->resizeSection(id, kFirstColumnWidths[id]);
  connect(header, &QHeaderView::sectionResized, this, [this](int id) {
    if (!SizingColumns) UserColumnWidths.set(size_t(id));
  });
  header->setSortIndicatorShown(false);
  header->setSectionsClickable(true);
  connect(header, &QHeaderView::sectionClicked, this, [this](int id) { Guard([this, id] { ListViewColumnClick(id); }); });

  connect(ListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    Guard([this, p] { ShowPopupMenu(ListView->viewport()->mapToGlobal(p)); });
  });
  connect(ListView, &QAbstractItemView::doubleClicked, this, [this] { Guard([this] { miOpenClick(); }); });
  connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            Guard([&] { ListViewSelectionChanged(selected, deselected); });
          });
  // A reset empties the selection without telling anyone.
  connect(Model, &QAbstractItemModel::modelReset, this, [this] { SelectedRows = 0; });
  setCentralWidget(ListView);
  // The list is what a key is meant for at start-up: the first control in the focus chain
  // would be the algorithm box, where a letter or an arrow rehashes every row.
  ListView->setFocus();
}

void TfrmMain::BuildStatusBar() {
  // One row of panels that places them itself, kept while the bar shows a message, which the
  // row shows as its note: it shares the bar with the verdict as the panels do.
  StatusPanels = new TStatusPanels(this);
  StatusPanel0 = StatusPanels->Selection;
  StatusPanel1 = StatusPanels->List;
  VerdictPanel = StatusPanels->Verdict;
  statusBar()->setSizeGripEnabled(true);
  statusBar()->addPermanentWidget(StatusPanels, 1);
  connect(statusBar(), &QStatusBar::messageChanged, StatusPanels->Note,
          [this](const QString& message) { StatusPanels->Note->SetWholeText(message); });
}

QWidget* OverflowButtonOf(const QToolBar* bar) {
  return bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
}

void SetHint(QWidget* box, const QString& hint) {
  box->setToolTip(hint);
  box->setAccessibleName(hint);
  for (QLabel* label : box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (label->buddy() == box) label->setText(hint);
}

}  // namespace velk
