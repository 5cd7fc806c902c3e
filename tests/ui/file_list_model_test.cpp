#include <gtest/gtest.h>

#include "ui/file_list_model.h"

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

}  // namespace
}  // namespace velk
