/*
 * Keeps the maximum and, on each SetValue, sends the fraction value / maximum as a launcher-entry
 * Update signal on the session bus, addressed to the program's desktop file.
 */
#include "platform/taskbar_progress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace velk {

void TTaskbarProgress::SetMaximum(int32_t maximum) { Maximum = maximum; }

void TTaskbarProgress::SetValue(int32_t value) {
  // No division by a zero maximum: that sends progress 0, hidden. Maximum 200 and value 50 send
  // 0.25, shown.
  Send(Maximum > 0 ? double(value) / Maximum : 0.0, value > 0 && Maximum > 0);
}

void TTaskbarProgress::Send(double progress, bool visible) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/com/velk/velk"),
                                                   QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                   QStringLiteral("Update"));
  const QVariantMap properties = {{QStringLiteral("progress"), progress},
                                  {QStringLiteral("progress-visible"), visible}};
  signal << QStringLiteral("application://" VELK_APP_ID ".desktop") << properties;
  bus.send(signal);
}

}  // namespace velk
