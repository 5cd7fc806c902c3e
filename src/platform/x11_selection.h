#pragma once
// The X selections (CLIPBOARD, PRIMARY) read on a connection of the reader's own. Every answer
// comes from another program, which may never send it, send it in parts, or send anything at
// all: each question waits no longer than its patience, and every reply is checked before use.

#include <QByteArray>
#include <QList>
#include <chrono>
#include <functional>
#include <memory>

namespace velk {

enum class TSelectionOutcome {
  soAnswered,   // Data holds the owner's answer
  soNoOwner,    // no program holds the selection
  soRefused,    // the owner cannot give that form
  soNoAnswer,   // the owner let the patience pass, or went away meanwhile
  soTooLarge,   // more than kMaxSelectionBytes
  soAbandoned,  // the caller's `abandoned` said so on a Wake
  soNoDisplay,  // no connection to the X server
};

struct TSelectionReply {
  TSelectionOutcome Outcome = TSelectionOutcome::soNoDisplay;
  QByteArray Type;  // the name of the type the owner gave its data
  int Format = 0;   // 8, 16 or 32 bits an item
  QByteArray Data;
};

// No clipboard text or file list a user copies comes near this; a larger answer is refused
// rather than held in memory.
constexpr qsizetype kMaxSelectionBytes = 16 * 1024 * 1024;

class TX11Selection {
 public:
  // Connects to `display`, or to the environment's DISPLAY when it is empty.
  explicit TX11Selection(const QByteArray& display = QByteArray());
  ~TX11Selection();
  TX11Selection(const TX11Selection&) = delete;
  TX11Selection& operator=(const TX11Selection&) = delete;

  bool Connected() const;

  // Asks the owner of `selection` for its data in the form `target`, waiting `patience` for
  // the answer and for each part of an answer sent in parts. While it waits, a Wake from
  // another thread makes it ask `abandoned`, and give up when that says so.
  TSelectionReply Convert(const QByteArray& selection, const QByteArray& target,
                          std::chrono::milliseconds patience, const std::function<bool()>& abandoned = {});

  // The forms a TARGETS answer names, at most kMaxTargets of them; none for any other reply.
  QList<QByteArray> TargetNames(const TSelectionReply& reply);
  static constexpr qsizetype kMaxTargets = 1024;

  // Safe from any thread.
  void Wake();

 private:
  struct TState;
  std::unique_ptr<TState> S;
};

}  // namespace velk
