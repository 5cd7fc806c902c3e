// What checking a list's OpenPGP signature adds to loading it, as velk-cli -c loads it: the
// first pass over the list (LoadListInParts) and then SignatureOutcome, for a list unsigned,
// clear-signed and with a detached signature beside it, of 1,000 and 100,000 lines. The
// signature check must add at most 50 ms. The fixed cost of a check (a GnuPG home made, the
// keyrings copied, gpg started) is measured apart, with each set of keyrings.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "cli/check_rows.h"
#include "cli/cli_options.h"
#include "cli/placed_prober.h"
#include "cli/signature_rule.h"
#include "lists/list_load.h"
#include "lists/list_paths.h"
#include "lists/openpgp_signature.h"
#include "support/test_signer.h"

namespace velk::bench {
namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A SHA256SUMS of `lines` files that do not exist: the loading, not the files, is measured.
QByteArray ListOf(int lines) {
  QByteArray list;
  for (int i = 0; i < lines; ++i)
    list += QByteArray::number(uint64_t(i) * 0x9E3779B97F4A7C15ull, 16).rightJustified(64, '0') +
            "  release/file-" + QByteArray::number(i) + ".bin\n";
  return list;
}

// The folders of the lists, and a user's GnuPG home holding the signer's public key, made once.
struct TSignedLists {
  QTemporaryDir Root;
  QTemporaryDir Home;
  bool Ready = false;

  TSignedLists() {
    const test::TTestSigner signer(test::TestKey(QStringLiteral("good-secret.asc")));
    QProcess gpg;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GNUPGHOME"), Home.path());
    gpg.setProcessEnvironment(environment);
    gpg.start(QStringLiteral("gpg"), {QStringLiteral("--batch"), QStringLiteral("--import"),
                                      test::TestKey(QStringLiteral("good-public.asc"))});
    if (!signer.Ready() || !gpg.waitForFinished(60000) || gpg.exitCode() != 0) return;
    // velk-cli's user keyring is $GNUPGHOME's.
    qputenv("GNUPGHOME", QFile::encodeName(Home.path()));
    for (const int lines : {1000, 100000}) {
      const QByteArray list = ListOf(lines);
      const QString n = QString::number(lines);
      if (!QDir(Root.path()).mkpath(QStringLiteral("unsigned-") + n) ||
          !QDir(Root.path()).mkpath(QStringLiteral("clear-") + n) ||
          !QDir(Root.path()).mkpath(QStringLiteral("detached-") + n) ||
          !WriteFile(PathOf(QStringLiteral("unsigned"), lines), list) ||
          !WriteFile(PathOf(QStringLiteral("clear"), lines), signer.ClearSigned(list)) ||
          !WriteFile(PathOf(QStringLiteral("detached"), lines), list) ||
          !WriteFile(PathOf(QStringLiteral("detached"), lines) + QStringLiteral(".sign"), signer.Detached(list)))
        return;
    }
    Ready = true;
  }

  QString PathOf(const QString& form, int lines) const {
    return Root.path() + u'/' + form + u'-' + QString::number(lines) + QStringLiteral("/SHA256SUMS");
  }
};

const TSignedLists& Lists() {
  static const TSignedLists lists;
  return lists;
}

// velk-cli -c LIST up to its first verdict: the first pass, then the signature's outcome.
void LoadChecked(benchmark::State& state, const char* form, bool signedList) {
  const TSignedLists& lists = Lists();
  if (!lists.Ready) {
    state.SkipWithError("gpg could not sign the lists");
    return;
  }
  const QString path = lists.PathOf(QString::fromLatin1(form), int(state.range(0)));
  const TCliOptions options;
  const TNameFolders folders = NameFoldersOf(path, ListFolderOf(path));
  const TPlacedProber prober(folders);
  for (auto _ : state) {
    const TListInParts parts = LoadListInParts(path, {options.Choice.Algorithm, options.Choice.Encoding}, prober,
                                               options.ListPartBytes, false, isSelected, {}, folders.Current);
    const TSignatureOutcome outcome = SignatureOutcome(options, path, false, parts);
    if (parts.List.Outcome != loLoaded || outcome.Rule != srCheck || outcome.Said.isEmpty() != !signedList) {
      state.SkipWithError("the list did not load as expected");
      return;
    }
  }
  state.counters["lines"] = double(state.range(0));
}

void Unsigned(benchmark::State& state) { LoadChecked(state, "unsigned", false); }
void ClearSigned(benchmark::State& state) { LoadChecked(state, "clear", true); }
void Detached(benchmark::State& state) { LoadChecked(state, "detached", true); }

// The check of a one-line clear-signed list: what every check costs whatever the list's length,
// with no keyring, with the user's alone, and with the user's and the system's (velk-cli's).
void CheckFixedCost(benchmark::State& state) {
  const TSignedLists& lists = Lists();
  const test::TTestSigner signer(test::TestKey(QStringLiteral("good-secret.asc")));
  const QByteArray list = signer.ClearSigned(ListOf(1));
  if (!lists.Ready || list.isEmpty()) {
    state.SkipWithError("gpg could not sign the list");
    return;
  }
  TKeyrings keyrings = DefaultKeyrings();
  if (state.range(0) == 0) keyrings.Files.clear();
  if (state.range(0) == 1) keyrings.Files = keyrings.Files.mid(0, 1);
  const TSignatureState expected = state.range(0) == 0 ? ssUnknownKey : ssGood;
  for (auto _ : state) {
    if (CheckOpenPgpSignature(list, {}, keyrings).State != expected) {
      state.SkipWithError("the signature did not check as expected");
      return;
    }
  }
  state.counters["keyrings"] = double(keyrings.Files.size());
}

BENCHMARK(Unsigned)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ClearSigned)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Detached)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
// 0: no keyring; 1: the user's; 2: the user's and the system's.
BENCHMARK(CheckFixedCost)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velk::bench

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
