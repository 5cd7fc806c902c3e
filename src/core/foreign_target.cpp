#include "core/foreign_target.h"

#include <QStringList>

#include <algorithm>

#include "core/encode_digest.h"

namespace velk {

QString ForeignTarget(QStringView tag, QStringView digest) {
  QString target;
  target.reserve(tag.size() + 1 + digest.size());
  target.append(tag).append(u' ').append(digest);
  return target;
}

QStringView ForeignTargetTag(QStringView target) {
  const qsizetype blank = target.indexOf(u' ');
  return blank < 0 ? QStringView() : target.first(blank);
}

QStringView TargetDigest(QStringView target) {
  const qsizetype blank = target.indexOf(u' ');
  return blank < 0 ? target : target.sliced(blank + 1);
}

namespace {

struct TToolTag {
  QLatin1StringView Tag;
  TAlgorithm Algorithm;
  bool Reversed = false;
  bool AnyLength = false;  // a sponge's output length, told by the digest's
};
// Only the spellings that differ from a catalogue name, each tool's spelling of an algorithm
// before the next tool's. BLAKE2b and BLAKE2s without a size are the full-length digests b2sum
// and rhash write; openssl dgst writes SHAKE-128 at 16 bytes and SHAKE-256 at 32 unless told.
constexpr TToolTag kToolTags[] = {
    {QLatin1StringView("SHA1"), alSha1},
    {QLatin1StringView("SHA224"), alSha224},
    {QLatin1StringView("SHA256"), alSha256},
    {QLatin1StringView("SHA384"), alSha384},
    {QLatin1StringView("SHA512"), alSha512},
    {QLatin1StringView("SHA512/224"), alSha512_224},
    {QLatin1StringView("SHA512/256"), alSha512_256},
    {QLatin1StringView("SHA2-224"), alSha224},
    {QLatin1StringView("SHA2-256"), alSha256},
    {QLatin1StringView("SHA2-384"), alSha384},
    {QLatin1StringView("SHA2-512"), alSha512},
    {QLatin1StringView("SHA2-512/224"), alSha512_224},
    {QLatin1StringView("SHA2-512/256"), alSha512_256},
    {QLatin1StringView("BLAKE2b"), alBlake2b512},
    {QLatin1StringView("BLAKE2s"), alBlake2s256},
    {QLatin1StringView("BLAKE2b512"), alBlake2b512},
    {QLatin1StringView("BLAKE2s256"), alBlake2s256},
    {QLatin1StringView("CRC32"), alCrc32},
    {QLatin1StringView("CRC32C"), alCrc32c},
    {QLatin1StringView("CRC64"), alCrc64},
    {QLatin1StringView("RMD160"), alRipemd160},
    {QLatin1StringView("RIPEMD160"), alRipemd160},
    {QLatin1StringView("XXH32"), alXxh32},
    {QLatin1StringView("XXH64"), alXxh64},
    {QLatin1StringView("XXH3"), alXxh3_64},
    {QLatin1StringView("XXH128"), alXxh3_128},
    {QLatin1StringView("XXH32_LE"), alXxh32, true},
    {QLatin1StringView("XXH64_LE"), alXxh64, true},
    {QLatin1StringView("XXH3_LE"), alXxh3_64, true},
    {QLatin1StringView("XXH128_LE"), alXxh3_128, true},
    {QLatin1StringView("SHAKE-128"), alShake128_128, false, true},
    {QLatin1StringView("SHAKE-256"), alShake256_256, false, true},
    {QLatin1StringView("SHAKE128"), alShake128_128, false, true},
    {QLatin1StringView("SHAKE256"), alShake256_256, false, true},
};

constexpr QLatin1StringView kBlake2bPrefix("BLAKE2b-");
constexpr int kMaxBlake2bBits = 512;

// "BLAKE2b-N" for a length b2sum -l takes (a multiple of 8 up to 512) that the catalogue has
// no entry for: BLAKE2b's kernel with that output length.
std::optional<TTagAlgorithm> Blake2bOfLength(QStringView tag) {
  if (!tag.startsWith(kBlake2bPrefix, Qt::CaseInsensitive)) return std::nullopt;
  const QStringView digits = tag.sliced(kBlake2bPrefix.size());
  // Digits only: toInt would take a sign or blanks.
  if (digits.isEmpty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
    return std::nullopt;
  const int bits = digits.toInt();
  if (bits <= 0 || bits > kMaxBlake2bBits || bits % 8 != 0) return std::nullopt;
  return TTagAlgorithm{alBlake2b512, bits / 8, false};
}

// A character of the encoding's alphabet, letter case aside in Hex and Base32; "=" only pads.
bool InAlphabet(QChar c, TEncoding encoding) { return c != u'=' && IsDigestChar(c.unicode(), encoding); }

bool IsEncodingOf(QStringView digest, TEncoding encoding, int bytes) {
  // Base64 with its "=" padding, as cksum --base64 writes it; Base32 and Base64url without, as
  // VELK writes them.
  if (digest.size() != EncodedDigestLength(size_t(bytes), encoding)) return false;
  const qsizetype pads = encoding == enBase64 ? (3 - bytes % 3) % 3 : 0;
  const QStringView body = digest.first(digest.size() - pads);
  return std::all_of(body.begin(), body.end(), [&](QChar c) { return InAlphabet(c, encoding); }) &&
         std::all_of(body.end(), digest.end(), [](QChar c) { return c == u'='; });
}

// The encoding `digest` is written in for a digest of `bytes` bytes, Hex first.
std::optional<TEncoding> EncodingOf(QStringView digest, int bytes) {
  for (TEncoding encoding : {enHex, enBase64, enBase32, enBase64url})
    if (IsEncodingOf(digest, encoding, bytes)) return encoding;
  return std::nullopt;
}

bool SameKernel(const TKernel& a, const TKernel& b) {
  return a.Family == b.Family && a.Rate == b.Rate && a.Pad == b.Pad && a.Tree == b.Tree;
}

}  // namespace

std::optional<TTagAlgorithm> TagAlgorithm(QStringView tag) {
  // A measure has no digest a list could give.
  if (const std::optional<TAlgorithm> named = FindAlgorithmByName(tag)) {
    if (IsMeasure(*named)) return std::nullopt;
    return TTagAlgorithm{*named, AlgorithmInfo(*named).Bytes, false};
  }
  for (const TToolTag& tool : kToolTags)
    if (tag.compare(tool.Tag, Qt::CaseInsensitive) == 0)
      return TTagAlgorithm{tool.Algorithm, tool.AnyLength ? 0 : AlgorithmInfo(tool.Algorithm).Bytes, tool.Reversed};
  return Blake2bOfLength(tag);
}

bool TRowDigest::IsCatalogueDigest(TAlgorithm algorithm, TEncoding encoding) const {
  return Algorithm == algorithm && IsValidAlgorithm(algorithm) && Bytes == AlgorithmInfo(algorithm).Bytes &&
         !Reversed && Encoding == encoding;
}

std::optional<TRowDigest> RowDigestOf(QStringView tag, QStringView digest) {
  const std::optional<TTagAlgorithm> named = TagAlgorithm(tag);
  if (!named) return std::nullopt;
  if (named->Bytes != 0)
    return TRowDigest{named->Algorithm, named->Bytes, named->Reversed,
                      EncodingOf(digest, named->Bytes).value_or(enHex)};
  // The member of the sponge whose length the digest has; the tool's default when none has it.
  const TKernel& kernel = AlgorithmInfo(named->Algorithm).Kernel;
  for (int i = 0; i < kFirstMeasure; ++i) {
    const TAlgorithmInfo& member = AlgorithmInfo(i);
    if (!SameKernel(member.Kernel, kernel)) continue;
    if (const std::optional<TEncoding> encoding = EncodingOf(digest, member.Bytes))
      return TRowDigest{TAlgorithm(i), member.Bytes, named->Reversed, *encoding};
  }
  return TRowDigest{named->Algorithm, AlgorithmInfo(named->Algorithm).Bytes, named->Reversed, enHex};
}

bool IsTaggedDigest(QStringView tag, QStringView digest) {
  if (IsDigestText(digest, enHex)) return true;
  return IsWholeTaggedDigest(tag, digest);
}

bool IsWholeTaggedDigest(QStringView tag, QStringView digest) {
  const std::optional<TRowDigest> own = RowDigestOf(tag, digest);
  return own && IsEncodingOf(digest, own->Encoding, own->Bytes);
}

std::optional<TRowDigest> RowDigestOfTarget(QStringView target) {
  const QStringView tag = ForeignTargetTag(target);
  if (tag.isEmpty()) return std::nullopt;
  return RowDigestOf(tag, TargetDigest(target));
}

std::optional<TRowDigest> RowDigestOfCell(const TDigestCell& target) {
  if (target.HoldsBytes() || target.IsEmpty()) return std::nullopt;
  return RowDigestOfTarget(target.Text());
}

QString ListTagFor(TAlgorithm algorithm, int bytes) {
  if (bytes != AlgorithmInfo(algorithm).Bytes) return kBlake2bPrefix + QString::number(bytes * 8);
  for (const TToolTag& tool : kToolTags)
    if (tool.Algorithm == algorithm && !tool.Reversed && !tool.AnyLength) return tool.Tag;
  return AlgorithmName(algorithm);
}

QString RowDigestCaption(const TRowDigest& digest) {
  const bool ownLength = digest.Bytes == AlgorithmInfo(digest.Algorithm).Bytes;
  QString caption = ownLength ? AlgorithmName(digest.Algorithm) : kBlake2bPrefix + QString::number(digest.Bytes * 8);
  QStringList notes;
  if (digest.Encoding != enHex) {
    const std::string_view encoding = EncodingName(digest.Encoding);
    notes.append(QString::fromLatin1(encoding.data(), qsizetype(encoding.size())));
  }
  if (digest.Reversed) notes.append(QStringLiteral("little-endian"));
  if (!notes.isEmpty()) caption += QStringLiteral(" (") + notes.join(QStringLiteral(", ")) + u')';
  return caption;
}

}  // namespace velk
