#pragma once
// The list view's model over the file list: it holds no copy of the rows, only the item
// count the run routines give it (zero during a run, so the view never reads a row that a
// worker is writing), and produces texts, icons and colours as the view paints.

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QLocale>
#include <array>

#include "core/file_columns.h"
#include "core/file_entry.h"
#include "core/line_shade.h"
#include "core/locale_text.h"
#include "core/size_text.h"

namespace velk {

// The most characters of a text a cell or a tip is given; longer texts end in "…".
constexpr qsizetype kShownCharacters = 4096;

// A row's part in a move: the other row's path, and whether this row is the missing one.
struct TRowMove {
  QString Other;
  bool Missing = false;
};

// How the rows look; the window owns it and tells the model when it changed.
struct TListLook {
  bool ExactSizes = false;
  bool Gridlines = false;
  TShadeRules Shades;
  QColor BandColor{0xF8, 0xF8, 0xF8};
  QColor DuplicateColor{0xFF, 0xFF, 0xCC};
  QColor MatchColor{0xCC, 0xFF, 0xCC};
  std::array<QIcon, kStateCount> StateIcons;  // by state
  // The verdicts in words, by state: empty for fsNone.
  std::array<QString, kStateCount> StateTexts{QString(), QStringLiteral("Verified"), QStringLiteral("Failed"),
                                              QStringLiteral("Could not be read"),
                                              QStringLiteral("New: not in the list")};
  // A missing row whose file a new row has, and that new row, by the row's path: each names the
  // other's path. "%1" stands for it.
  QHash<QString, TRowMove> Moves;
  QString MovedTo = QStringLiteral("Moved to %1");
  QString MovedFrom = QStringLiteral("Moved from %1");
  TSizeUnits SizeUnits;
};

class TFileListModel : public QAbstractTableModel {
 public:
  // Shown when the first column of a duplicate that is not the first of its run is painted.
  static constexpr int IndentRole = Qt::UserRole + 1;
  // The verdict of a row in words, given for the first column; empty for a row not checked. A
  // row checked with another algorithm than the list's names it.
  static constexpr int StateTextRole = Qt::UserRole + 2;

  TFileListModel(const TFileList& rows, const TListLook& look, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  int ItemCount() const { return Count; }
  void SetItemCount(int count);
  // Around a change of the rows' order: the view keeps its count and paints the new order.
  void BeginReorder();
  void EndReorder();
  // Around taking rows out: the view shows no rows until the new count is set.
  void BeginRowsChange();
  void EndRowsChange(int count);
  void SetCaption(int id, const QString& caption);
  QString Caption(int id) const { return Captions[size_t(id)]; }

  // The size and modification texts of a row, as the Size and Modified columns show them.
  QString SizeText(const TFileEntry& row) const;
  QString ModifiedText(const TFileEntry& row) const;

 private:
  QString CellText(const TFileEntry& row, int column) const;
  // The verdict in words; for a row a list gave another algorithm than its own, with the one it
  // was checked with ("Verified: xxHash-32").
  QString StateText(const TFileEntry& row) const;
  QVariant Background(int row) const;

  const TFileList& Rows;
  const TListLook& Look;
  TLocaleText LocaleText;
  QLocale Locale = QLocale::system();
  int Count = 0;
  std::array<QString, kColumnCount> Captions;
};

}  // namespace velk
