/*
 * Checks that ErrorText gives the system's message without a newline for a known errno, and "Error
 * code: N" for 0, negative and unknown codes.
 */
#include <errno.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/error_text.h"

namespace velk {
namespace {

TEST(ErrorText, SystemMessageOrTheCode) {
  const QString text = ErrorText(ENOENT);
  EXPECT_FALSE(text.isEmpty());
  EXPECT_FALSE(text.startsWith(u"Error code"));
  EXPECT_FALSE(text.endsWith(u'\n'));
  EXPECT_EQ(ErrorText(987654), u"Error code: 987654");
  EXPECT_EQ(ErrorText(-5), u"Error code: -5");
  EXPECT_EQ(ErrorText(0), u"Error code: 0");
}

}  // namespace
}  // namespace velk
