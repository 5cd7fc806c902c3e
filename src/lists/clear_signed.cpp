/*
 * Reduces PGP clear-signed lines to their signed text by walking four states: outside a block,
 * armour headers, signed text and signature. Each armour line becomes an empty view, so the result
 * has exactly as many entries as the input. Reaching the END line returns to outside, so later
 * blocks are reduced too.
 */
#include "lists/clear_signed.h"

namespace velk {
namespace {

enum TArmourPart { apOutside, apHeaders, apSignedText, apSignature };

// Armour lines may end in blanks a mail program added.
bool IsArmourLine(QStringView line, QLatin1StringView armour) {
  while (!line.isEmpty() && (line.back() == u' ' || line.back() == u'\t')) line.chop(1);
  return line == armour;
}

}  // namespace

QList<QStringView> SignedTextLines(const QList<QStringView>& lines) {
  static constexpr QLatin1StringView kBegin("-----BEGIN PGP SIGNED MESSAGE-----");
  static constexpr QLatin1StringView kSignature("-----BEGIN PGP SIGNATURE-----");
  static constexpr QLatin1StringView kEnd("-----END PGP SIGNATURE-----");
  QList<QStringView> text;
  text.reserve(lines.size());
  TArmourPart part = apOutside;
  for (QStringView line : lines) {
    QStringView kept;
    switch (part) {
      case apOutside:
        if (IsArmourLine(line, kBegin))
          part = apHeaders;
        else
          kept = line;
        break;
      case apHeaders:
        // The header lines themselves are dropped, and the first line that is blank after trimming
        // opens the signed text.
        if (line.trimmed().isEmpty()) part = apSignedText;
        break;
      case apSignedText:
        if (IsArmourLine(line, kSignature))
          part = apSignature;
        else
          kept = line.startsWith(u"- ") ? line.sliced(2) : line;
        break;
      case apSignature:
        if (IsArmourLine(line, kEnd)) part = apOutside;
        break;
    }
    // An empty view is appended for each dropped line, so each output entry sits at its input
    // line's index.
    text.append(kept);
  }
  return text;
}

}  // namespace velk
