// libFuzzer target for language files: arbitrary bytes are read as one, and every text taken
// keeps the reader's promises.
#include <cstdint>
#include <cstdlib>

#include "lang/language_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QHash<QString, QString> texts = velk::ReadLanguageSection(QByteArrayView(data, qsizetype(size)));
  for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
    const QString& key = it.key();
    if (key.isEmpty() || key != key.toLower() || key.contains(u'=') || key.front().unicode() <= 32) std::abort();
    if (it->size() > velk::kMaxLanguageText || it->contains(QChar(u'\0')) || it->contains(u'\n')) std::abort();
  }
  return 0;
}
