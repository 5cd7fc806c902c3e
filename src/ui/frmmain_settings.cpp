// The settings file: read once when the window is first shown, written whole when it closes.
#include <QHeaderView>
#include <QMenuBar>
#include <QScopedValueRollback>

#include "core/algorithm_catalogue.h"
#include "core/font_zoom.h"
#include "core/settings_fields.h"
#include "platform/file_replacing.h"
#include "platform/read_to_end.h"
#include "ui/frmmain.h"
#include "ui/list_font.h"

namespace velk {
namespace {

// The first 216 bytes of the file; empty when it cannot be read.
QByteArray ReadSettingsFile(const QString& path) {
  TReadableFile file;
  if (file.Open(path) != 0) return {};
  QByteArray bytes;
  ReadFirst(file, bytes, kSettingsRecordSize);  // a short record is refused as damaged
  return bytes;
}

int32_t FontStyleBits(const QFont& font) {
  return (font.bold() ? fsbBold : 0) | (font.italic() ? fsbItalic : 0) | (font.underline() ? fsbUnderline : 0) |
         (font.strikeOut() ? fsbStrikeOut : 0);
}

}  // namespace

void TfrmMain::LoadSettings() {
  const std::optional<TSettingsRecord> record = DecodeSettings(ReadSettingsFile(ConfigPath));
  if (record) ApplySettings(*record);
}

void TfrmMain::SaveSettings() { ReplaceRegularFile(ConfigPath, EncodeSettings(CollectSettings())); }

TSettingsRecord TfrmMain::CollectSettings() const {
  TSettingsRecord record;
  const QFont font = ListView->font();
  record.FontName = FontNameUnits(font.family());
  const QHeaderView* header = ListView->header();
  for (int position = 0; position < kColumnCount; ++position) {
    const int id = header->logicalIndex(position);
    const int width = UserColumnWidths.test(size_t(id)) ? header->sectionSize(id) : kFirstColumnWidths[id];
    record.ColumnSlots[size_t(position)] = ColumnSlot(id, width);
  }
  if (!isMaximized()) {
    record.ClientWidth = geometry().width();
    record.ClientHeight = geometry().height() - menuBar()->height();
    record.Left = frameGeometry().left();
    record.Top = frameGeometry().top();
  }
  record.AlgorithmAndEncoding = int32_t(Choice.Encoding) << 16 | int32_t(Choice.Algorithm);
  record.FontSizeAndStyle = ListFontPoints() << 8 | FontStyleBits(font);
  for (const TCommandRow& row : Commands())
    if (row.Option && (this->*row.Member)->isChecked() != row.OptionWhenOff) record.OptionFlags |= row.Option;
  record.FontColor = FontColor;
  record.ListColor = ListColor;
  record.BandColor = BandColor;
  record.DuplicateColor = DuplicateColor;
  record.MatchColor = MatchColor;
  record.LanguageCode = miRussian->isChecked() ? 1 : miVelkLng->isChecked() ? -1 : 0;
  return record;
}

void TfrmMain::ApplySettings(const TSettingsRecord& record) {
  // A record with the right checksum can still hold what no window of ours wrote: one whose
  // columns are not ours is taken as damaged, as one with a wrong checksum is.
  const std::optional<TSettingsFields> fields = CheckSettingsFields(record, menuBar()->sizeHint().height());
  if (!fields) return;
  QHeaderView* header = ListView->header();
  const QScopedValueRollback sizing(SizingColumns, true);  // the stored width decides whose it is
  for (int position = 0; position < kColumnCount; ++position) {
    const TSettingsColumn& column = fields->Columns[size_t(position)];
    if (column.Width) {
      header->resizeSection(column.Tag, *column.Width);
      if (*column.Width != kFirstColumnWidths[column.Tag]) UserColumnWidths.set(size_t(column.Tag));
    }
    header->moveSection(ColumnIndexById(column.Tag), position);
  }

  // A value out of its range keeps its default, field by field.
  if (fields->Maximized) {
    setWindowState(windowState() | Qt::WindowMaximized);
  } else {
    // Also a frame off every screen (its monitor is gone): FormShow moves it onto the nearest.
    resize(fields->Frame.size());
    move(fields->Frame.topLeft());
  }

  if (fields->Algorithm) cbAlgorithm->setCurrentIndex(*fields->Algorithm);
  if (fields->Encoding) cbEncoding->setCurrentIndex(*fields->Encoding);
  cbAlgorithmSelect();

  QFont font = ListView->font();
  const QString face = FontNameText(record.FontName);
  if (!face.isEmpty()) font.setFamily(face);
  if (fields->FontPoints) font.setPointSize(*fields->FontPoints);
  font.setBold(fields->FontStyle & fsbBold);
  font.setItalic(fields->FontStyle & fsbItalic);
  font.setUnderline(fields->FontStyle & fsbUnderline);
  font.setStrikeOut(fields->FontStyle & fsbStrikeOut);
  SetListFont(InstalledListFont(font));

  for (const TCommandRow& row : Commands())
    if (row.Option) (this->*row.Member)->setChecked(bool(record.OptionFlags & row.Option) != row.OptionWhenOff);
  ApplyViewOptions();

  FontColor = record.FontColor;
  ListColor = record.ListColor;
  BandColor = record.BandColor;
  DuplicateColor = record.DuplicateColor;
  MatchColor = record.MatchColor;
  ApplyColors();

  if (record.LanguageCode == -1) miVelkLngClick();
  if (record.LanguageCode == 1) miRussianClick();
}

}  // namespace velk
