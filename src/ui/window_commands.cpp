// The window's command table.
#include "ui/window_commands.h"

#include <cstring>

#include "core/settings_record.h"
#include "ui/frmmain.h"

namespace velk {

// Each constructor sets only one of the two fields, so at most one is in use; a standard key is
// checked first, and a default-built shortcut, as rows without .Shortcut have, gives an empty
// sequence.
QKeySequence TShortcut::Sequence() const {
  // The platform decides which keys a standard key stands for, so Quit and Undo follow the desktop
  // in use.
  if (Standard != QKeySequence::UnknownKey) return QKeySequence(Standard);
  // Keys holds the combination as one int; 0 means no key, as in the miFont row.
  return Keys ? QKeySequence(Keys) : QKeySequence();
}

// Rows name only the fields they need; the rest keep TCommandRow's defaults, so miFindNewFiles has
// no icon, no check mark, no settings bit and no toolbar button. miEnableMT names no Handler and
// so has none to call. miEnglish and miRussian name no Key, so CommandOfKey never returns them.
// miFollowSelection keeps ofNoFollowSelection with OptionWhenOff, so the bit set means the mark is
// off. The array is a function-local static constexpr, so every call returns a span over the same
// storage.
std::span<const TCommandRow> TfrmMain::Commands() {
  using W = TfrmMain;
  using I = TCommandId;  // unqualified, the members' names would name the members
  // "Load List…" ends in one ellipsis character and its button's first hint in three full
  // stops, as every other caption does.
  static constexpr TCommandRow kRows[] = {
      {.Id = I::miLoadList, .Member = &W::miLoadList, .Handler = &W::miLoadListClick, .Key = "miLoadList",
       .English = u"Load List\u2026", .Shortcut = Qt::CTRL | Qt::Key_L, .Icon = ciLoadList, .ToolButton = true,
       .DesignHint = u"Load List..."},
      {.Id = I::miAddFiles, .Member = &W::miAddFiles, .Handler = &W::miAddFilesClick, .Key = "miAddFiles",
       .English = u"Add Files...", .Shortcut = Qt::CTRL | Qt::Key_O, .Icon = ciAddFiles, .ToolButton = true,
       .DesignHint = u"Add Files..."},
      {.Id = I::miAddFolder, .Member = &W::miAddFolder, .Handler = &W::miAddFolderClick, .Key = "miAddFolder",
       .English = u"Add Folder...", .Shortcut = Qt::Key_F4, .Icon = ciAddFolder, .ToolButton = true,
       .DesignHint = u"Add Folder..."},
      {.Id = I::miRefreshAll, .Member = &W::miRefreshAll, .Handler = &W::miRefreshAllClick, .Key = "miRefreshAll",
       .English = u"Refresh All", .Shortcut = Qt::Key_F5, .Icon = ciRefreshAll, .ToolButton = true,
       .DesignHint = u"Refresh All"},
      {.Id = I::miFindNewFiles, .Member = &W::miFindNewFiles, .Handler = &W::miFindNewFilesClick,
       .Key = "miFindNewFiles", .English = u"Find New Files", .Shortcut = Qt::CTRL | Qt::Key_N},
      {.Id = I::miSaveAs, .Member = &W::miSaveAs, .Handler = &W::miSaveAsClick, .Key = "miSaveAs",
       .English = u"Save As...", .Shortcut = Qt::CTRL | Qt::Key_S, .Icon = ciSaveAs, .ToolButton = true,
       .DesignHint = u"Save As..."},
      {.Id = I::miSelectVerified, .Member = &W::miSelectVerified, .Handler = &W::miSelectVerifiedClick,
       .Key = "miSelectVerified", .English = u"Select Verified", .Shortcut = Qt::Key_F6},
      {.Id = I::miSelectFailed, .Member = &W::miSelectFailed, .Handler = &W::miSelectFailedClick,
       .Key = "miSelectFailed", .English = u"Select Failed", .Shortcut = Qt::Key_F7},
      {.Id = I::miSelectNew, .Member = &W::miSelectNew, .Handler = &W::miSelectNewClick, .Key = "miSelectNew",
       .English = u"Select New", .Shortcut = Qt::Key_F8},
      {.Id = I::miSelectDuplicates, .Member = &W::miSelectDuplicates, .Handler = &W::miSelectDuplicatesClick,
       .Key = "miSelectDuplicates", .English = u"Select Duplicates", .Shortcut = Qt::CTRL | Qt::Key_D},
      {.Id = I::miSelectAll, .Member = &W::miSelectAll, .Handler = &W::miSelectAllClick, .Key = "miSelectAll",
       .English = u"Select All", .Shortcut = Qt::CTRL | Qt::Key_A},
      {.Id = I::miInvertSelection, .Member = &W::miInvertSelection, .Handler = &W::miInvertSelectionClick,
       .Key = "miInvertSelection", .English = u"Invert Selection", .Shortcut = Qt::CTRL | Qt::Key_I},
      {.Id = I::miClearAll, .Member = &W::miClearAll, .Handler = &W::miClearAllClick, .Key = "miClearAll",
       .English = u"Clear All", .Shortcut = Qt::CTRL | Qt::Key_X, .Icon = ciClearAll, .ToolButton = true,
       .DesignHint = u"Clear All"},
      // The desktop's quit key (Ctrl+Q).
      {.Id = I::miExit, .Member = &W::miExit, .Handler = &W::miExitClick, .Key = "miExit", .English = u"Exit",
       .Shortcut = QKeySequence::Quit},
      {.Id = I::miAlwaysOnTop, .Member = &W::miAlwaysOnTop, .Handler = &W::miAlwaysOnTopClick, .Key = "miAlwaysOnTop",
       .English = u"Always on Top", .Shortcut = Qt::CTRL | Qt::Key_T, .Check = cmOff, .Option = ofAlwaysOnTop},
      {.Id = I::miUppercaseHashes, .Member = &W::miUppercaseHashes, .Handler = &W::miUppercaseHashesClick,
       .Key = "miUppercaseHashes", .English = u"Uppercase Hashes", .Shortcut = Qt::CTRL | Qt::Key_U, .Check = cmOn,
       .Option = ofUppercaseHashes},
      {.Id = I::miExactSizes, .Member = &W::miExactSizes, .Handler = &W::miExactSizesClick, .Key = "miExactSizes",
       .English = u"Exact Sizes", .Check = cmOff, .Option = ofExactSizes},
      {.Id = I::miSortByHash, .Member = &W::miSortByHash, .Handler = &W::miSortByHashClick, .Key = "miSortByHash",
       .English = u"Sort by Hash", .Check = cmOff, .Option = ofSortByHash},
      // Its check mark is the whole option: a run reads it when it starts.
      {.Id = I::miEnableMT, .Member = &W::miEnableMT, .Key = "miEnableMT", .English = u"Enable Multithreading",
       .Check = cmOn, .Option = ofEnableMT},
      {.Id = I::miFollowSelection, .Member = &W::miFollowSelection, .Handler = &W::miFollowSelectionClick,
       .Key = "miFollowSelection", .English = u"Follow Selected Text", .Check = cmOn, .Option = ofNoFollowSelection,
       .OptionWhenOff = true},
      {.Id = I::miShowToolbar, .Member = &W::miShowToolbar, .Handler = &W::miShowToolbarClick, .Key = "miShowToolbar",
       .English = u"Show Toolbar", .Check = cmOn, .Option = ofShowToolbar},
      {.Id = I::miShowEncoding, .Member = &W::miShowEncoding, .Handler = &W::miShowEncodingClick,
       .Key = "miShowEncoding", .English = u"Show Encoding", .Check = cmOff, .Option = ofShowEncoding},
      {.Id = I::miShowGridlines, .Member = &W::miShowGridlines, .Handler = &W::miShowGridlinesClick,
       .Key = "miShowGridlines", .English = u"Show Gridlines", .Check = cmOff, .Option = ofShowGridlines},
      {.Id = I::miBandedRows, .Member = &W::miBandedRows, .Handler = &W::miBandedRowsClick, .Key = "miBandedRows",
       .English = u"Banded Rows", .Check = cmOn, .Option = ofBandedRows},
      {.Id = I::miFont, .Member = &W::miFont, .Handler = &W::miFontClick, .Key = "miFont", .English = u"Font..."},
      // The languages' own names stay in every language.
      {.Id = I::miEnglish, .Member = &W::miEnglish, .Handler = &W::miEnglishClick, .English = u"&English",
       .Check = cmOn},
      {.Id = I::miRussian, .Member = &W::miRussian, .Handler = &W::miRussianClick, .English = u"&Russian (Русский)",
       .Check = cmOff},
      {.Id = I::miVelkLng, .Member = &W::miVelkLng, .Handler = &W::miVelkLngClick, .Key = "miVelkLng",
       .English = u"&velk.lng", .Check = cmOff},
      {.Id = I::miHomepage, .Member = &W::miHomepage, .Handler = &W::miHomepageClick, .Key = "miHomepage",
       .English = u"VELK Homepage", .Icon = ciWeb},
      {.Id = I::miAbout, .Member = &W::miAbout, .Handler = &W::miAboutClick, .Key = "miAbout",
       .English = u"About VELK"},
      {.Id = I::miOpen, .Member = &W::miOpen, .Handler = &W::miOpenClick, .Key = "miOpen", .English = u"Open"},
      {.Id = I::miShowInFolder, .Member = &W::miShowInFolder, .Handler = &W::miShowInFolderClick,
       .Key = "miShowInFolder", .English = u"Show in Folder"},
      // The caption goes on with the algorithm's name: "Copy SHA-256".
      {.Id = I::miCopy, .Member = &W::miCopy, .Handler = &W::miCopyClick, .Key = "miCopy", .English = u"Copy",
       .Shortcut = Qt::CTRL | Qt::Key_C, .Icon = ciCopy},
      {.Id = I::miCopyPath, .Member = &W::miCopyPath, .Handler = &W::miCopyPathClick, .Key = "miCopyPath",
       .English = u"Copy Path", .Shortcut = Qt::SHIFT | Qt::CTRL | Qt::Key_C, .Icon = ciCopyPath},
      {.Id = I::miPaste, .Member = &W::miPaste, .Handler = &W::miPasteClick, .Key = "miPaste", .English = u"Paste",
       .Shortcut = Qt::CTRL | Qt::Key_V, .Icon = ciPaste},
      {.Id = I::miSearchOnVirusTotal, .Member = &W::miSearchOnVirusTotal, .Handler = &W::miSearchOnVirusTotalClick,
       .Key = "miSearchOnVirusTotal", .English = u"Search on VirusTotal", .Shortcut = Qt::Key_F3, .Icon = ciWeb},
      {.Id = I::miRemove, .Member = &W::miRemove, .Handler = &W::miRemoveClick, .Key = "miRemove", .English = u"Remove",
       .Shortcut = Qt::Key_Delete},
      {.Id = I::miMoveToRecycleBin, .Member = &W::miMoveToRecycleBin, .Handler = &W::miMoveToRecycleBinClick,
       .Key = "miMoveToRecycleBin", .English = u"Move to Recycle Bin", .Shortcut = Qt::SHIFT | Qt::Key_Delete},
      {.Id = I::miStop, .Member = &W::miStop, .Handler = &W::miStopClick, .Key = "miStop", .English = u"Stop",
       .Shortcut = Qt::Key_Escape, .Icon = ciStop, .ToolButton = true},
      {.Id = I::miUndo, .Member = &W::miUndo, .Handler = &W::miUndoClick, .Key = "miUndo", .English = u"Undo",
       .Shortcut = QKeySequence::Undo},
  };
  // Adding an id without its row, or a row without its id, changes one count and not the other,
  // and the build stops here.
  static_assert(std::size(kRows) == kCommandCount);
  // Run at compile time: row i must carry id i, so a row is found by indexing the span with its
  // id. For example the fourteenth row, index 13, must be miExit; swapping two rows fails this
  // check even though the count still matches.
  static_assert([] {
    for (size_t i = 0; i < std::size(kRows); ++i)
      if (kRows[i].Id != TCommandId(i)) return false;
    return true;
  }(), "the rows are in the order of their ids");
  // The array converts to a span of all kCommandCount rows, pointing into the static storage.
  return kRows;
}

// Walks the rows in table order and returns the first whose Key equals `key` byte for byte. Rows
// with a null Key are passed over before strcmp sees them; `key` itself goes to strcmp, so it must
// not be null. Pointers returned stay valid, as they point into the static table.
const TCommandRow* CommandOfKey(const char* key) {
  for (const TCommandRow& row : TfrmMain::Commands())
    if (row.Key && std::strcmp(row.Key, key) == 0) return &row;
  // No row has this key, for instance for "miEnglish", which is a member name but no row's Key.
  return nullptr;
}

// An entry's own English text wins; otherwise its Key goes to CommandOfKey, so an entry with
// neither English text nor Key must not reach this.
QString EnglishText(const TLanguageEntry& entry) {
  // fromUtf16 reads the null-terminated literal up to its terminator, as the rows' captions are
  // too.
  if (entry.English) return QString::fromUtf16(entry.English);
  const TCommandRow* command = CommandOfKey(entry.Key);
  // A key that names no command gives a null QString, which isNull() tells apart from an empty
  // caption.
  return command ? QString::fromUtf16(command->English) : QString();
}

}  // namespace velk
