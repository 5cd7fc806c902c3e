#pragma once
// The 53 algorithms in their fixed order, the four encodings, and the flags that follow
// from a selection. Every other place takes names, lengths and list types from here.

#include <QString>
#include <array>
#include <span>
#include <string_view>

namespace velk {

constexpr int kAlgorithmCount = 53;
constexpr int kFirstMeasure = 50;  // 50..52 are content measures with a text of their own
constexpr int kDefaultAlgorithm = 26;  // SHA-256
constexpr int kCrc16 = 12;

enum TEncoding : int32_t { enHex = 0, enBase32 = 1, enBase64 = 2, enBase64url = 3 };
constexpr int kEncodingCount = 4;

struct TAlgorithmInfo {
  std::string_view Name;                 // the text of the algorithm box item
  int Bytes;                             // raw result length; 0 for a content measure
  std::string_view ListLabel;            // Save dialog file type with the Hex encoding
  std::string_view ListExtension;        // with its dot
  std::array<std::string_view, 2> ReadFrom;  // list extensions that select it; empty slots unused
  bool Lookup;                           // VirusTotal search offered (with Hex)
  bool Duplicates;                       // Select Duplicates offered
};

const TAlgorithmInfo& AlgorithmInfo(int index);  // index 0..52
std::span<const TAlgorithmInfo> AllAlgorithms();

inline bool IsValidAlgorithm(int index) { return index >= 0 && index < kAlgorithmCount; }
inline bool IsMeasure(int index) { return index >= kFirstMeasure && index < kAlgorithmCount; }

// The name as the algorithm box shows it.
QString AlgorithmName(int index);

// Index of the algorithm whose name equals `name` without regard to ASCII case; -1 if none.
int FindAlgorithmByName(QStringView name);

// "Hex", "Base32", "Base64", "Base64url"; any other index reads as "Hex".
std::string_view EncodingName(int encoding);
// Index of the encoding named without regard to ASCII case; -1 if none.
int FindEncodingByName(QStringView name);

// The text of the digest column header: the name, and for a digest in an encoding other than
// Hex also " (" + the encoding + ")", as in "SHA-256 (Base64)". Lists and CSV reuse it.
QString DigestCaption(int algorithm, int encoding);

// A checksum-list file type of the Save dialog: label and extension with its dot.
struct TListFileType {
  std::string_view Label;
  std::string_view Extension;
};

// The catalogue's type for a digest in Hex; HASH / .hash for any other encoding and a measure.
TListFileType ListFileType(int algorithm, int encoding);

// The Save dialog's two file types as one filter: label "|*" extension "|CSV|*.csv".
QString SaveFilter(int algorithm, int encoding);

// The algorithm a header-less list with this extension (dot included, ASCII case ignored)
// is read with; -1 for an extension no algorithm claims.
int AlgorithmForListExtension(QStringView extension);

// Letter case carries no meaning: a digest in Hex or Base32.
bool CaseApplies(int algorithm, int encoding);
// The VirusTotal search is offered: MD5, SHA-1 or SHA-256 in Hex.
bool LookupApplies(int algorithm, int encoding);
// Select Duplicates is offered: a digest other than CRC-16.
bool DuplicatesApply(int algorithm);

}  // namespace velk
