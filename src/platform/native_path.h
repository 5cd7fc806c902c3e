#pragma once
// File names on Linux are bytes; rows hold QString. Valid UTF-8 decodes as usual, and every
// byte that is not part of valid UTF-8 becomes a lone surrogate U+DC80..U+DCFF and turns
// back into that byte, so every name a folder holds survives the trip.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace velk {

QString PathFromNative(QByteArrayView bytes);
QByteArray NativeFromPath(const QString& path);

}  // namespace velk
