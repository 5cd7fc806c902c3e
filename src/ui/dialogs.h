#pragma once
// Every dialog and message box the window shows, behind one seam: tests answer them without
// a person, the program shows the real ones.

#include <QString>
#include <QStringList>

class QColor;
class QFont;
class QWidget;

namespace velk {

// What the Save dialog proposes, and what the user chose.
struct TSaveRequest {
  // Proposed; on return the chosen full path, with the chosen type's extension added by the
  // dialog to a name that has none (the dialog's replace question is about that same file).
  QString FileName;
  QString Folder;         // opening folder; empty: the platform's choice
  QString ListLabel;      // first file type: the checksum list ("SHA256")
  QString ListExtension;  // with its dot (".sha256")
  int FilterIndex = 1;    // a TSaveType; kept from one use to the next
  bool GnuOffered = false;  // the third type, the list the GNU tools read, applies
};

enum TSaveType { stList = 1, stCsv = 2, stGnu = 3 };

// The dialogs' own words, replaced when the interface language changes.
struct TDialogTexts {
  QString ChecksumLists = QStringLiteral("Checksum lists");  // Load List's first file type
  QString AllFiles = QStringLiteral("All Files");            // Load List's second file type
  QString GnuList = QStringLiteral("GNU checksum list");     // Save As's third file type
};

// The answer a question offers first, the one Enter gives.
enum TAnswer { anYes, anNo };

class TDialogs {
 public:
  virtual ~TDialogs() = default;
  TDialogTexts Texts;
  // Add Files: several existing files; empty when cancelled.
  virtual QStringList OpenFiles(QWidget* parent) = 0;
  // Load List: one existing file; empty when cancelled.
  virtual QString OpenList(QWidget* parent) = 0;
  // Add Folder: one or more folders; empty when cancelled. `title` is the dialog's caption.
  virtual QStringList PickFolders(QWidget* parent, const QString& title) = 0;
  // Save As: true when the user confirmed (and agreed to replace an existing file).
  virtual bool SaveFile(QWidget* parent, TSaveRequest& request) = 0;
  virtual void ShowError(QWidget* parent, const QString& title, const QString& message) = 0;
  // An information box with an OK button.
  virtual void ShowInformation(QWidget* parent, const QString& title, const QString& message) = 0;
  // A question with Yes and No, the button Enter presses being `preset`; true for Yes.
  virtual bool Confirm(QWidget* parent, const QString& title, const QString& question, TAnswer preset) = 0;
  // A font, starting from `font`; true when the user confirmed.
  virtual bool ChooseFont(QWidget* parent, QFont& font) = 0;
  // A colour, starting from `color`; true when the user confirmed. An empty title leaves the
  // dialog's own.
  virtual bool ChooseColor(QWidget* parent, QColor& color, const QString& title) = 0;
};

// Load List's file types: the checksum lists whose name says what they hold, then all files.
QStringList ListFilters(const TDialogTexts& texts);

// Save As's third file type: the list the GNU tools read, with names of such lists as examples.
QString GnuListFilter(const TDialogTexts& texts);

// A caption as it reads without its access key marks: "&&" is a plain "&".
QString WithoutAccessKeys(const QString& caption);

// A command's caption as a dialog's title: without its access key marks and trailing dots.
QString DialogTitle(const QString& caption);

// The desktop's own dialogs.
class TSystemDialogs : public TDialogs {
 public:
  QStringList OpenFiles(QWidget* parent) override;
  QString OpenList(QWidget* parent) override;
  QStringList PickFolders(QWidget* parent, const QString& title) override;
  bool SaveFile(QWidget* parent, TSaveRequest& request) override;
  void ShowError(QWidget* parent, const QString& title, const QString& message) override;
  void ShowInformation(QWidget* parent, const QString& title, const QString& message) override;
  bool Confirm(QWidget* parent, const QString& title, const QString& question, TAnswer preset) override;
  bool ChooseFont(QWidget* parent, QFont& font) override;
  bool ChooseColor(QWidget* parent, QColor& color, const QString& title) override;

 private:
  QString LastFolder;  // the open dialogs start where the user last was
};

}  // namespace velk
