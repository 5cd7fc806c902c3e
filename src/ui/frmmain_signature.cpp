// The signature of a loaded list: checked on a thread of its own while the list's files are
// hashed, said in the verdict panel, and, when bad, no row of the list verified.
#include "lists/unchecked_rows.h"
#include "ui/frmmain.h"
#include "ui/icons.h"

namespace velk {

void TfrmMain::StartSignatureCheck(const QString& path, bool ownSignature, const TListDigest& digest) {
  SignatureCheck.Start(path, ownSignature, digest, KeyringsOf,
                       [this](const TSignatureVerdict& verdict) { Guard([&] { SignatureChecked(verdict); }); });
}

void TfrmMain::SignatureChecked(const TSignatureVerdict& verdict) {
  ListSignature = verdict;
  UpdateVerdictPanel();
  // No file of a list whose signature is bad is read further: its rows will say why.
  if (verdict.State == ssBad) WorkerRun.Stop();
  // The run's last worker ended while the verdict was awaited: the run ends now.
  if (WorkerRun.WorkersRunning() == 0) WorkerTerminated();
}

void TfrmMain::ForgetSignatureCheck() {
  const bool awaited = SignatureCheck.Pending();
  SignatureCheck.Forget();
  if (awaited && WorkerRun.WorkersRunning() == 0) WorkerTerminated();
}

void TfrmMain::MarkRowsOfBadList() {
  if (ListSignature && ListSignature->State == ssBad) MarkRowsNotChecked(FileList, SignatureWords.BadRow);
}

const TSignatureVerdict* TfrmMain::ShownSignature() const {
  return ListSignature && ShowsSignatureVerdict(*ListSignature, CheckedListPath) ? &*ListSignature : nullptr;
}

QString TfrmMain::SignatureHtml() const {
  const TSignatureVerdict* const shown = ShownSignature();
  if (!shown) return {};
  const QString text = SignatureLine(*shown, SignatureWords).toHtmlEscaped();
  const int state = shown->State == ssGood ? fsVerified : shown->State == ssBad ? fsFailed : fsNone;
  if (state == fsNone) return text;
  return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(StateColor(state).name(), text);
}

}  // namespace velk
