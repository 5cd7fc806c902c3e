#include "ui/dialogs.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QMessageBox>
#include <QTreeView>

namespace velk {

QStringList TSystemDialogs::OpenFiles(QWidget* parent) {
  const QStringList files = QFileDialog::getOpenFileNames(parent, QString(), LastFolder);
  if (!files.isEmpty()) LastFolder = QFileInfo(files.first()).path();
  return files;
}

QString TSystemDialogs::OpenList(QWidget* parent) {
  const QString file = QFileDialog::getOpenFileName(parent, QString(), LastFolder);
  if (!file.isEmpty()) LastFolder = QFileInfo(file).path();
  return file;
}

QStringList TSystemDialogs::PickFolders(QWidget* parent) {
  // The desktop's native folder picker takes one folder; Qt's own dialog takes several once
  // its two views allow an extended selection.
  QFileDialog dialog(parent);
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
  const QStringList filters = {request.ListLabel + QStringLiteral(" (*") + request.ListExtension + u')',
                               QStringLiteral("CSV (*.csv)")};
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters.value(request.FilterIndex - 1, filters.first()));
  if (!request.Folder.isEmpty()) dialog.setDirectory(request.Folder);
  dialog.selectFile(request.FileName);
  // A name typed without an extension gets the one of the chosen type.
  auto followFilter = [&dialog, &request](const QString& filter) {
    dialog.setDefaultSuffix(filter.startsWith(u"CSV") ? QStringLiteral("csv") : request.ListExtension.mid(1));
  };
  followFilter(dialog.selectedNameFilter());
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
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

bool TSystemDialogs::Confirm(QWidget* parent, const QString& title, const QString& question) {
  return QMessageBox::question(parent, title, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

}  // namespace velk
