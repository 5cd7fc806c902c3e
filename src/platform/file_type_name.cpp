#include "platform/file_type_name.h"

namespace velk {

namespace {

// From the last dot, the dot included; empty without a dot.
QStringView ExtensionOf(QStringView name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? QStringView() : name.mid(dot);
}

// `text` in lower case into `out`, reusing its storage; false, with `out` unspecified, when the
// text holds anything but ASCII, whose lower case needs the full rules.
bool AsciiLowerInto(QStringView text, QString& out) {
  out.resize(text.size());
  char16_t* to = reinterpret_cast<char16_t*>(out.data());
  const char16_t* from = text.utf16();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = from[i];
    if (c >= 0x80) return false;
    to[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
  }
  return true;
}

}  // namespace

QString FallbackTypeName(const QString& name) {
  const QStringView extension = ExtensionOf(name).mid(1);
  return extension.isEmpty() ? QStringLiteral("File") : extension.toString().toUpper() + QStringLiteral(" File");
}

QString TFileTypeNames::ForName(QStringView name) {
  if (name.isEmpty()) return {};
  // The extension alone decides: the database is asked about a name made of it, so whole-name
  // rules ("Makefile", "CMakeLists.txt") never apply, and equal extensions in any letter case
  // get one answer whichever file a worker saw first. Every row asks, so the key is built in
  // storage kept from the last name.
  const QStringView extension = ExtensionOf(name);
  if (!AsciiLowerInto(extension, Key)) Key = extension.toString().toLower();
  // A folder holds few extensions, and Qt's string hash costs more than the rest of the
  // look-up: recent answers are kept in slots picked by a cheap hash of the key.
  TRecentType& recent = Recent[RecentSlot(Key)];
  if (recent.Used && recent.Key == Key) return recent.Text;
  recent = {QString(Key.constData(), Key.size()), {}, true};
  if (const auto it = Cache.constFind(Key); it != Cache.cend()) return recent.Text = *it;
  QString text = QStringLiteral("File");
  if (Key.size() > 1) {
    const QMimeType type = Database.mimeTypeForFile(u'x' + Key, QMimeDatabase::MatchExtension);
    text = type.isDefault() ? FallbackTypeName(Key) : type.comment();
  }
  Cache.insert(recent.Key, text);
  return recent.Text = text;
}

size_t TFileTypeNames::RecentSlot(const QString& key) {
  size_t h = size_t(key.size());
  for (const QChar c : key) h = h * 31 + c.unicode();
  return h % kRecentTypes;
}

}  // namespace velk
