#pragma once
// Qt's own texts (the file, font and colour dialogs, the buttons of every box) in the
// interface language, from the translations Qt installs beside itself.

#include <QStringView>

class QTranslator;

namespace velk {

// Loads into `translator` Qt's translation for the language `code` ("ru", "de_AT"). False for
// English (Qt's own language), for a code that names no language, and when Qt has no
// translation for it; the translator then stays empty.
bool LoadQtTexts(QTranslator& translator, QStringView code);

}  // namespace velk
