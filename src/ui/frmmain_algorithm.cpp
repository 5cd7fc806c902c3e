// The algorithm and encoding boxes, the flags they set, and finding columns by their ID.
#include <QHeaderView>

#include "core/algorithm_catalogue.h"
#include "ui/frmmain.h"

namespace velk {

QString TfrmMain::DigestCaption() const { return velk::DigestCaption(AppliedAlgorithm, AppliedEncoding); }

void TfrmMain::cbAlgorithmSelect() {
  const int algorithm = cbAlgorithm->currentIndex();
  const int encoding = cbEncoding->currentIndex();
  if (algorithm == AppliedAlgorithm && encoding == AppliedEncoding) return;

  CaseApplies = velk::CaseApplies(algorithm, encoding);
  LookupApplies = velk::LookupApplies(algorithm, encoding);
  DuplicatesApply = velk::DuplicatesApply(algorithm);

  SaveListType = ListFileType(algorithm, encoding);
  SaveProposal.SelectionChanged();

  AppliedAlgorithm = algorithm;
  AppliedEncoding = encoding;
  Model->SetCaption(lcDigest, velk::DigestCaption(algorithm, encoding));
  miCopy->setText(CopyText + u' ' + velk::DigestCaption(algorithm, encoding));
  Look.Shades.CaseApplies = CaseApplies;
  UpdateCommandStates();

  // Expected values belong to the algorithm and encoding they were loaded for.
  for (TFileEntry& row : FileList) row.Target.clear();
  if (!FileList.empty()) {
    PrepareRun();
    SettledRows = 0;
    StartRun();
  }
}

int TfrmMain::ColumnIndexById(int id) const {
  if (!IsColumn(id))
    throw TVelkError(QStringLiteral("Internal error: Unknown column ID (%1).").arg(id));
  return ListView->header()->visualIndex(id);
}

}  // namespace velk
