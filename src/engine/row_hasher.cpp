#include "engine/row_hasher.h"

#include "core/algorithm_catalogue.h"
#include "core/encode_digest.h"
#include "core/foreign_target.h"
#include "core/text_compare.h"
#include "engine/algorithm_dispatch.h"
#include "platform/current_folder.h"
#include "platform/error_text.h"
#include "platform/readable_file.h"

namespace velk {
namespace {

void SetError(TFileEntry& row, int code) {
  row.State = fsError;
  row.Digest = ErrorText(code);
}

}  // namespace

QString InvalidTargetText() { return QStringLiteral("The expected digest is not valid"); }

void PrepareRow(TFileEntry& row, TFileTypeNames& typeNames) {
  row.FindName();
  row.Size = -1;
  row.Modified = 0;
  row.State = fsNone;
  row.DupGroup = -1;
  row.FileType = typeNames.ForName(row.Name());
}

namespace {

// A target a check can judge a file by: empty, or a digest written in the encoding the row's
// digest is written in. A digest damaged on the way (a 0 read as O) verifies nothing, and
// fails nothing either: no file can be told changed by it.
bool TargetIsDigest(const TDigestCell& target, const TDigestChoice& choice) {
  if (const std::optional<TRowDigest> own = RowDigestOfCell(target))
    return IsDigestText(TargetDigest(target.Text()), own->Encoding);
  return choice.Measure() || target.IsDigestIn(choice.Encoding);
}

}  // namespace

bool HashRow(TFileEntry& row, const TWorkerParams& params, TWorkArea& area, const QLocale& locale,
             const std::atomic<bool>* stop) {
  if (!TargetIsDigest(row.Target, params.Choice)) {
    row.State = fsError;
    row.Digest = InvalidTargetText();
    return true;
  }
  const QString path = AbsolutePath(row.Path, params.Folder);
  TReadableFile file;
  if (const int error = file.Open(path)) {
    SetError(row, error);
    TFileAttributes attributes;
    if (ReadPathAttributes(path, attributes)) {
      row.Size = attributes.Size;
      row.Modified = attributes.Modified;
    }
    return true;
  }
  return HashOpenedRow(row, file, params, area, locale, stop);
}

namespace {

// Only the measures write numbers; the locale builds its separator text anew at every call.
QChar DecimalSeparator(const TDigestChoice& choice, const QLocale& locale) {
  if (!choice.Measure()) return u'.';
  const QString separator = locale.decimalPoint();
  return separator.isEmpty() ? QChar(u'.') : separator.front();
}

// The verdict for a finished row of its own algorithm: its digest against the target's,
// letter case aside in Hex.
void ApplyOwnVerdict(TFileEntry& row, const TRowDigest& own, const TWorkerParams& params) {
  if (params.Choice.Lowercase && own.Encoding == enHex) row.Digest.SetLetterCase(false);
  const QString target = row.Target.Text();
  const Qt::CaseSensitivity sensitivity = own.Encoding == enHex ? Qt::CaseInsensitive : Qt::CaseSensitive;
  row.State = row.Digest.Text().compare(TargetDigest(target), sensitivity) == 0 ? fsVerified : fsFailed;
}

}  // namespace

bool HashOpenedRow(TFileEntry& row, TReadableFile& file, const TWorkerParams& params, TWorkArea& area,
                   const QLocale& locale, const std::atomic<bool>* stop) {
  const std::optional<TRowDigest> own = RowDigestOfCell(row.Target);
  THashOutcome outcome = own ? HashOpenFile(*own, file, area, stop)
                             : HashOpenFile(params.Choice, DecimalSeparator(params.Choice, locale), file, area, stop);
  if (outcome.Abandoned) return false;
  if (!outcome.Valid) {
    row.State = fsError;
    row.Digest = QStringLiteral("Internal error");
    row.Size = outcome.Position;
  } else if (outcome.ReadStatus < 0 || outcome.Position < 0) {
    // Whatever was absorbed before the failure is discarded.
    SetError(row, int(outcome.ReadStatus < 0 ? -outcome.ReadStatus : -outcome.Position));
    row.Size = -1;
    return true;
  } else if (file.ChangedSinceOpen()) {
    // The digest would be that of no version of the file.
    SetError(row, veFileChanged);
    row.Size = -1;
    return true;
  } else {
    row.Digest = std::move(outcome.Result);
    row.Size = outcome.Position;
  }

  TFileAttributes attributes;
  if (file.Attributes(attributes)) row.Modified = attributes.Modified;
  file.Close();
  if (row.State == fsError) return true;
  if (own)
    ApplyOwnVerdict(row, *own, params);
  else
    ApplyVerdict(row, params, locale);
  return true;
}

void ApplyVerdict(TFileEntry& row, const TWorkerParams& params, const QLocale& locale) {
  const bool caseApplies = params.Choice.CaseApplies();
  if (params.Choice.LowersDigest()) row.Digest.SetLetterCase(false);
  if (!row.Target.IsEmpty()) {
    row.State = SameDigestText(row.Digest, row.Target, caseApplies) ? fsVerified : fsFailed;
    return;
  }
  const QString digest = row.Digest.Text();
  const bool named = caseApplies ? ContainsUpperCase(row.Name(), digest, locale) : row.Name().contains(digest);
  if (named) row.State = fsVerified;
}

}  // namespace velk
