#include <gtest/gtest.h>

#include "ui/file_list_model.h"
#include "ui/icons.h"

namespace velk {
namespace {

// A cell is given a bounded start of its text, so painting a row costs the same whatever
// the length of its names; texts that fit are given whole.
TEST(FileListModel, LongTextsAreCutBeforeTheViewLaysThemOut) {
  TFileList rows(3);
  rows[0].Path = u"/x/"_qs + QString(10 << 20, u'n');
  rows[1].Path = QString(kShownCharacters - 1, u'a') + QString::fromUcs4(U"\U0001F600") + u"tail"_qs;
  rows[2].Path = QString(kShownCharacters, u's');
  for (TFileEntry& row : rows) row.FindName();
  const TListLook look;
  TFileListModel model(rows, look);
  model.SetItemCount(3);

  const QString name = model.data(model.index(0, lcName), Qt::DisplayRole).toString();
  EXPECT_EQ(name, QString(kShownCharacters, u'n') + QChar(0x2026));
  const QString path = model.data(model.index(0, lcPath), Qt::DisplayRole).toString();
  EXPECT_EQ(path.size(), kShownCharacters + 1);
  EXPECT_TRUE(path.startsWith(u"/x/nnn"_qs));
  EXPECT_EQ(model.data(model.index(0, lcName), Qt::ToolTipRole).toString(), path);
  // A character made of two units is not cut in half.
  EXPECT_EQ(model.data(model.index(1, lcName), Qt::DisplayRole).toString(),
            QString(kShownCharacters - 1, u'a') + QChar(0x2026));
  EXPECT_EQ(model.data(model.index(2, lcName), Qt::DisplayRole).toString(), rows[2].Name());
}

// A file the list does not name shows its digest, its own icon and what it is in words.
TEST(FileListModel, ANewRowSaysItIsNotInTheListBesideItsOwnIcon) {
  TFileList rows(1);
  rows[0].Path = u"/photos/new.jpg"_qs;
  rows[0].FindName();
  rows[0].State = fsNew;
  rows[0].Digest = u"ab12"_qs;
  TListLook look;
  for (size_t i = 0; i < kStateCount; ++i) look.StateIcons[i] = StateIcon(int(i));
  TFileListModel model(rows, look);
  model.SetItemCount(1);
  EXPECT_EQ(model.data(model.index(0, lcName), TFileListModel::StateTextRole).toString(), u"New: not in the list");
  EXPECT_EQ(model.data(model.index(0, lcDigest), Qt::DisplayRole).toString(), u"ab12");
  const QImage shown = model.data(model.index(0, lcName), Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
  EXPECT_FALSE(shown.isNull());
  EXPECT_EQ(shown, StateIcon(fsNew).pixmap(16).toImage());
  for (const TFileState other : {fsNone, fsVerified, fsFailed, fsError})
    EXPECT_NE(shown, StateIcon(other).pixmap(16).toImage()) << other;
  EXPECT_NE(StateColor(fsNew), StateColor(fsVerified));
}

// A missing file that moved says where to in place of the system's message, and the new row
// where it came from; its digest stays.
TEST(FileListModel, AMovedRowSaysWhereItWent) {
  TFileList rows(2);
  rows[0] = TFileEntry(u"old.jpg"_qs, u"ab12"_qs);
  rows[0].State = fsError;
  rows[0].Digest = u"No such file or directory"_qs;
  rows[1] = TFileEntry(u"/photos/album/old.jpg"_qs);
  rows[1].State = fsNew;
  rows[1].Digest = u"ab12"_qs;
  for (TFileEntry& row : rows) row.FindName();
  TListLook look;
  look.Moves.insert(rows[0].Path, {u"album/old.jpg"_qs, true});
  look.Moves.insert(rows[1].Path, {rows[0].Path, false});
  TFileListModel model(rows, look);
  model.SetItemCount(2);
  const auto text = [&](int row, int column, int role) { return model.data(model.index(row, column), role).toString(); };
  EXPECT_EQ(text(0, lcDigest, Qt::DisplayRole), u"Moved to album/old.jpg");
  EXPECT_EQ(text(0, lcName, TFileListModel::StateTextRole), u"Moved to album/old.jpg");
  EXPECT_EQ(text(1, lcDigest, Qt::DisplayRole), u"ab12");
  EXPECT_EQ(text(1, lcName, TFileListModel::StateTextRole), u"Moved from old.jpg");
}

}  // namespace
}  // namespace velk
