/*
 * Checks that the reported processor count is never below one.
 */
#include <gtest/gtest.h>

#include "platform/processor_count.h"

namespace velk {
namespace {

TEST(ProcessorCount, AtLeastOne) { EXPECT_GE(ProcessorCount(), 1); }

}  // namespace
}  // namespace velk
