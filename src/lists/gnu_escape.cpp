/*
 * Escapes and unescapes names for GNU-style list lines. GnuEscaped turns "\", LF and, unless told
 * to keep them, CR into two-character sequences; GnuUnescaped reverses them and refuses any other
 * sequence.
 */
#include "lists/gnu_escape.h"

namespace velk {

bool NeedsGnuEscape(QStringView name) { return name.contains(u'\n') || name.contains(u'\r'); }

QString GnuEscaped(QStringView name, TCarriageReturns returns) {
  QString out;
  out.reserve(name.size() + 8);
  for (const QChar c : name) {
    switch (c.unicode()) {
      case u'\\': out += QStringLiteral("\\\\"); break;
      case u'\n': out += QStringLiteral("\\n"); break;
      // With AsIs the CR is copied unchanged, so such a name still spans one line only if the
      // reader keeps lone CRs.
      case u'\r': out += returns == TCarriageReturns::Escaped ? QStringLiteral("\\r") : QStringLiteral("\r"); break;
      default: out += c;
    }
  }
  return out;
}

std::optional<QString> GnuUnescaped(QStringView escaped) {
  QString out;
  out.reserve(escaped.size());
  for (qsizetype i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != u'\\') {
      out += escaped[i];
      continue;
    }
    // A "\" as the last character has nothing to escape, so the whole name is refused rather than
    // cut short.
    if (++i == escaped.size()) return std::nullopt;
    switch (escaped[i].unicode()) {
      case u'\\': out += u'\\'; break;
      case u'n': out += u'\n'; break;
      case u'r': out += u'\r'; break;
      // Any other escape, "\t" for instance, refuses the name.
      default: return std::nullopt;
    }
  }
  return out;
}

}  // namespace velk
