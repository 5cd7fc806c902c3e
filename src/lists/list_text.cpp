#include "lists/list_text.h"

#include <QStringDecoder>

#include "lists/list_line.h"
#include "platform/native_path.h"

namespace velk {
namespace {

// Qt's decoder is several times faster than the file-name decoding and gives the same text
// wherever the bytes are valid UTF-8; only where they are not are the escapes needed.
QString DecodeUtf8(QByteArrayView bytes) {
  QStringDecoder decoder(QStringConverter::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  QString text = decoder(bytes);
  return decoder.hasError() ? PathFromNative(bytes) : text;
}

QString DecodeUtf16(QByteArrayView bytes, bool bigEndian) {
  const qsizetype units = bytes.size() / 2;
  QString text(units, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  for (qsizetype i = 0; i < units; ++i) {
    const unsigned char first = in[2 * i], second = in[2 * i + 1];
    out[i] = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
  }
  return text;
}

}  // namespace

QString DecodeListText(QByteArrayView bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return DecodeUtf8(bytes.sliced(3));
  if (bytes.startsWith("\xFF\xFE")) return DecodeUtf16(bytes.sliced(2), false);
  if (bytes.startsWith("\xFE\xFF")) return DecodeUtf16(bytes.sliced(2), true);
  return DecodeUtf8(bytes);
}

QList<QStringView> SplitListLines(QStringView text) {
  QList<QStringView> lines;
  const QChar* p = text.data();
  const qsizetype n = text.size();
  qsizetype start = 0;
  // A text without LF is one whose lines end in lone CRs; in any other, a lone CR inside a
  // line that reads as a GNU tool's line is part of a name, as b3sum writes it.
  const bool endsInLf = text.contains(u'\n');
  qsizetype gnuLine = -1;  // the start of the line known to read as a GNU line: one look a line
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i].unicode();
    if (c != u'\n' && c != u'\r') continue;
    const bool loneCr = c == u'\r' && (i + 1 == n || p[i + 1] != u'\n');
    if (loneCr && endsInLf && (gnuLine == start || StartsGnuTextLine(text.sliced(start, i - start)))) {
      gnuLine = start;
      continue;
    }
    lines.append(text.sliced(start, i - start));
    if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(text.sliced(start));
  return lines;
}

}  // namespace velk
