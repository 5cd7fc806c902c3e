// libFuzzer target for the checksum list reader: arbitrary bytes go through header sniffing,
// decoding, line splitting and line parsing, and what each stage promises is checked.
#include <QLocale>
#include <cstdint>
#include <cstdlib>

#include "core/algorithm_catalogue.h"
#include "lists/checksum_list_reader.h"
#include "lists/gnu_escape.h"
#include "lists/list_decision.h"
#include "lists/list_line.h"
#include "platform/native_path.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsTrimmed(QStringView s) { return !s.isEmpty() && s.front().unicode() > 32 && s.back().unicode() > 32; }

void CheckHeader(QByteArrayView bytes) {
  static const QLocale locale = QLocale::system();
  if (const auto header = velk::SniffListHeader(bytes, locale)) {
    Require(velk::IsValidAlgorithm(header->Algorithm));
    Require(header->Encoding >= 0 && header->Encoding < velk::kEncodingCount);
    // Only the first 32 bytes may decide.
    Require(velk::SniffListHeader(bytes.first(std::min<qsizetype>(bytes.size(), 32)), locale) == header);
  }
}

// A name is trimmed unless trimming would leave nothing of it; in the one-blank form only its
// end is, since a blank that starts it is its own.
bool IsTrimmedName(QStringView name, QStringView exact, velk::TNameForm form) {
  if (name == exact) return true;
  if (form == velk::nfOneBlank && !name.isEmpty() && name.back().unicode() > 32) return exact.startsWith(name);
  return IsTrimmed(name);
}

void CheckLine(QStringView line, velk::TNameForm form) {
  const velk::TListLine parsed = velk::ParseListLine(line, form);
  if (parsed.Verdict != velk::lvRow) return;
  Require(IsTrimmed(parsed.Digest) && IsTrimmedName(parsed.Name, parsed.ExactName, form));
  Require(!parsed.Digest.contains(u' ') && !parsed.Digest.contains(u':'));
  Require(line.front() != u'#' && line.front() != u';');
  // The trimmed name lies inside the exact one, and an escaped line's names unescape.
  Require(parsed.Name.data() >= parsed.ExactName.data() &&
          parsed.Name.data() + parsed.Name.size() <= parsed.ExactName.data() + parsed.ExactName.size());
  if (parsed.Escaped) Require(velk::GnuUnescaped(parsed.ExactName) && velk::GnuUnescaped(parsed.Name));
  if (!parsed.Tag.isEmpty()) Require(velk::AlgorithmForListTag(parsed.Tag) >= 0);
}

void CheckText(QByteArrayView bytes) {
  const QString text = velk::DecodeListText(bytes);
  const bool marked = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
  if (!marked) Require(velk::NativeFromPath(text) == bytes);  // no byte is lost or changed

  qsizetype covered = 0;
  for (QStringView line : velk::SplitListLines(text)) {
    // A lone CR stays only in a GNU line's name, as b3sum writes it.
    Require(!line.contains(u'\n') && (!line.contains(u'\r') || velk::StartsGnuTextLine(line)));
    covered += line.size();
    for (const velk::TNameForm form : {velk::nfUndecided, velk::nfOneBlank}) CheckLine(line, form);
  }
  Require(covered <= text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(data, qsizetype(size));
  CheckHeader(bytes);
  CheckText(bytes);
  // Names with "\" are looked up relative to a folder that does not exist.
  const velk::TFileList rows = velk::RowsFromList(bytes, QStringLiteral("/nonexistent-velk-fuzz"));
  for (const velk::TFileEntry& row : rows) Require(!row.Path.isEmpty() && !row.Target.IsEmpty());
  return 0;
}
