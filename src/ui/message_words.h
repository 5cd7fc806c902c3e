#pragma once
// The words of the messages the window shows: its questions, errors and notes. They start in
// English, as velk-cli words the same messages, and the interface language replaces them; the
// functions that make the messages take them as values.

#include <QString>

#include "core/command_texts.h"
#include "core/plural.h"
#include "lang/language_source.h"
#include "lists/checksum_list_reader.h"
#include "lists/clipboard.h"
#include "lists/list_decision.h"
#include "lists/list_writer.h"
#include "lists/save_proposal.h"
#include "platform/trash.h"

namespace velk {

struct TMessageWords {
  TPluralText TrashQuestion = TrashQuestionForms();
  TPluralText TrashFailed = TrashFailureForms();
  QString NoTrashFolder = NoTrashFolderText();  // VELK's reasons a file stayed; the system's are its own
  QString TrashNotFound = TrashNotFoundText();
  TPluralText ReplaceCheckedList = ReplaceCheckedListForms();
  QString NotAList = NotAChecksumListText();  // after the file's path and a colon
  QString ListTooLarge = ListTooLargeText();
  QString TwoSignedMessages = TwoSignedMessagesText();
  QString SumsNameMismatch = SumsNameMismatchWords();
  TPluralText LeftOut = LeftOutForms();
  TSettledWords Settled = SettledByDigestsForms();
  // velk-cli's words with what the window offers: choosing and loading again.
  TNothingVerifiedWords NothingVerified = {
      QStringLiteral("No file verified with %1; %2-digit digests are %3: choose one and load the list again"),
      QStringLiteral("No file verified with %1; %2-digit digests are also %3: choose one and load the list again")};
  QString LanguageFileTooLarge = LanguageFileTooLargeWords();
  QString NoLanguageFile = MissingLanguageFileHeading();
  TReplaceTargetWords ReplaceTarget = ReplaceTargetForms();
  TAboutWords About = AboutForms();
};

}  // namespace velk
