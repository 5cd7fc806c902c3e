#include "lang/qt_texts.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velk {

bool LoadQtTexts(QTranslator& translator, QStringView code) {
  // The code comes from a language file: only the language it names makes the file name, so
  // no text of the file reaches the path.
  const QLocale locale(code.trimmed().toString());
  if (locale.language() == QLocale::C || locale.language() == QLocale::English) return false;
  return translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace velk
