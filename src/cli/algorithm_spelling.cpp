#include "cli/algorithm_spelling.h"

#include <algorithm>
#include <vector>

#include "core/algorithm_catalogue.h"

namespace velk {
namespace {

// Tool names that are not a spelling of a catalogue name.
struct TToolName {
  QLatin1StringView Tool;
  TAlgorithm Algorithm;
};
constexpr TToolName kToolNames[] = {
    {QLatin1StringView("b3"), alBlake3},
    {QLatin1StringView("b2"), alBlake2b512},
    {QLatin1StringView("blake2b"), alBlake2b512},
    {QLatin1StringView("xxh32"), alXxh32},
    {QLatin1StringView("xxh64"), alXxh64},
    {QLatin1StringView("xxh3"), alXxh3_64},
    {QLatin1StringView("xxh128"), alXxh3_128},
};

constexpr int kMostSuggestions = 3;

// Lower case without hyphens and underscores: "SHA-256", "sha256" and "Sha_256" meet.
QString Folded(QStringView name) {
  QString folded;
  folded.reserve(name.size());
  for (QChar c : name)
    if (c != u'-' && c != u'_') folded.append(c.unicode() < 128 ? c.toLower() : c);
  return folded;
}

// Edits between two spellings, a swap of two neighbouring characters counted as one edit
// ("sha265" is one slip from "sha256").
int EditDistance(const QString& a, const QString& b) {
  const size_t columns = size_t(b.size()) + 1;
  std::vector<int> d((size_t(a.size()) + 1) * columns);
  auto at = [&d, columns](qsizetype i, qsizetype j) -> int& { return d[size_t(i) * columns + size_t(j)]; };
  for (qsizetype i = 0; i <= a.size(); ++i) at(i, 0) = int(i);
  for (qsizetype j = 0; j <= b.size(); ++j) at(0, j) = int(j);
  for (qsizetype i = 1; i <= a.size(); ++i) {
    for (qsizetype j = 1; j <= b.size(); ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  }
  return at(a.size(), b.size());
}

}  // namespace

std::optional<TAlgorithm> FindAlgorithmBySpelling(QStringView spelling) {
  const QString folded = Folded(spelling);
  if (folded.isEmpty()) return std::nullopt;
  for (int i = 0; i < kAlgorithmCount; ++i)
    if (Folded(AlgorithmName(i)) == folded) return TAlgorithm(i);
  for (const TToolName& tool : kToolNames)
    if (tool.Tool == folded) return tool.Algorithm;
  return std::nullopt;
}

QStringList AlgorithmSpellings() {
  QStringList spellings;
  for (int i = 0; i < kAlgorithmCount; ++i) spellings.append(AlgorithmName(i));
  for (int i = 0; i < kAlgorithmCount; ++i) {
    const QString name = AlgorithmName(i);
    const QString folded = Folded(name);
    bool joinsDigits = false;
    for (qsizetype k = 1; k + 1 < name.size(); ++k)
      joinsDigits |= (name[k] == u'-' || name[k] == u'_') && name[k - 1].isDigit() && name[k + 1].isDigit();
    // Where only the case differs, the completions match the name in any case already.
    if (!joinsDigits && folded != name.toLower()) spellings.append(folded);
  }
  for (const TToolName& tool : kToolNames)
    if (!spellings.contains(tool.Tool)) spellings.append(tool.Tool);
  return spellings;
}

QStringList ClosestAlgorithmNames(QStringView spelling) {
  const QString folded = Folded(spelling);
  // Two slips, or about one character in three of a long name; beyond that the names only
  // share letters.
  const int nearEnough = std::max<int>(2, int(folded.size() / 3));
  std::vector<std::pair<int, int>> near;  // distance, algorithm
  for (int i = 0; i < kAlgorithmCount; ++i) {
    int distance = EditDistance(folded, Folded(AlgorithmName(i)));
    for (const TToolName& tool : kToolNames)
      if (tool.Algorithm == i)
        distance = std::min(distance, EditDistance(folded, tool.Tool));
    if (distance <= nearEnough) near.emplace_back(distance, i);
  }
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList names;
  for (size_t k = 0; k < near.size() && k < size_t(kMostSuggestions); ++k) names.append(AlgorithmName(near[k].second));
  return names;
}

}  // namespace velk
