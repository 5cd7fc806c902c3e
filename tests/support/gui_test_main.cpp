#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

namespace {

// The clipboard is one for the whole program: what one test copies would otherwise reach the
// tests after it, so each test starts from an empty one, in whatever order the tests run.
class TEmptyClipboardPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { QGuiApplication::clipboard()->clear(); }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TEmptyClipboardPerTest);
  return RUN_ALL_TESTS();
}
