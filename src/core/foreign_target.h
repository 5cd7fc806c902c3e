#pragma once
// A row whose digest a list gave for another algorithm than the one the list is read with: its
// target is "TAG digest", the tag as the list wrote it (or as a tool writes it, for a bare
// line whose length named another member of the list's family). A digest never holds a blank,
// so an ordinary target cannot read as one of these. Such a row is hashed with what its tag
// names, resolved with the digest it gives: the reader, the workers and the writers all ask
// RowDigestOf.

#include <QString>
#include <QStringView>

#include <optional>

#include "core/algorithm_catalogue.h"
#include "core/digest_cell.h"

namespace velk {

QString ForeignTarget(QStringView tag, QStringView digest);

// The tag of a foreign target; empty for an ordinary one.
QStringView ForeignTargetTag(QStringView target);

// The digest of a foreign target; an ordinary target as it is.
QStringView TargetDigest(QStringView target);

// What a tag of a list's line names, before its digest is seen.
struct TTagAlgorithm {
  TAlgorithm Algorithm;    // the catalogue's entry, whose kernel computes it
  int Bytes = 0;           // the output length; 0 for the digest's length among the entry's sponge kin (SHAKE-128)
  bool Reversed = false;   // xxhsum's little-endian tags write the digest's bytes last first
};

// The tag as a catalogue name ("SHA-256", any ASCII case) or as coreutils' --tag, cksum, b2sum,
// rhash --bsd, xxhsum --tag and openssl dgst spell it ("SHA256", "SHA2-256", "BLAKE2b",
// "BLAKE2b-96", "RMD160", "XXH64_LE", "SHAKE-128"); none for another or a content measure.
std::optional<TTagAlgorithm> TagAlgorithm(QStringView tag);

// How one row's file is hashed and its digest written.
struct TRowDigest {
  TAlgorithm Algorithm = kDefaultAlgorithm;
  int Bytes = 0;           // the output length: the catalogue's, or a BLAKE2b length of its own
  bool Reversed = false;   // the bytes last first
  TEncoding Encoding = enHex;

  // The catalogue's own digest of Algorithm in Encoding: what a list read with that choice computes.
  bool IsCatalogueDigest(TAlgorithm algorithm, TEncoding encoding) const;
  friend bool operator==(const TRowDigest&, const TRowDigest&) = default;
};

// The tag resolved with the digest the line gives: a sponge's output length by the digest's,
// and the encoding the digest is written in, told by its length and alphabet: Hex, Base64 with
// its padding (newer cksum --base64), or VELK's Base32 and Base64url. A digest in none is taken
// as Hex, so its file FAILs. None for a tag TagAlgorithm does not know.
std::optional<TRowDigest> RowDigestOf(QStringView tag, QStringView digest);

// The digest of a tagged line could be the tag's: Hex digits (of any length: a wrong one FAILs),
// or an encoding of the tag's digest at its length.
bool IsTaggedDigest(QStringView tag, QStringView digest);
// The digest of a tagged line is exactly one of the tag's in an encoding: of its length.
bool IsWholeTaggedDigest(QStringView tag, QStringView digest);

// The row's own algorithm for a target; none for an ordinary target.
std::optional<TRowDigest> RowDigestOfTarget(QStringView target);
// The same for a row's target cell: one held as bytes, as most are, is never a tagged one.
std::optional<TRowDigest> RowDigestOfCell(const TDigestCell& target);

// The tag a list is written with for a Hex digest of this algorithm and length: the tools'
// spelling where they have one ("XXH32", "BLAKE2b-96"), else the catalogue's name.
QString ListTagFor(TAlgorithm algorithm, int bytes);

// What a row was checked with, as its tip says: "BLAKE2b-96", "xxHash-64, little-endian",
// "MD5 (Base64)".
QString RowDigestCaption(const TRowDigest& digest);

}  // namespace velk
