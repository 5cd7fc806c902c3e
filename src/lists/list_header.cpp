#include "lists/list_header.h"

#include "core/algorithm_catalogue.h"
#include "core/text_compare.h"
#include "platform/native_path.h"

namespace velk {
namespace {

bool StartsWithIgnoringCase(const QString& text, const QString& prefix, const QLocale& locale) {
  return text.size() >= prefix.size() && locale.toUpper(text.left(prefix.size())) == locale.toUpper(prefix);
}

// The text after the first `mark`, trimmed; none when there is no mark.
std::optional<QString> AfterFirst(const QString& text, QChar mark) {
  const qsizetype at = text.indexOf(mark);
  if (at < 0) return std::nullopt;
  return TrimControls(text.mid(at + 1));
}

// The text after the ";" that starts the first line, past blanks; none when the first line
// does not start so. A ";" further on belongs to something else, such as a file name.
std::optional<QString> AfterLeadingSemicolon(const QString& text) {
  qsizetype at = 0;
  while (at < text.size() && text[at].unicode() <= 32 && text[at] != u'\n' && text[at] != u'\r') ++at;
  if (at == text.size() || text[at] != u';') return std::nullopt;
  return TrimControls(text.mid(at + 1));
}

}  // namespace

std::optional<TDigestChoice> SniffListHeader(QByteArrayView head, const QLocale& locale) {
  head = head.first(std::min(head.size(), kListHeaderBytes));
  if (const qsizetype zero = head.indexOf('\0'); zero >= 0) head = head.first(zero);
  if (head.startsWith("\xEF\xBB\xBF")) head = head.sliced(3);
  // The system code page is UTF-8; bytes that are not valid UTF-8 become escapes instead of
  // ending the text.
  const std::optional<QString> text = AfterLeadingSemicolon(PathFromNative(head));
  if (!text) return std::nullopt;

  int named = kAlgorithmCount - 1;
  while (named >= 0 && !StartsWithIgnoringCase(*text, AlgorithmName(named), locale)) --named;
  if (named < 0) return std::nullopt;

  TDigestChoice found{TAlgorithm(named), enHex};
  if (const std::optional<QString> encoding = AfterFirst(*text, u'(')) {
    for (TEncoding e : {enBase64url, enBase64, enBase32}) {
      const std::string_view name = EncodingName(e);
      if (StartsWithIgnoringCase(*encoding, QString::fromLatin1(name.data(), qsizetype(name.size())), locale)) {
        found.Encoding = e;
        break;
      }
    }
  }
  return found;
}

}  // namespace velk
