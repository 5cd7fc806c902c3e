// The interface language: English, the built-in Russian texts, or a language file.
#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

#include "lang/language_file.h"
#include "lang/language_source.h"
#include "core/plural.h"
#include "lang/qt_texts.h"
#include "ui/frmmain.h"

namespace velk {
namespace {

// Where a text of the table lives in the window.
struct TTextSlot {
  // Reads the text now in place. ApplyTexts hands it to the text chooser, so a language with no
  // text for an entry keeps the current one.
  std::function<QString()> Get;
  // Writes the chosen text back into an action, a menu, a widget's hint or a QString member of the
  // window.
  std::function<void(const QString&)> Set;
  // Longest text the slot takes: ApplyTexts cuts every chosen text to this length with Shortened
  // before Set. Captions default to kMaxCaptionLength; hints and messages use kMaxTipLength.
  qsizetype Limit = kMaxCaptionLength;
};

TTextSlot ActionText(QAction* action) {
  return {[action] { return action->text(); }, [action](const QString& text) { action->setText(text); }};
}

TTextSlot MenuTitle(QMenu* menu) {
  return {[menu] { return menu->title(); }, [menu](const QString& text) { menu->setTitle(text); }};
}

// Hints are written through SetHint rather than setToolTip, and they allow the longer tip limit.
TTextSlot Hint(QWidget* widget) {
  return {[widget] { return widget->toolTip(); }, [widget](const QString& text) { SetHint(widget, text); },
          kMaxTipLength};
}

// Captures the field by reference, so the slot writes straight into the member. It must not
// outlive the object that holds that field.
TTextSlot Field(QString& field) {
  return {[&field] { return field; }, [&field](const QString& text) { field = text; }};
}

// A message box's words, which run longer than a caption, as a tip does.
TTextSlot Message(QString& field) {
  // Starts from a plain field slot and changes only its limit.
  TTextSlot slot = Field(field);
  slot.Limit = kMaxTipLength;
  return slot;
}

}  // namespace

// textFor gets each language table entry and the text now in place, and returns the text to use.
// Each language item passes its own rule: the built-in Russian text, a file's section, or English.
void TfrmMain::ApplyTexts(const std::function<QString(const TLanguageEntry&, const QString& current)>& textFor) {
  // Maps each language table key to the place its text lives. Commands and column captions are
  // added after this list.
  QHash<QString, TTextSlot> places = {
      {u"miFile"_qs, MenuTitle(miFile)},
      {u"miOptions"_qs, MenuTitle(miOptions)},
      {u"miColors"_qs, MenuTitle(miColors)},
      {u"miLanguage"_qs, MenuTitle(miLanguage)},
      {u"miHelp"_qs, MenuTitle(miHelp)},
      {u"miCopy"_qs, Field(CopyText)},
      {u"cbAlgorithm"_qs, Hint(cbAlgorithm)},
      {u"cbEncoding"_qs, Hint(cbEncoding)},
      {u"sbLoading"_qs, Field(StatusWords.Loading)},
      {u"sbSelected"_qs, Field(StatusWords.Selected)},
      {u"sbTotal"_qs, Field(StatusWords.Total)},
      {u"sbFile"_qs, Field(StatusWords.Files.One)},
      {u"sbFiles"_qs, Field(StatusWords.Files.Many)},
      {u"lgCode"_qs, Field(LanguageTag)},
      {u"stVerified"_qs, Field(Look.StateTexts[fsVerified])},
      {u"stFailed"_qs, Field(Look.StateTexts[fsFailed])},
      {u"stError"_qs, Field(Look.StateTexts[fsError])},
      {u"sbFilesFew"_qs, Field(StatusWords.Files.Few)},
      {u"szByte"_qs, Field(StatusWords.Units.Bytes.One)},
      {u"szBytesFew"_qs, Field(StatusWords.Units.Bytes.Few)},
      {u"szBytes"_qs, Field(StatusWords.Units.Bytes.Many)},
      {u"szKB"_qs, Field(StatusWords.Units.Multiples[0])},
      {u"szMB"_qs, Field(StatusWords.Units.Multiples[1])},
      {u"szGB"_qs, Field(StatusWords.Units.Multiples[2])},
      {u"szTB"_qs, Field(StatusWords.Units.Multiples[3])},
      {u"szPB"_qs, Field(StatusWords.Units.Multiples[4])},
      {u"szEB"_qs, Field(StatusWords.Units.Multiples[5])},
      {u"tbToolbar"_qs, {[this] { return ToolBar->windowTitle(); },
                         [this](const QString& text) {
                           // The toolbar's title also serves as its accessible name, so both take
                           // the same text.
                           ToolBar->setWindowTitle(text);
                           ToolBar->setAccessibleName(text);
                         }}},
      {u"lvFiles"_qs, {[this] { return ListView->accessibleName(); },
                       [this](const QString& text) { ListView->setAccessibleName(text); }}},
      {u"tbMoreCommands"_qs, {[this] { return OverflowButtonOf(ToolBar) ? OverflowButtonOf(ToolBar)->toolTip() : QString(); },
                              [this](const QString& text) {
                                // The toolbar may have no overflow button. Then the text is
                                // dropped, and Get returns an empty string.
                                if (QWidget* more = OverflowButtonOf(ToolBar)) SetHint(more, text);
                              }}},
      {u"dlgChecksumLists"_qs, Field(Dialogs->Texts.ChecksumLists)},
      {u"dlgAllFiles"_qs, Field(Dialogs->Texts.AllFiles)},
      {u"dlgGnuList"_qs, Field(Dialogs->Texts.GnuList)},
      {u"ntOtherLine"_qs, Field(OtherLinesWords.One)},
      {u"ntOtherLinesFew"_qs, Field(OtherLinesWords.Few)},
      {u"ntOtherLines"_qs, Field(OtherLinesWords.Many)},
      {u"ntOutsideLine"_qs, Field(OutsideLinesWords.One)},
      {u"ntOutsideLinesFew"_qs, Field(OutsideLinesWords.Few)},
      {u"ntOutsideLines"_qs, Field(OutsideLinesWords.Many)},
      {u"dlgFontColor"_qs, Field(FontColorTitle)},
      {u"ntMatchName"_qs, Field(MatchWords.Name)},
      {u"ntMatchFile"_qs, Field(MatchWords.Files.One)},
      {u"ntMatchFilesFew"_qs, Field(MatchWords.Files.Few)},
      {u"ntMatchFiles"_qs, Field(MatchWords.Files.Many)},
      {u"ntMatchNone"_qs, Field(MatchWords.None)},
      {u"dlgLongPaths"_qs, Field(LongPathsHeading)},
      {u"dlgNoThread"_qs, Field(NoThreadText)},
      {u"sbVerifiedFile"_qs, Field(StatusWords.Verified.One)},
      {u"sbVerifiedFilesFew"_qs, Field(StatusWords.Verified.Few)},
      {u"sbVerifiedFiles"_qs, Field(StatusWords.Verified.Many)},
      {u"sbFailedFile"_qs, Field(StatusWords.Failed.One)},
      {u"sbFailedFilesFew"_qs, Field(StatusWords.Failed.Few)},
      {u"sbFailedFiles"_qs, Field(StatusWords.Failed.Many)},
      {u"sbUnreadFile"_qs, Field(StatusWords.Unreadable.One)},
      {u"sbUnreadFilesFew"_qs, Field(StatusWords.Unreadable.Few)},
      {u"sbUnreadFiles"_qs, Field(StatusWords.Unreadable.Many)},
      {u"sbNotComputedFile"_qs, Field(StatusWords.NotComputed.One)},
      {u"sbNotComputedFilesFew"_qs, Field(StatusWords.NotComputed.Few)},
      {u"sbNotComputedFiles"_qs, Field(StatusWords.NotComputed.Many)},
      {u"stNew"_qs, Field(Look.StateTexts[fsNew])},
      {u"sbNewFile"_qs, Field(StatusWords.New.One)},
      {u"sbNewFilesFew"_qs, Field(StatusWords.New.Few)},
      {u"sbNewFiles"_qs, Field(StatusWords.New.Many)},
      {u"stMovedTo"_qs, Field(Look.MovedTo)},
      {u"stMovedFrom"_qs, Field(Look.MovedFrom)},
      {u"dlgMoreFile"_qs, Field(MoreFilesWords.One)},
      {u"dlgMoreFilesFew"_qs, Field(MoreFilesWords.Few)},
      {u"dlgMoreFiles"_qs, Field(MoreFilesWords.Many)},
      {u"dlgDropTarget"_qs, Field(DropTargetsWords.Algorithm.One)},
      {u"dlgDropTargetsFew"_qs, Field(DropTargetsWords.Algorithm.Few)},
      {u"dlgDropTargets"_qs, Field(DropTargetsWords.Algorithm.Many)},
      {u"dlgDropEncodedTarget"_qs, Field(DropTargetsWords.Encoding.One)},
      {u"dlgDropEncodedTargetsFew"_qs, Field(DropTargetsWords.Encoding.Few)},
      {u"dlgDropEncodedTargets"_qs, Field(DropTargetsWords.Encoding.Many)},
      {u"dlgTrashFile"_qs, Message(Messages.TrashQuestion.One)},
      {u"dlgTrashFilesFew"_qs, Message(Messages.TrashQuestion.Few)},
      {u"dlgTrashFiles"_qs, Message(Messages.TrashQuestion.Many)},
      {u"dlgTrashFailedFile"_qs, Message(Messages.TrashFailed.One)},
      {u"dlgTrashFailedFilesFew"_qs, Message(Messages.TrashFailed.Few)},
      {u"dlgTrashFailedFiles"_qs, Message(Messages.TrashFailed.Many)},
      {u"dlgNoTrashFolder"_qs, Message(Messages.NoTrashFolder)},
      {u"dlgTrashNotFound"_qs, Message(Messages.TrashNotFound)},
      {u"dlgReplaceListFile"_qs, Message(Messages.ReplaceCheckedList.One)},
      {u"dlgReplaceListFilesFew"_qs, Message(Messages.ReplaceCheckedList.Few)},
      {u"dlgReplaceListFiles"_qs, Message(Messages.ReplaceCheckedList.Many)},
      {u"dlgNotAList"_qs, Message(Messages.NotAList)},
      {u"dlgListTooLarge"_qs, Message(Messages.ListTooLarge)},
      {u"dlgTwoSignedMessages"_qs, Message(Messages.TwoSignedMessages)},
      {u"dlgSumsMismatch"_qs, Message(Messages.SumsNameMismatch)},
      {u"dlgLeftOutFile"_qs, Message(Messages.LeftOut.One)},
      {u"dlgLeftOutFilesFew"_qs, Message(Messages.LeftOut.Few)},
      {u"dlgLeftOutFiles"_qs, Message(Messages.LeftOut.Many)},
      {u"ntReadMatched"_qs, Message(Messages.Settled.Matched)},
      {u"ntReadChecksum"_qs, Message(Messages.Settled.Checksum)},
      {u"ntReadUntold"_qs, Message(Messages.Settled.Untold)},
      {u"ntNothingVerified"_qs, Message(Messages.NothingVerified.Others)},
      {u"ntNothingVerifiedAlso"_qs, Message(Messages.NothingVerified.AlsoOthers)},
      {u"dlgLanguageTooLarge"_qs, Message(Messages.LanguageFileTooLarge)},
      {u"tipNoLanguageFile"_qs, Message(Messages.NoLanguageFile)},
      {u"dlgReplaceListTarget"_qs, Message(Messages.ReplaceTarget.FromList)},
      {u"dlgReplacePastedTarget"_qs, Message(Messages.ReplaceTarget.Pasted)},
      {u"dlgAboutFastPaths"_qs, Message(Messages.About.FastPaths)},
      {u"dlgAboutNoFastPaths"_qs, Message(Messages.About.NoFastPaths)},
      {u"dlgAboutText"_qs, Message(Messages.About.Description)},
      {u"sbRunFile"_qs, Field(StatusWords.RunFiles.One)},
      {u"sbRunFilesFew"_qs, Field(StatusWords.RunFiles.Few)},
      {u"sbRunFiles"_qs, Field(StatusWords.RunFiles.Many)},
      {u"sgGood"_qs, Message(SignatureWords.Good)},
      {u"sgBad"_qs, Message(SignatureWords.Bad)},
      {u"sgUnknownKey"_qs, Message(SignatureWords.UnknownKey)},
      {u"sgNotSigned"_qs, Message(SignatureWords.NotSigned)},
      {u"sgNotSignedTip"_qs, Message(SignatureWords.NotSignedTip)},
      {u"sgFingerprint"_qs, Message(SignatureWords.Fingerprint)},
      {u"sgKeyring"_qs, Message(SignatureWords.Keyring)},
      {u"sgDate"_qs, Message(SignatureWords.Date)},
      {u"sgAlgorithm"_qs, Message(SignatureWords.Algorithm)},
      {u"sgBadRow"_qs, Message(SignatureWords.BadRow)},
      {u"sgUnknownKeyFile"_qs, Message(SignatureWords.UnknownKeyFile)},
      {u"sgKeyNumber"_qs, Message(SignatureWords.KeyNumber)},
      {u"sgKeyFile"_qs, Message(SignatureWords.KeyFile)},
      {u"sgTrustedComment"_qs, Message(SignatureWords.TrustedComment)},
      {u"sgChanged"_qs, Message(SignatureWords.Changed)},
      {u"sgKeyExpired"_qs, Message(SignatureWords.KeyExpired)},
      {u"sgSignatureExpired"_qs, Message(SignatureWords.SignatureExpired)},
      {u"sgKeyRevoked"_qs, Message(SignatureWords.KeyRevoked)},
      {u"sgTookTooLong"_qs, Message(SignatureWords.TookTooLong)},
      {u"sgListChanged"_qs, Message(SignatureWords.ListChanged)},
      {u"sgCommentChanged"_qs, Message(SignatureWords.CommentChanged)},
  };
  // Each command with a key gets its action's text as its place.
  for (const TCommandRow& row : Commands()) {
    // Commands without a key take no text from the language table.
    if (!row.Key) continue;
    // Copy's text has its place above: it is the start of the caption the algorithm's name ends.
    const QString key = QString::fromLatin1(row.Key);
    // QHash::insert would replace an existing entry. The contains check keeps any place already
    // named in the list above, so that place wins over the command's own action.
    if (!places.contains(key)) places.insert(key, ActionText(this->*row.Member));
  }
  // Column captions live in the model, keyed by column id.
  const std::pair<const char16_t*, int> columns[] = {{u"lcName", lcName}, {u"lcTarget", lcTarget},
                                                     {u"lcSize", lcSize}, {u"lcType", lcType},
                                                     {u"lcModified", lcModified}, {u"lcPath", lcPath}};
  // id is captured by value, so each slot keeps its own column after the loop moves on.
  for (const auto& [key, id] : columns)
    places.insert(QString::fromUtf16(key), {[this, id = id] { return Model->Caption(id); },
                                           [this, id = id](const QString& text) { Model->SetCaption(id, text); }});

  // Walks the language table in its order. Each entry's text goes through textFor together with
  // the current text and is cut to the slot's limit.
  for (const TLanguageEntry& entry : LanguageTable()) {
    // The lookup does not check the key, so every key of LanguageTable must have a place in the
    // map built above.
    const TTextSlot& place = places[QString::fromLatin1(entry.Key)];
    place.Set(Shortened(textFor(entry, place.Get()), place.Limit));
  }
  // Rebuilds the Copy caption from the newly chosen CopyText and the algorithm's caption, as
  // PopupMenuPopup does.
  miCopy->setText(CopyText + u' ' + Choice.Caption());
  // Commands marked DesignHint show their caption, stripped of access keys, as their tooltip, so
  // those tips change with the language too.
  for (const TCommandRow& row : Commands())
    if (row.DesignHint) (this->*row.Member)->setToolTip(WithoutAccessKeys((this->*row.Member)->text()));
  // The plural rule follows the language tag just applied. Both the status words and the size
  // units pick their One, Few or Many forms with it.
  StatusWords.Rule = StatusWords.Units.Rule = PluralRuleOf(LanguageTag);
  // Look holds its own copy of the units, so it is refreshed after each change of words.
  Look.SizeUnits = StatusWords.Units;
  // Between runs; a run's end marks the rows in the words then in force.
  if (!Running()) MarkRowsOfBadList();
  // Repaints the visible rows so that state texts and size units drawn from Look show in the new
  // words.
  ListView->viewport()->update();
  // Qt's own dialog texts follow the new language tag as well.
  ApplyQtTexts();
  // The language file item's missing-file tip is built from Messages, so it is rebuilt with the
  // new words.
  UpdateLanguageFileItem();
  // The status bar and the verdict panel are rebuilt so that their counts use the new words and
  // plural rule.
  UpdateStatusBar();
  UpdateVerdictPanel();
}

// Swaps Qt's translator for one matching LanguageTag.
void TfrmMain::ApplyQtTexts() {
  QtTexts.reset();  // a translator taken out of use leaves the application
  auto texts = std::make_unique<QTranslator>();
  // If loading fails, the old translator is already gone and none is installed, so Qt shows its
  // untranslated texts.
  if (!LoadQtTexts(*texts, LanguageTag)) return;
  // Installed before ownership moves into QtTexts, which keeps the translator alive for as long as
  // it is installed.
  QCoreApplication::installTranslator(texts.get());
  QtTexts = std::move(texts);
}

// LanguageCode 1 marks Russian, -1 the language file, and any other value English.
void TfrmMain::CheckLanguageItem() {
  (LanguageCode == 1 ? miRussian : LanguageCode == -1 ? miVelkLng : miEnglish)->setChecked(true);
}

// Skips the reapply while Russian is already in force; only the check mark is set again.
void TfrmMain::miRussianClick() {
  if (LanguageCode != 1)
    ApplyTexts([](const TLanguageEntry& entry, const QString& current) {
      // An entry with no Russian text keeps the current text. For example, switching from a
      // language file leaves that file's text on any such entry.
      return entry.Russian ? QString::fromUtf16(entry.Russian) : current;
    });
  // Set after the texts apply, so CheckLanguageItem marks the new language.
  LanguageCode = 1;
  CheckLanguageItem();
}

// Runs after each text change. The item is enabled only when FindLanguageFile finds a file in
// LanguagePaths; the tooltip then shows that path, and otherwise a tip built from LanguagePaths
// and the NoLanguageFile words.
void TfrmMain::UpdateLanguageFileItem() {
  const QString found = FindLanguageFile(LanguagePaths);
  miVelkLng->setEnabled(!found.isEmpty());
  miVelkLng->setToolTip(found.isEmpty() ? MissingLanguageFileTip(LanguagePaths, Messages.NoLanguageFile) : found);
}

// Reading the file again is skipped while it is already in force.
void TfrmMain::miVelkLngClick() {
  if (LanguageCode != -1) {
    const TLanguageSource file = ReadLanguageSource(LanguagePaths);
    // A file that is too large only shows an error, and the language stays as it was.
    if (file.Status == TLanguageSource::TooLarge)
      Dialogs->ShowError(this, windowTitle(), LanguageFileTooLargeText(file.Path, Messages.LanguageFileTooLarge));
    // Only a file that was read applies. Any other status changes no text and no code.
    if (file.Status == TLanguageSource::Read) {
      const QHash<QString, QString> texts = ReadLanguageSection(file.Bytes);
      ApplyTexts([&texts](const TLanguageEntry& entry, const QString& current) {
        // The table key is lowered before the lookup, so the section's keys are matched in lower
        // case. A key the file lacks keeps the current text, so a partial file leaves the other
        // entries in the language used before it.
        return texts.value(QString::fromLatin1(entry.Key).toLower(), current);
      });
      // Set only after the texts apply. A failed read therefore leaves the code, and with it the
      // check mark, on the earlier language.
      LanguageCode = -1;
    }
  }
  CheckLanguageItem();  // without a file the mark stays on the language in force
}

// Runs only when English is not already in force.
void TfrmMain::miEnglishClick() {
  // English is built in, so it applies at once like Russian: a restart would lose the list.
  if (LanguageCode != 0)
    ApplyTexts([](const TLanguageEntry& entry, const QString&) { return EnglishText(entry); });
  // Unlike Russian, English replaces every entry through EnglishText, so no text from an earlier
  // language remains.
  LanguageCode = 0;
  CheckLanguageItem();
}

}  // namespace velk
