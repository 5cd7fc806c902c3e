/*
 * Gives a test its own temporary folder, with helpers that make paths, files and subfolders in it.
 * Failures are reported through EXPECT checks, which do not stop the test.
 */
#include "support/temp_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/native_path.h"

namespace velk::test {

TTempFolder::TTempFolder() { EXPECT_TRUE(Dir.isValid()); }

QString TTempFolder::FullDevice() const {
  // Without root, mknod would be refused, so the system's /dev/full is given instead.
  if (geteuid() != 0) return QStringLiteral("/dev/full");
  const QString path = PathOf(QStringLiteral("full"));
  // Major 1, minor 7 is Linux's full device; a node an earlier call already made (EEXIST) is
  // reused.
  const bool made = mknod(NativeFromPath(path).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0 || errno == EEXIST;
  return made ? path : QString();
}

QString TTempFolder::PathOf(const QString& relative) const { return Dir.path() + u'/' + relative; }

QString TTempFolder::Write(const QString& relative, const QByteArray& contents) const {
  const QString path = PathOf(relative);
  // For "a/b/c.txt", the folder a/b is made first.
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  EXPECT_EQ(f.write(contents), contents.size());
  return path;
}

QString TTempFolder::Write(const QString& relative, const std::vector<uint8_t>& contents) const {
  // The bytes are passed as they are, viewed as chars.
  return Write(relative, QByteArray(reinterpret_cast<const char*>(contents.data()), qsizetype(contents.size())));
}

QString TTempFolder::MakeFolder(const QString& relative) const {
  const QString path = PathOf(relative);
  EXPECT_TRUE(QDir().mkpath(path));
  return path;
}

}  // namespace velk::test
