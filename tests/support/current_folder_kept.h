#pragma once
// Puts the process's current folder back when it ends: loading a list enters the list's
// folder, which a test's temporary folder does not outlive.

#include <gtest/gtest.h>

#include "platform/current_folder.h"

namespace velk::test {

class TCurrentFolderKept {
 public:
  TCurrentFolderKept() : Folder(CurrentFolder()) {}
  ~TCurrentFolderKept() { EXPECT_EQ(EnterFolder(Folder), QString()); }
  TCurrentFolderKept(const TCurrentFolderKept&) = delete;
  TCurrentFolderKept& operator=(const TCurrentFolderKept&) = delete;

 private:
  QString Folder;
};

}  // namespace velk::test
