#include "ui/icons.h"

#include "core/file_entry.h"

// The pictures are compiled into a static library, whose resources the linker only keeps
// when they are registered by name.
static void RegisterVelkResources() { Q_INIT_RESOURCE(velk); }

namespace velk {
namespace {

QIcon OwnIcon(const QString& name) {
  static const bool registered = (RegisterVelkResources(), true);
  (void)registered;
  return QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
}

}  // namespace

QIcon AppIcon() { return OwnIcon(QStringLiteral("velk")); }

QIcon StateIcon(int state) {
  static const char* const kNames[] = {"state-none", "state-verified", "state-failed", "state-error", "state-new"};
  return OwnIcon(QLatin1StringView(kNames[StateIndex(state)]));
}

QColor StateColor(int state) {
  // The fills of resources/icons/state-*.svg; for none, the empty circle's outline, as its fill
  // would be a dot the status bar's background hides.
  static const QRgb kColors[] = {0x8a94a6, 0x2e9d4f, 0xd93a3a, 0xe8a317, 0x2f6fd6};
  return QColor(kColors[StateIndex(state)]);
}

QIcon CommandIcon(TCommandIcon icon) {
  struct TSource { const char* Theme; const char* Own; };
  static const TSource kSources[] = {
      {"document-open", "load-list"},   {"list-add", "add-files"},  {"folder-new", "add-folder"},
      {"view-refresh", "refresh-all"},  {"document-save-as", "save-as"}, {"edit-clear-list", "clear-all"},
      {"edit-copy", "copy"},            {"edit-copy", "copy-path"}, {"edit-paste", "paste"},
      {"internet-web-browser", "web"},  {"process-stop", "stop"},
  };
  const TSource& source = kSources[icon];
  return QIcon::fromTheme(QLatin1StringView(source.Theme), OwnIcon(QLatin1StringView(source.Own)));
}

}  // namespace velk
