#include "platform/local_url.h"

#include "platform/native_path.h"

namespace velk {

QString LocalPathFromUrl(const QUrl& url) {
  return PathFromNative(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

}  // namespace velk
