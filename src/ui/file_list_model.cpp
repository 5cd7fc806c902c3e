#include "ui/file_list_model.h"

#include "core/foreign_target.h"

namespace velk {
namespace {

// Laying out a text costs time in its whole length, however little of it a cell shows: one
// name of 10 MB held the window for seconds at every paint. No cell shows more than a bounded
// start, so the rest is cut off before the view sees it, and it elides as it always did.
QString Bounded(const QString& text) {
  if (text.size() <= kShownCharacters) return text;
  const qsizetype cut = text[kShownCharacters - 1].isHighSurrogate() ? kShownCharacters - 1 : kShownCharacters;
  return text.first(cut) + QChar(0x2026);
}

// What a screen reader reads for the first cell: the name, then the verdict when there is one.
QString AccessibleName(const TFileEntry& row, const QString& state) {
  const QString name = Bounded(row.Name().toString());
  return state.isEmpty() ? name : name + QStringLiteral(", ") + state;
}

}  // namespace

TFileListModel::TFileListModel(const TFileList& rows, const TListLook& look, QObject* parent)
    : QAbstractTableModel(parent),
      Rows(rows),
      Look(look),
      Captions{QStringLiteral("Name"), QStringLiteral("SHA-256"), QStringLiteral("Target"), QStringLiteral("Size"),
               QStringLiteral("Type"), QStringLiteral("Modified"), QStringLiteral("Path")} {}

int TFileListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count; }

int TFileListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

void TFileListModel::SetItemCount(int count) {
  beginResetModel();
  Count = count;
  endResetModel();
}

void TFileListModel::BeginReorder() { emit layoutAboutToBeChanged(); }

void TFileListModel::EndReorder() { emit layoutChanged(); }

void TFileListModel::BeginRowsChange() {
  beginResetModel();
  Count = 0;
}

void TFileListModel::EndRowsChange(int count) {
  Count = count;
  endResetModel();
}

void TFileListModel::SetCaption(int id, const QString& caption) {
  Captions[size_t(id)] = caption;
  emit headerDataChanged(Qt::Horizontal, id, id);
}

QString TFileListModel::SizeText(const TFileEntry& row) const {
  if (row.Size < 0) return {};
  return Look.ExactSizes ? WholeNumberText(row.Size, Locale) : ShortByteSizeText(row.Size, Locale, Look.SizeUnits);
}

QString TFileListModel::ModifiedText(const TFileEntry& row) const {
  return row.Size < 0 ? QString() : LocaleText.Modified(row.Modified);
}

QString TFileListModel::CellText(const TFileEntry& row, int column) const {
  switch (column) {
    case lcName: return row.Name().toString();
    case lcDigest: {
      // A missing file that moved says where to, in place of the system's message.
      const auto move = Look.Moves.constFind(row.Path);
      return move != Look.Moves.cend() && move->Missing ? Look.MovedTo.arg(move->Other) : row.Digest.Text();
    }
    case lcTarget: return row.Target.HoldsBytes() ? row.Target.Text() : TargetDigest(row.Target.Text()).toString();
    case lcSize: return SizeText(row);
    case lcType: return row.FileType;
    case lcModified: return ModifiedText(row);
    case lcPath: return row.Path;
    default: return {};
  }
}

QString TFileListModel::StateText(const TFileEntry& row) const {
  if (const auto move = Look.Moves.constFind(row.Path); move != Look.Moves.cend())
    return (move->Missing ? Look.MovedTo : Look.MovedFrom).arg(move->Other);
  const QString& state = Look.StateTexts[StateIndex(row.State)];
  if (state.isEmpty() || row.State == fsError || row.State == fsNew) return state;
  const std::optional<TRowDigest> own = RowDigestOfCell(row.Target);
  return own ? state + QStringLiteral(": ") + RowDigestCaption(*own) : state;
}

QVariant TFileListModel::Background(int row) const {
  switch (LineShadeOf(Rows, size_t(row), Look.Shades)) {
    case lnBand: return Look.BandColor;
    case lnMatch: return Look.MatchColor;
    case lnDuplicate: return Look.DuplicateColor;
    case lnOwn: break;
  }
  return {};
}

QVariant TFileListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count) return {};
  const TFileEntry& row = Rows[size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole: return Bounded(CellText(row, index.column()));
    // The whole text of a cell the view cuts off; the first cell's is the whole path.
    case Qt::ToolTipRole: return Bounded(index.column() == lcName ? row.Path : CellText(row, index.column()));
    case StateTextRole: return index.column() == lcName ? StateText(row) : QVariant();
    case Qt::AccessibleTextRole: return index.column() == lcName ? AccessibleName(row, StateText(row)) : QVariant();
    case Qt::DecorationRole:
      return index.column() == lcName ? Look.StateIcons[StateIndex(row.State)] : QVariant();
    case Qt::BackgroundRole: return Background(index.row());
    case Qt::TextAlignmentRole:
      return index.column() == lcSize ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case IndentRole: return index.column() == lcName && row.DupGroup >= 0 && row.DupGroup != index.row();
    default: return {};
  }
}

QVariant TFileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || !IsColumn(section)) return {};
  if (role == Qt::DisplayRole) return Captions[size_t(section)];
  if (role == Qt::TextAlignmentRole && section == lcSize) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

}  // namespace velk
