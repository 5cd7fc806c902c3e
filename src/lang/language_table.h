#pragma once
// The texts a language replaces, in the order they are applied: the key a language file names
// each by, the English text the window starts with (a command's is in the window's command
// table), and the built-in Russian one.

#include <QString>
#include <span>

namespace velk {

struct TLanguageEntry {
  const char* Key;
  const char16_t* English;  // null: a command's caption, which the window's command table holds
  const char16_t* Russian;  // null: the built-in Russian leaves the text as it is
};

// Every entry in table order: the 51 that language files have always named, then the later ones.
std::span<const TLanguageEntry> LanguageTable();

}  // namespace velk
