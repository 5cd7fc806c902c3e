#pragma once
// What a run computes and how it writes it: the algorithm, the encoding and the letter case,
// with what follows from them. The window holds one, a worker and velk-cli carry it whole, a
// list's header or name yields one.

#include <QString>

#include "core/algorithm_catalogue.h"

namespace velk {

// A checksum-list file type of the Save dialog: label and extension with its dot.
struct TListFileType {
  std::string_view Label;
  std::string_view Extension;
};

struct TDigestChoice {
  TAlgorithm Algorithm = kDefaultAlgorithm;
  TEncoding Encoding = enHex;
  bool Lowercase = false;  // asked for; only a choice where letter case applies lowers its digests

  bool Measure() const { return IsMeasure(Algorithm); }
  // Letter case carries no meaning: a digest in Hex or Base32.
  bool CaseApplies() const;
  // The result is lowered before it is stored.
  bool LowersDigest() const { return Lowercase && CaseApplies(); }
  // The VirusTotal search is offered: MD5, SHA-1 or SHA-256 in Hex.
  bool LookupApplies() const;
  // Select Duplicates is offered: a digest other than CRC-16.
  bool DuplicatesApply() const;
  // The text of the digest column header: the name, and for a digest in an encoding other
  // than Hex also " (" + the encoding + ")", as in "SHA-256 (Base64)". Lists and CSV reuse it.
  QString Caption() const;
  // The catalogue's list type for a digest in Hex; HASH / .hash for any other encoding and a
  // measure.
  TListFileType ListType() const;

  // Two choices that differ only in the letter case asked for compute the same digests.
  bool SameDigest(const TDigestChoice& other) const {
    return Algorithm == other.Algorithm && Encoding == other.Encoding;
  }
  friend bool operator==(const TDigestChoice&, const TDigestChoice&) = default;
};

}  // namespace velk
