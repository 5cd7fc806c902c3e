#pragma once
// What the window asks of the desktop: open a file or a web page, show a file in its folder,
// move a file to the trash. One seam, so tests see what would have opened without a browser.

#include <QObject>
#include <QString>
#include <QUrl>

namespace velk {

class TShell {
 public:
  virtual ~TShell() = default;
  // Opens with the desktop's default application; the result is not looked at.
  virtual void OpenUrl(const QUrl& url) = 0;
  // The file manager with the file selected; failing that, its folder through OpenUrl.
  virtual void ShowInFolder(const QString& path) = 0;
  // Empty when moved, else the reason the file stayed.
  virtual QString MoveToTrash(const QString& path) = 0;
};

class TSystemShell : public TShell {
 public:
  void OpenUrl(const QUrl& url) override;
  void ShowInFolder(const QString& path) override;
  QString MoveToTrash(const QString& path) override;

 private:
  QObject Replies;  // owns the file manager calls still waiting for their answer
};

}  // namespace velk
