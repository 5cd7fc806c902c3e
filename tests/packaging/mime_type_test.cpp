// The file type the desktop opens VELK for names exactly the checksum lists VELK recognises by
// name: a list it reads must open in it, and no other file may.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include "lists/list_decision.h"

namespace velk {
namespace {

// The patterns in lower case, sorted, one text, so a difference reads as names.
std::string Lower(QStringList patterns) {
  for (QString& pattern : patterns) pattern = pattern.toLower();
  patterns.sort();
  return patterns.join(u' ').toStdString();
}

TEST(MimeType, GlobsAreTheListNamePatterns) {
  QFile file(QStringLiteral(VELK_MIME_FILE));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QStringList globs;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"glob") continue;
    // Globs match in any letter case unless told otherwise, as VELK matches list names.
    EXPECT_NE(xml.attributes().value(QStringLiteral("case-sensitive")), u"true");
    globs.append(xml.attributes().value(QStringLiteral("pattern")).toString());
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(Lower(globs), Lower(ListNamePatterns()));
}

}  // namespace
}  // namespace velk
