// velk-cli --csv writes the table a program reads where it goes to standard output, and the
// one a spreadsheet opens where it goes to a file, unless told which.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include "cli_process.h"
#include "support/temp_files.h"

namespace velk {
namespace {

using test::RunVelkCli;
using test::TCliResult;

QByteArray Sha256Upper(const QByteArray& data) {
  return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().toUpper();
}

// The header and, per row, Name|digest|Size|Path as Python's csv.DictReader reads `table`;
// none when Python is not installed.
std::optional<QByteArray> ReadByPython(const QByteArray& table, const QString& folder) {
  const QString script = QStringLiteral(
      "import csv, io, sys\n"
      "rows = csv.DictReader(io.TextIOWrapper(sys.stdin.buffer, encoding='utf-8', newline=''))\n"
      "print('|'.join(rows.fieldnames))\n"
      "for r in rows: print('|'.join((r['Name'], r['SHA-256'], r['Size'], r['Path'])))\n");
  const std::optional<TCliResult> run = test::RunTool(u"/usr/bin/python3"_qs, {u"-c"_qs, script}, folder,
                                                      QProcessEnvironment::systemEnvironment(), table);
  if (!run) return std::nullopt;
  EXPECT_EQ(run->Exit, 0) << run->Err.constData();
  return run->Out;
}

TEST(CsvForms, EachDestinationGetsItsFormUnlessOneIsChosen) {
  test::TTempFolder dir;
  // A name a spreadsheet would take for a formula, and one with a quote and a comma.
  dir.Write(u"f/-dash.txt"_qs, QByteArray("d"));
  dir.Write(u"f/say \"hi\", ok.txt"_qs, QByteArray("q"));
  const QByteArray read = "Name|SHA-256|Size|Type|Modified|Path\n-dash.txt|" + Sha256Upper("d") +
                          "|1|f/-dash.txt\nsay \"hi\", ok.txt|" + Sha256Upper("q") + "|1|f/say \"hi\", ok.txt\n";
  struct TCase {
    QStringList Args;
    bool ToFile;
    bool Spreadsheet;
  };
  const TCase cases[] = {
      {{u"--csv"_qs}, false, false},
      {{u"--csv"_qs, u"-o"_qs, u"t.csv"_qs}, true, true},
      {{u"--csv=excel"_qs}, false, true},
      {{u"--csv=plain"_qs, u"-o"_qs, u"t.csv"_qs}, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Args.join(u' ').toStdString());
    const TCliResult r = RunVelkCli(c.Args + QStringList{u"f"_qs}, dir.PathOf({}));
    ASSERT_EQ(r.Exit, 0) << r.Err.constData();
    QByteArray table = r.Out;
    if (c.ToFile) {
      EXPECT_EQ(r.Out, "");
      QFile file(dir.PathOf(u"t.csv"_qs));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      table = file.readAll();
    }
    if (c.Spreadsheet) {
      EXPECT_TRUE(table.startsWith("\xEF\xBB\xBFsep=,\r\n\"Name\",")) << table.constData();
      EXPECT_TRUE(table.contains("\"'-dash.txt\"")) << table.constData();
      continue;
    }
    const std::optional<QByteArray> python = ReadByPython(table, dir.PathOf({}));
    if (!python) GTEST_SKIP() << "python3 is not installed";
    EXPECT_EQ(*python, read);
  }
}

TEST(CsvForms, AnUnknownFormIsRefused) {
  const TCliResult r = RunVelkCli({u"--csv=ods"_qs, u"f"_qs});
  EXPECT_EQ(r.Exit, 2);
  EXPECT_TRUE(r.Err.startsWith("velk-cli: unknown CSV form 'ods' (excel or plain)\n")) << r.Err.constData();
}

}  // namespace
}  // namespace velk
