#pragma once
// The window's commands, one row each: everything that names a command (its member, its language
// key and English caption, its shortcut, picture, settings bit and toolbar button) is written in
// its row, and the window, the language switch and the settings read it from there.

#include <QKeySequence>
#include <cstdint>
#include <optional>

#include "lang/language_table.h"
#include "ui/icons.h"

class QAction;

namespace velk {

class TfrmMain;

// The rows in table order; each names its command as the window's member does.
enum TCommandId {
  miLoadList, miAddFiles, miAddFolder, miRefreshAll, miFindNewFiles, miSaveAs, miSelectVerified, miSelectFailed,
  miSelectNew, miSelectDuplicates,
  miSelectAll, miInvertSelection, miClearAll, miExit, miAlwaysOnTop, miUppercaseHashes, miExactSizes, miSortByHash,
  miEnableMT, miFollowSelection, miShowToolbar, miShowEncoding, miShowGridlines, miBandedRows, miFont, miEnglish,
  miRussian, miVelkLng, miHomepage, miAbout, miOpen, miShowInFolder, miCopy, miCopyPath, miPaste,
  miSearchOnVirusTotal, miRemove, miMoveToRecycleBin, miStop, miUndo,
  kCommandCount
};

// A key combination, one of the desktop's standard keys, or none.
struct TShortcut {
  constexpr TShortcut() = default;
  constexpr TShortcut(QKeyCombination keys) : Keys(keys.toCombined()) {}
  constexpr TShortcut(Qt::Key key) : Keys(key) {}
  constexpr TShortcut(QKeySequence::StandardKey standard) : Standard(standard) {}
  QKeySequence Sequence() const;

  int Keys = 0;
  QKeySequence::StandardKey Standard = QKeySequence::UnknownKey;
};

enum TCheckMark { cmNone, cmOff, cmOn };  // a check mark, and how the window starts with it

struct TCommandRow {
  TCommandId Id;
  QAction* TfrmMain::*Member;
  void (TfrmMain::*Handler)() = nullptr;  // null: the command only carries its check mark
  const char* Key = nullptr;              // in language files; null: no language renames it
  const char16_t* English = nullptr;      // the caption the window starts with
  TShortcut Shortcut = {};                // the window holds every command with a shortcut
  std::optional<TCommandIcon> Icon = {};
  TCheckMark Check = cmNone;
  uint32_t Option = 0;        // the settings record's bit that keeps the check mark
  bool OptionWhenOff = false;  // the bit stands for the mark being off
  bool ToolButton = false;     // on the toolbar, in table order
  // The button's hint until a language is chosen; then the hint is the caption.
  const char16_t* DesignHint = nullptr;
};

// The command a language key names; null when the key names no command.
const TCommandRow* CommandOfKey(const char* key);

// A language entry's English text: the table's own, or for a command its row's caption.
QString EnglishText(const TLanguageEntry& entry);

}  // namespace velk
