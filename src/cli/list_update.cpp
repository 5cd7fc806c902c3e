/*
 * Updates a checksum list in place. The list is loaded and its signature checked, then its bytes
 * are read again and must match the digest they were loaded with; they are split into lines that
 * keep their byte ranges and any row they hold. Rows whose files are missing are marked, and
 * dropped only with --prune. The list's folder is walked for files no row names; those are hashed
 * with a TCliRun, and their lines are written in the form of the first checksum line.
 * UpdatedListBytes keeps every other line's bytes exact, puts the new lines before VELK's footer
 * (recounting it) or at the end, and the result replaces the list, signed where --sign is given.
 */
#include "cli/list_update.h"

#include "cli/check_rows.h"
#include "cli/cli_run.h"
#include "cli/placed_prober.h"
#include "cli/signed_output.h"
#include "cli/unnamed_files.h"
#include "core/locale_text.h"
#include "lists/gnu_escape.h"
#include "lists/list_line.h"
#include "lists/list_load.h"
#include "lists/list_paths.h"
#include "lists/list_signature.h"
#include "lists/list_writer.h"
#include "platform/error_text.h"
#include "platform/native_path.h"
#include "platform/readable_file.h"

namespace velk {
namespace {

// The prefix of VELK's footer line, which is followed by the number of files; FooterLine finds
// that line and UpdatedListBytes reads the digits after the prefix.
constexpr QStringView kFooter = u"; Files: ";

// The form the first checksum line shows.
void TakeFormOf(QStringView text, const TListLine& line, TListForm& form) {
  if (!line.Tag.isEmpty()) {
    form.Kind = TListForm::lkTagged;
    form.Tag = line.Tag.trimmed().toString();
  }
  form.OneBlank = line.Form == nfOneBlank;
  // The line's views point into `text`, so the pointer difference gives the offset just past the
  // digest.
  const qsizetype afterDigest = line.Digest.data() - text.data() + line.Digest.size();
  // A digest at 0..63 gives afterDigest 64, so the character looked at is text[65], the one after
  // a single blank.
  form.Binary = !form.OneBlank && line.Tag.isEmpty() && afterDigest + 1 < text.size() && text[afterDigest + 1] == u'*';
  form.DotSlash = line.Name.startsWith(u"./");
  // A digest made only of digits equals its uppercase form, so it counts as not lowercase.
  form.Lowercase = line.Digest.toString() != line.Digest.toString().toUpper();
}

// VELK's footer: the last line that is one, unless a row follows it.
std::optional<size_t> FooterLine(const QByteArray& bytes, const TReadForUpdate& read) {
  // Walks back from the last line: blank and comment lines after the footer are passed over, but a
  // row after it means the list has no footer.
  for (size_t i = read.Lines.size(); i-- > 0;) {
    const TListedLine& line = read.Lines[i];
    if (line.Row) return std::nullopt;
    if (QString::fromUtf8(bytes.sliced(line.Begin, line.End - line.Begin)).trimmed().startsWith(kFooter)) return i;
  }
  return std::nullopt;
}

// 2 is a refusal to touch a signed list; 1 is any other failure.
constexpr int kExitOk = 0, kExitFailure = 1, kExitRefused = 2;

// Why a signed list is not updated, or empty: a signature it carries itself cannot be kept, and
// a detached one only --sign can make anew, as LIST.asc.
QString SignatureRefusal(const TLoadedList& list, const QString& listPath, const QString& signKey) {
  if (list.OwnSignature)
    return QStringLiteral("the list carries its own signature (clear-signed, or signify's), which new lines would "
                          "break: it is not updated");
  const QString detached = DetachedSignatureOf(listPath);
  if (detached.isEmpty()) return {};
  if (signKey.isEmpty())
    return QStringLiteral("the signature %1 beside the list would no longer match it: give --sign KEYID to sign "
                          "the updated list anew")
        .arg(detached);
  // A detached signature under another name than the one --sign writes would be left beside the
  // list, no longer matching it.
  if (detached != SignatureFileOf(listPath))
    return QStringLiteral("--sign writes %1, and the signature %2 beside the list would no longer match it: "
                          "it is not updated")
        .arg(SignatureFileOf(listPath), detached);
  return {};
}

// The lines of the files the list names that do not exist. A "; FAILED" mark VELK writes before
// a failed row goes with it.
std::vector<bool> MissingLines(const QByteArray& bytes, const TReadForUpdate& read, const QString& listFolder,
                               TUnnamedFiles& unnamed, int64_t& missing) {
  const TNameFolders folders{listFolder, {}, {}, {}};  // names read from the list's folder alone
  std::vector<bool> lines(read.Lines.size(), false);
  for (size_t i = 0; i < read.Lines.size(); ++i) {
    const std::optional<TFileEntry>& row = read.Lines[i].Row;
    if (!row) continue;
    const bool gone = IsMissingFile(*row, folders);
    unnamed.Name(row->Path, gone);
    if (!gone) continue;
    ++missing;
    lines[i] = true;
    // Only a comment line directly before the row can be its "; FAILED" mark, which is then
    // dropped with the row.
    if (i == 0 || read.Lines[i - 1].Row) continue;
    const TListedLine& before = read.Lines[i - 1];
    if (QString::fromUtf8(bytes.sliced(before.Begin, before.End - before.Begin)).trimmed() == u"; FAILED")
      lines[i - 1] = true;
  }
  return lines;
}

// The lines of the new files, hashed as the list's rows are; a file that could not be read is
// said and left out.
QByteArray NewLines(const std::vector<TUnnamedFile>& found, const TDigestChoice& selection, const TListForm& form,
                    const TCliOptions& options, FILE* progress, const TComplain& complain, int64_t& added,
                    bool& anyError) {
  TCliRun run(options.Workers, progress);
  for (const TUnnamedFile& file : found) run.Files().emplace_back(file.Path);
  QByteArray lines;
  size_t done = 0;
  // OnRowDone runs in list order, so `done` indexes `found` in step with the rows appended above.
  run.OnRowDone = [&](const TFileEntry& row) {
    const TUnnamedFile& file = found[done++];
    if (row.State == fsError) {
      // A row in error carries its error text in Digest.
      complain(file.Shown, row.Digest.Text());
      anyError = true;
      return;
    }
    lines += UpdateLine(row, file.Shown, form, selection.Algorithm);
    ++added;
  };
  run.Hash({selection, QString()});
  // A run with no thread computes none of the files, which counts as an error even where no row
  // reported one.
  anyError |= run.NoThread();
  return lines;
}

}  // namespace

TReadForUpdate ReadForUpdate(const QByteArray& bytes, const QString& listFolder, const TDigestAlphabet& alphabet) {
  TReadForUpdate read;
  const TListCoding coding = ListCodingOf(bytes);
  // Lines are cut at single '\n' bytes below, which places them correctly only in UTF-8.
  if (coding.Coding != tcUtf8) {
    read.Error = QStringLiteral("a list in UTF-16 is not updated: convert it to UTF-8 first");
    return read;
  }
  TListLineReader reader(listFolder, alphabet);
  TListLines rows;
  bool formSeen = false;
  for (qsizetype begin = 0; begin < bytes.size();) {
    const qsizetype lf = bytes.indexOf('\n', begin);
    // Each line spans begin..end including its '\n', and the last may lack one: "a\nb" gives [0,2)
    // and [2,3).
    const qsizetype end = lf < 0 ? bytes.size() : lf + 1;
    QByteArrayView content(bytes.constData() + begin, end - begin);
    // The byte-order mark is skipped for reading but stays inside the first line's range, so it is
    // written back.
    if (begin == 0) content = content.sliced(coding.MarkBytes);
    if (content.endsWith('\n')) content.chop(1);
    const bool crlf = content.endsWith('\r');
    if (crlf) content.chop(1);
    const QString text = DecodeListPart(content, tcUtf8);
    // A line that adds a row is a checksum line; the row moves into the line and is taken off
    // `rows`.
    const size_t before = rows.Rows.size();
    reader.Read(text, rows);
    TListedLine line{begin, end, std::nullopt};
    if (rows.Rows.size() > before) {
      line.Row = std::move(rows.Rows.back());
      rows.Rows.pop_back();
      // The first checksum line sets the line end and form that every added line copies.
      if (!formSeen) {
        formSeen = true;
        read.Form.LineEnd = crlf ? "\r\n" : "\n";
        TakeFormOf(text, ParseListLine(text), read.Form);
      }
    }
    read.Lines.push_back(std::move(line));
    begin = end;
  }
  return read;
}

QByteArray UpdateLine(const TFileEntry& row, const QString& name, const TListForm& form, TAlgorithm algorithm) {
  const QString named = form.DotSlash ? QStringLiteral("./") + name : name;
  if (form.Kind == TListForm::lkVelk) {
    // VELK's form ends each line with CRLF, whatever the list's first line used.
    return NativeFromPath(ChecksumLine(row, named)) + "\r\n";
  }
  QByteArray line;
  if (form.Kind == TListForm::lkTagged) {
    const bool escape = NeedsGnuEscape(named);
    line = NativeFromPath(TaggedLine(form.Tag, escape ? GnuEscaped(named) : named, escape, row.Digest.Text()));
  } else {
    // The last byte GnuListLine gives is chopped; form.LineEnd is appended in its place.
    line = GnuListLine(row, named, algorithm);
    line.chop(1);
    // The tools' form is "digest  name"; the list's own mode character, or its one blank, takes
    // the place of the two blanks after the digest.
    const qsizetype blanks = (line.startsWith('\\') ? 1 : 0) + row.Digest.Text().size();
    // A 64-character digest after a leading backslash puts `blanks` at 65, so bytes 65 and 66
    // become " " or " *".
    if (form.OneBlank) line.replace(blanks, 2, " ");
    else if (form.Binary) line.replace(blanks, 2, " *");
  }
  return line + form.LineEnd;
}

QByteArray UpdatedListBytes(const QByteArray& bytes, const TReadForUpdate& read, const std::vector<bool>& dropped,
                            const QByteArray& added, int64_t addedRows) {
  // Only VELK's form has a footer to keep in step; in the other forms, added lines go at the end.
  const std::optional<size_t> footer =
      read.Form.Kind == TListForm::lkVelk ? FooterLine(bytes, read) : std::nullopt;
  int64_t droppedRows = 0;
  // Only dropped rows lower the count; a dropped "; FAILED" comment is no row.
  for (size_t i = 0; i < read.Lines.size(); ++i) droppedRows += dropped[i] && read.Lines[i].Row ? 1 : 0;
  QByteArray updated;
  updated.reserve(bytes.size() + added.size());
  for (size_t i = 0; i < read.Lines.size(); ++i) {
    const TListedLine& line = read.Lines[i];
    if (dropped[i]) continue;
    if (footer && i == *footer) {
      // A row in error is written as a comment and counted: the footer's own count is the base.
      const QString text = QString::fromUtf8(bytes.sliced(line.Begin, line.End - line.Begin)).trimmed();
      // Only the digits after the prefix count, so separators are ignored: "; Files: 1,204" with 3
      // added and 1 dropped gives 1206.
      QString digits;
      for (const QChar c : QStringView(text).sliced(kFooter.size()))
        if (c.isDigit()) digits += c;
      const int64_t written = digits.toLongLong() + addedRows - droppedRows;
      // New lines go just before the footer, which stays the last line.
      updated += added;
      updated += (kFooter.toString() + TLocaleText().WholeNumber(written)).toUtf8() + "\r\n";
      continue;
    }
    updated += bytes.sliced(line.Begin, line.End - line.Begin);
  }
  if (!footer && !added.isEmpty()) {
    // A last line lacking its line end gets the list's own, so the first added line does not join
    // it.
    if (!updated.isEmpty() && !updated.endsWith('\n')) updated += read.Form.LineEnd;
    updated += added;
  }
  return updated;
}

QString UpdateSummary(int64_t added, int64_t dropped, int64_t missingKept) {
  QStringList parts;
  // The added part shows when non-zero or when nothing was dropped, so the summary is never empty;
  // (0, 2, 0) gives only the dropped part.
  if (added > 0 || dropped == 0)
    parts.append(added == 1 ? QStringLiteral("1 new file added") : QStringLiteral("%1 new files added").arg(added));
  if (dropped > 0)
    parts.append(dropped == 1 ? QStringLiteral("1 missing file's line dropped")
                              : QStringLiteral("%1 missing files' lines dropped").arg(dropped));
  QString text = parts.join(QStringLiteral(", "));
  if (missingKept > 0)
    text += QStringLiteral(", %1 missing %2 kept (--prune drops %3)")
                .arg(missingKept)
                .arg(missingKept == 1 ? QStringLiteral("file's line") : QStringLiteral("files' lines"))
                .arg(missingKept == 1 ? QStringLiteral("it") : QStringLiteral("them"));
  return text;
}

int UpdateList(const TCliOptions& options, const QString& listPath, FILE* progress, const TComplain& complain) {
  const QString listFolder = ListFolderOf(listPath);
  const TPlacedProber prober(TNameFolders{listFolder, {}, {}, {}});
  const TDigestChoice inForce{options.Choice.Algorithm, options.Choice.Encoding};
  const TLoadedList list = LoadList(listPath, true, inForce, prober, options.ChoiceGiven ? isGiven : isSelected);
  if (list.Outcome != loLoaded) {
    complain(listPath, list.Outcome == loNoChecksumLines ? NotAChecksumListText() : list.Error);
    return kExitFailure;
  }
  if (const QString refusal = SignatureRefusal(list, listPath, options.SignKey); !refusal.isEmpty()) {
    complain(listPath, refusal);
    return kExitRefused;
  }
  // The bytes kept are the bytes the list was decided on.
  TReadableFile file;
  QByteArray bytes;
  QString error;
  // A digest other than the one LoadList computed means the list changed in between, and nothing
  // is written.
  if (const int code = file.Open(listPath)) error = ErrorText(code);
  else if (ReadListFrom(file, bytes, error) && ListDigestOf(bytes) != list.Digest) error = ListChangedText();
  TReadForUpdate read = error.isEmpty() ? ReadForUpdate(bytes, list.Folder, DigestAlphabetFor(list.Decision))
                                        : TReadForUpdate{};
  if (!error.isEmpty() || !read.Error.isEmpty()) {
    complain(listPath, error.isEmpty() ? read.Error : error);
    return kExitFailure;
  }
  // A list whose decision came from VELK's header is written in VELK's form, whatever its first
  // line looked like.
  if (list.Decision.Source == lsHeader) read.Form.Kind = TListForm::lkVelk;

  // The walk covers only the list's folder, shown relative to it, and leaves out the files
  // ListCompanions names.
  TUnnamedFiles unnamed(TAuditPlaces{list.Folder, {list.Folder}, {QString()}, ListCompanions(listPath)});
  int64_t missing = 0;
  std::vector<bool> dropped = MissingLines(bytes, read, list.Folder, unnamed, missing);
  // Missing rows are counted either way; without --prune none is dropped.
  if (!options.Prune) dropped.assign(dropped.size(), false);
  bool anyError = false;
  std::vector<std::pair<QString, int>> walkErrors;
  const std::vector<TUnnamedFile> found = unnamed.Walk(walkErrors);
  for (const auto& [path, code] : walkErrors) complain(path, ErrorText(code));
  anyError |= !walkErrors.empty();

  TDigestChoice selection = list.Decision.Selection;
  // New digests follow the letter case of the first checksum line.
  selection.Lowercase = read.Form.Lowercase;
  int64_t added = 0;
  const QByteArray lines = NewLines(found, selection, read.Form, options, progress, complain, added, anyError);
  const int64_t droppedRows = options.Prune ? missing : 0;
  if (added == 0 && droppedRows == 0) {
    // Not even rewritten: its time of change says when it last changed.
    complain(listPath, QStringLiteral("nothing new: the list is left as it was"));
    return anyError ? kExitFailure : kExitOk;
  }
  TReplacingFile written;
  written.Open(listPath, false, options.Naming);
  written.Write(UpdatedListBytes(bytes, read, dropped, lines, added));
  if (!options.SignKey.isEmpty()) {
    if (const QString why = CommitSignedFile(written, listPath, options.SignKey, false, options.Naming);
        !why.isEmpty()) {
      complain(listPath, why);
      return kExitFailure;
    }
  } else if (const int code = written.Commit()) {
    complain(listPath, ErrorText(code));
    return kExitFailure;
  }
  // The lines kept for missing files are all of them without --prune, and none with it.
  complain(listPath, UpdateSummary(added, droppedRows, missing - droppedRows));
  return anyError ? kExitFailure : kExitOk;
}

}  // namespace velk
