#include "ui/dialogs.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QFontDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTreeView>

#include "lists/list_decision.h"
#include "lists/list_writer.h"

namespace velk {

QStringList ListFilters(const TDialogTexts& texts) {
  return {texts.ChecksumLists + QStringLiteral(" (") + ListNamePatterns().join(u' ') + u')',
          texts.AllFiles + QStringLiteral(" (*)")};
}

QString GnuListFilter(const TDialogTexts& texts) {
  return texts.GnuList + QStringLiteral(" (SHA256SUMS, B3SUMS\u2026) (*)");
}

QString WithoutAccessKeys(const QString& caption) {
  QString text = caption;
  // Each "&" drops and keeps the character after it, so "&&" leaves one "&".
  text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
  return text;
}

QString DialogTitle(const QString& caption) {
  QString title = WithoutAccessKeys(caption);
  while (title.endsWith(u'.') || title.endsWith(QChar(0x2026))) title.chop(1);
  return title.trimmed();
}

QStringList TSystemDialogs::OpenFiles(QWidget* parent) {
  const QStringList files = QFileDialog::getOpenFileNames(parent, QString(), LastFolder);
  if (!files.isEmpty()) LastFolder = QFileInfo(files.first()).path();
  return files;
}

QString TSystemDialogs::OpenList(QWidget* parent) {
  const QString file = QFileDialog::getOpenFileName(parent, QString(), LastFolder, ListFilters(Texts).join(u";;"));
  if (!file.isEmpty()) LastFolder = QFileInfo(file).path();
  return file;
}

QStringList TSystemDialogs::PickFolders(QWidget* parent, const QString& title) {
  // The desktop's native folder picker takes one folder; Qt's own dialog takes several once
  // its two views allow an extended selection.
  QFileDialog dialog(parent, title);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (!LastFolder.isEmpty()) dialog.setDirectory(LastFolder);
  for (const char* name : {"listView", "treeView"})
    if (auto* view = dialog.findChild<QAbstractItemView*>(QLatin1StringView(name)))
      view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList folders = dialog.selectedFiles();
  if (!folders.isEmpty()) LastFolder = QFileInfo(folders.first()).path();
  return folders;
}

bool TSystemDialogs::SaveFile(QWidget* parent, TSaveRequest& request) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog adds the default suffix before it asks whether to replace a file, so the
  // question is about the file that is written; a desktop's native dialog asks about the
  // name as typed.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QStringList filters = {request.ListLabel + QStringLiteral(" (*") + request.ListExtension + u')',
                         QStringLiteral("CSV (*.csv)")};
  if (request.GnuOffered) filters.append(GnuListFilter(Texts));
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters.value(request.FilterIndex - 1, filters.first()));
  if (!request.Folder.isEmpty()) dialog.setDirectory(request.Folder);
  dialog.selectFile(request.FileName);
  // A name typed without an extension gets the one of the chosen type; the GNU list has none.
  auto followFilter = [&dialog, &request, &filters](const QString& filter) {
    const int type = int(filters.indexOf(filter)) + 1;
    dialog.setDefaultSuffix(type == stCsv   ? QStringLiteral("csv")
                            : type == stGnu ? QString()
                                            : request.ListExtension.mid(1));
  };
  followFilter(dialog.selectedNameFilter());
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
  // A SUMS name typed chooses the GNU list: the name says the format, so it takes no extension.
  if (auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); nameEdit && request.GnuOffered) {
    const QString gnu = filters.value(stGnu - 1);
    QObject::connect(nameEdit, &QLineEdit::textChanged, &dialog, [&dialog, gnu, followFilter](const QString& name) {
      if (!IsSumsName(name) || dialog.selectedNameFilter() == gnu) return;
      dialog.selectNameFilter(gnu);
      followFilter(gnu);
    });
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  request.FileName = dialog.selectedFiles().first();
  request.FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (request.FilterIndex < 1) request.FilterIndex = 1;
  return true;
}


void TSystemDialogs::ShowError(QWidget* parent, const QString& title, const QString& message) {
  QMessageBox::critical(parent, title, message);
}

void TSystemDialogs::ShowInformation(QWidget* parent, const QString& title, const QString& message) {
  QMessageBox::information(parent, title, message);
}

bool TSystemDialogs::Confirm(QWidget* parent, const QString& title, const QString& question, TAnswer preset) {
  return QMessageBox::question(parent, title, question, QMessageBox::Yes | QMessageBox::No,
                               preset == anYes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

namespace {

// Greys, pale yellows and pale greens (0x00BBGGRR), offered as the colour dialog's own colours.
constexpr uint32_t kCustomColors[16] = {0xF8F8F8, 0xF0F0F0, 0xE8E8E8, 0xCCCCCC, 0xAAAAAA, 0x888888, 0x666666, 0x333333,
                                        0xDDFFFF, 0xCCFFFF, 0xAAFFFF, 0x88FFFF, 0xDDFFDD, 0xCCFFCC, 0xAAFFAA, 0x88FF88};

void OfferCustomColors() {
  static bool offered = false;  // colours the user adds later live as long as the program
  if (offered) return;
  offered = true;
  for (int i = 0; i < 16; ++i) {
    const uint32_t v = kCustomColors[i];
    QColorDialog::setCustomColor(i, QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF)));
  }
}

}  // namespace

bool TSystemDialogs::ChooseFont(QWidget* parent, QFont& font) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, parent);
  if (!ok) return false;
  font = chosen;
  return true;
}

bool TSystemDialogs::ChooseColor(QWidget* parent, QColor& color, const QString& title) {
  OfferCustomColors();
  const QColor picked = QColorDialog::getColor(color, parent, title);
  if (!picked.isValid()) return false;
  color = picked;
  return true;
}

}  // namespace velk
